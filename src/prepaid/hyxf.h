// 会员续费 window: the stored-value recharge.
#pragma once
#include <QDialog>
#include <optional>

#include "prepaid/StoredValueRecharge.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The stored-value recharge dialog "会员续费", opened from the member list
// and from the checkout ticket.
class ThyxfForm : public QDialog {
    Q_OBJECT
public:
    explicit ThyxfForm(QWidget* parent = nullptr);

    // The whole command: the permission gate, the opening checks, the dialog.
    // An empty card (no current row in the member list) does nothing.
    // Returns the booking when the operator saved.
    std::optional<prepaid::StoredValueRecharge::Booked> recharge(const QString& card, prepaid::RechargeMode mode);

    QLabel* cardLabel = nullptr;
    QLabel* nameLabel = nullptr;
    QLabel* discountLabel = nullptr;
    QLabel* balanceLabel = nullptr;
    QLineEdit* paidEdit = nullptr;
    QLineEdit* bonusEdit = nullptr;
    QLineEdit* creditedEdit = nullptr;
    QComboBox* methodBox = nullptr;
    QLineEdit* remarkEdit = nullptr;
    QCheckBox* printCheck = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

Q_SIGNALS:
    // The member's balance, points or level changed in the database.
    void memberChanged(const QString& card);

private:
    void paidChanged();
    void showCredited();
    void save();

    prepaid::RechargeMember member_;
    prepaid::RechargeMode mode_ = prepaid::RechargeMode::MemberList;
    std::optional<prepaid::StoredValueRecharge::Booked> booked_;
};

extern ThyxfForm* hyxfForm;
