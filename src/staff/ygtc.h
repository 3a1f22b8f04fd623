// 员工提成 window: who served a goods line and how its commission is split.
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
namespace common {
class Grid;
}

// The commission dialog "员工提成": which employees served a goods line and
// how its commission is split among them.
class TygtcForm : public QDialog {
    Q_OBJECT
public:
    explicit TygtcForm(QWidget* parent = nullptr);

    struct Line {
        int type = 1;      // 1 by percentage, 2 by amount
        double value = 0;  // the goods item's commission value
        double price = 0;  // list price per unit
        double quantity = 0;
        QString goodsNumber, goodsName;
        qint64 lineKey = 0;
    };
    // Runs the dialog; returns the names of the employees booked, each
    // followed by ";" (empty when the window was closed or nobody was given
    // a share).
    QString open(const Line& line);

    QLabel* numberLabel = nullptr;
    QLabel* nameLabel = nullptr;
    QLabel* priceLabel = nullptr;
    QLabel* quantityLabel = nullptr;
    common::Grid* employeesGrid = nullptr;  // "所有员工"
    common::Grid* sharesGrid = nullptr;     // "该商品提成的员工"
    QPushButton* addButton = nullptr;
    QPushButton* removeButton = nullptr;
    QPushButton* okButton = nullptr;

    double remaining() const { return remaining_; }

private:
    void addClick();
    void removeClick();
    void okClick();
    void reopen();
    Line line_;
    double remaining_ = 0;
    QString names_;
};

extern TygtcForm* ygtcForm;
