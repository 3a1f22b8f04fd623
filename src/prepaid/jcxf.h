// 计次续费 window: one service item's uses and payment.
#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
namespace common {
class Grid;
}

// The count-card item dialog: one service item's uses and payment, put into
// the working set [临时计次充值]. Its opener receives the payment for its
// running total.
class TjcxfForm : public QDialog {
    Q_OBJECT
public:
    explicit TjcxfForm(QWidget* parent = nullptr);

    // A new item: fields empty, amount 0, the number typed or looked up.
    void prepareNewItem();
    // More uses for an item already in the list: its number fixed, no lookup.
    void prepareRenewal(const QString& number, const QString& name);

    QLineEdit* numberEdit = nullptr;
    QPushButton* lookupButton = nullptr;
    QLabel* nameLabel = nullptr;
    QLineEdit* usesEdit = nullptr;
    QLineEdit* amountEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    // The goods lookup panel.
    QWidget* lookupPanel = nullptr;
    common::Grid* goodsGrid = nullptr;
    QPushButton* lookupOkButton = nullptr;
    QPushButton* lookupCancelButton = nullptr;

private:
    QGroupBox* buildServiceGroup();
    QGroupBox* buildPaymentGroup();
    void buildLookupPanel();
    void connectCommands();
    void openLookup();
    void takeLookupRow();
    void closeLookup();
    void save();
};

extern TjcxfForm* jcxfForm;
