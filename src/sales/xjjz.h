// 付款 window: the cash payment and the change.
#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// The cash dialog "付款": the change to hand back. The ticket books the amount
// due as cash; the change is not stored.
class TxjjzForm : public QDialog {
    Q_OBJECT
public:
    explicit TxjjzForm(QWidget* parent = nullptr);
    // Shows the dialog for an amount due; true when the payment was taken.
    bool ask(double due);

    QLineEdit* dueEdit = nullptr;     // "应付金额："
    QLineEdit* paidEdit = nullptr;    // "付款金额："
    QLineEdit* changeEdit = nullptr;  // "找零金额："
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    bool confirmed = false;

private:
    void okClick();
    double due_ = 0;
};

extern TxjjzForm* xjjzForm;
