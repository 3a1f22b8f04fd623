#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TzjhyxfForm;

// The price change dialog "修改单价": the rate and discounted price of a
// ticket line. Its commission rows stay as they are.
class TxgdjForm : public QDialog {
    Q_OBJECT
public:
    explicit TxgdjForm(QWidget* parent = nullptr);
    void reprice(TzjhyxfForm& ticket, qint64 lineKey);

    void rateLeft();
    void priceLeft();

    QLabel* nameLabel = nullptr;
    QLabel* listPriceLabel = nullptr;  // "原单价："
    QLineEdit* rateEdit = nullptr;
    QLineEdit* priceEdit = nullptr;    // "折后价："
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    void okClick();
    TzjhyxfForm* ticket_ = nullptr;
    qint64 key_ = 0;
    double listPrice_ = 0;
    double oldTotal_ = 0;
    double minDiscount_ = 0;
};

extern TxgdjForm* xgdjForm;
