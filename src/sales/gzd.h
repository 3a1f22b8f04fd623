// 挂帐单 window: who a held bill is for.
#pragma once
#include <QDialog>
#include <optional>

#include "sales/Checkout.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The held-bill dialog "挂帐单": who the bill is for. The ticket books the
// bill row with the sale, in the same transaction.
class TgzdForm : public QDialog {
    Q_OBJECT
public:
    explicit TgzdForm(QWidget* parent = nullptr);
    std::optional<sales::HeldBill> ask(const QString& card, const QString& name, const QString& phone, const QString& address,
                                       const QString& remark, double amount);

    QLabel* cardLabel = nullptr;
    QLineEdit* nameEdit = nullptr;
    QLineEdit* phoneEdit = nullptr;
    QLineEdit* addressEdit = nullptr;
    QLineEdit* remarkEdit = nullptr;
    QPushButton* holdButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    void holdClick();
    double amount_ = 0;
    std::optional<sales::HeldBill> result_;
};

extern TgzdForm* gzdForm;
