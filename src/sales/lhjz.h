// 联合结帐 window: the combined payment.
#pragma once
#include <QDialog>
#include <optional>
#include <tuple>

#include "sales/Settlement.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The combined payment "联合结帐" over cash, stored value, credit card and
// vouchers.
class TlhjzForm : public QDialog {
    Q_OBJECT
public:
    explicit TlhjzForm(QWidget* parent = nullptr);
    // Shows the dialog: the payment the operator settled on, nullopt when
    // the dialog was left without settling.
    std::optional<sales::Payment> ask(double due, double balance, bool storedValueAllowed);

    QLineEdit* dueEdit = nullptr;  // "结算金额："
    QCheckBox* cashCheck = nullptr;
    QCheckBox* storedCheck = nullptr;
    QCheckBox* creditCheck = nullptr;
    QCheckBox* voucherCheck = nullptr;
    QLineEdit* cashEdit = nullptr;
    QLineEdit* storedEdit = nullptr;
    QLineEdit* creditEdit = nullptr;
    QLineEdit* voucherEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    // What the parts are typed against: the card's balance and what is
    // still to cover, followed as the parts are typed.
    QLabel* balanceLabel = nullptr;
    QLabel* toCoverLabel = nullptr;

private:
    void ticked(QCheckBox* box, QLineEdit* edit, bool checked);
    void okClick();
    // The parts as typed, silently; nullopt while a ticked box holds no amount.
    std::optional<sales::CombinedPayment> typedParts() const;
    void showToCover();
    double due_ = 0;
    double balance_ = 0;
    std::optional<sales::Payment> chosen_;
};

extern TlhjzForm* lhjzForm;
