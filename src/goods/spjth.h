// The stock movement dialog "商品进退货": goods received or returned.
#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TspjthForm : public QDialog {
    Q_OBJECT
public:
    explicit TspjthForm(QWidget* parent = nullptr);

    // Opens the dialog for a goods item; true when a movement was booked.
    bool move(const QString& goodsNumber);

    QRadioButton* receiveRadio = nullptr;
    QRadioButton* returnRadio = nullptr;
    QLabel* numberLabel = nullptr;
    QLabel* nameLabel = nullptr;
    QLabel* purchasePriceLabel = nullptr;
    QLabel* salePriceLabel = nullptr;
    QLabel* stockLabel = nullptr;
    QLabel* quantityCaption = nullptr;
    QLineEdit* quantityEdit = nullptr;
    QLineEdit* remarkEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    void okClick();
    QString number_;
    bool booked_ = false;
};

extern TspjthForm* spjthForm;
