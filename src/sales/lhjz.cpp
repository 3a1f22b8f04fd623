/*
 * Splits one amount due over up to four ways of paying, each a tick box paired with an amount box.
 * ask() loads the amount and the card balance, resets every box and blocks until the dialog
 * closes. While it is open, a toggle runs ticked(), which proposes the remainder, and a text
 * change runs showToCover(), which reads the parts silently through typedParts(). okClick() reads
 * the boxes again, this time with messages, and is the one place that fills chosen_, the value
 * ask() returns.
 */
#include "sales/lhjz.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Messages.h"
#include "common/accessible.h"
#include "common/editdialog.h"
#include "common/modal.h"
#include "data/Money.h"
#include "sales/Settlement.h"
#include "common/dialoglayout.h"
#include "common/formkeys.h"

TlhjzForm* lhjzForm = nullptr;

TlhjzForm::TlhjzForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("联合结帐"));
    dueEdit = common::moneyEdit(this, true);
    cashCheck = new QCheckBox(QStringLiteral("用现金支付"), this);
    storedCheck = new QCheckBox(QStringLiteral("储值卡支付"), this);
    creditCheck = new QCheckBox(QStringLiteral("信用卡支付"), this);
    voucherCheck = new QCheckBox(QStringLiteral("代金券支付"), this);
    cashEdit = common::moneyEdit(this);
    storedEdit = common::moneyEdit(this);
    creditEdit = common::moneyEdit(this);
    voucherEdit = common::moneyEdit(this);
    okButton = new QPushButton(QStringLiteral("确定"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);

    balanceLabel = new common::ValueLabel(this);
    toCoverLabel = new common::ValueLabel(this);
    QFont bold = toCoverLabel->font();
    bold.setBold(true);
    toCoverLabel->setFont(bold);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("结算金额："), dueEdit);
    form->addRow(QStringLiteral("卡内余额："), balanceLabel);
    const std::pair<QCheckBox*, QLineEdit*> ways[] = {
        {cashCheck, cashEdit}, {storedCheck, storedEdit}, {creditCheck, creditEdit}, {voucherCheck, voucherEdit}};
    // The lambdas below outlive this loop, so they capture the two pointers by value; the widgets
    // themselves belong to the dialog.
    for (const auto& [box, edit] : ways) {
        form->addRow(box, edit);
        // The row's label is a check box, and QFormLayout makes no buddy for a label passed as a
        // widget, so the amount box needs its accessible name set by hand.
        edit->setAccessibleName(box->text());
        // toggled, not clicked: a reader's toggle action and the space bar
        // must enable the amount as a click does.
        connect(box, &QCheckBox::toggled, this, [this, box, edit](bool on) { ticked(box, edit, on); });
        connect(edit, &QLineEdit::textChanged, this, &TlhjzForm::showToCover);
    }
    form->addRow(QStringLiteral("还需支付："), toCoverLabel);
    common::layOutFormDialog(this, form, {okButton, cancelButton});

    connect(okButton, &QPushButton::clicked, this, &TlhjzForm::okClick);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<sales::Payment> TlhjzForm::ask(double due, double balance, bool storedValueAllowed) {
    due_ = due;
    balance_ = balance;
    dueEdit->setText(data::Money::fixed2(due));
    // The dialog object is reused, so ticks of the last payment are taken off here. setChecked
    // emits toggled just for boxes that change, so the loop after it zeroes and disables the
    // amounts whatever state they were left in.
    for (QCheckBox* b : {cashCheck, storedCheck, creditCheck, voucherCheck}) b->setChecked(false);
    for (QLineEdit* e : {cashEdit, storedEdit, creditEdit, voucherEdit}) {
        e->setText(data::Money::fixed2(0));
        e->setEnabled(false);
    }
    storedCheck->setEnabled(storedValueAllowed);
    balanceLabel->setText(data::Money::fixed2(balance) + QStringLiteral("元"));
    // Called directly because textChanged stays silent when a box already reads zero, while the
    // amount due may differ from last time.
    showToCover();
    // Cleared before the dialog runs, so leaving it by cancel returns nullopt instead of the
    // payment of an earlier call.
    chosen_.reset();
    common::runModal(*this);
    return chosen_;
}

void TlhjzForm::ticked(QCheckBox* box, QLineEdit* edit, bool checked) {
    Q_UNUSED(box);
    // An unticked part goes back to zero, which keeps it out of the sum that ticked() forms for
    // the next box.
    if (!checked) {
        edit->setText(data::Money::fixed2(0));
        edit->setEnabled(false);
        return;
    }
    // Adds up the other three boxes, rounding to cents at each step so that binary fractions do
    // not pile up. The box just ticked is left out, and text that is no amount counts as nothing.
    // With 30.00 in cash and the rest at zero, ticking the stored value box passes 30.00 to
    // remainderFor().
    double others = 0;
    for (QLineEdit* e : {cashEdit, storedEdit, creditEdit, voucherEdit})
        if (const data::Typed v = data::parseAmount(e->text(), {}); e != edit && v)
            others = data::Money::cents(others + v.value());
    sales::CombinedPayment c;
    c.due = due_;
    edit->setText(data::Money::fixed2(c.remainderFor(others)));
    edit->setEnabled(true);
    edit->setFocus();
    // setText emits textChanged only when the text differs; a remainder of zero leaves the box as
    // it was, so the label is refreshed here as well.
    showToCover();
}

std::optional<sales::CombinedPayment> TlhjzForm::typedParts() const {
    sales::CombinedPayment c;
    c.due = due_;
    c.balance = balance_;
    // Each tuple points into c, so the loop writes the flags and amounts straight into the result.
    const std::tuple<QCheckBox*, QLineEdit*, bool*, double*> parts[] = {
        {cashCheck, cashEdit, &c.useCash, &c.cash},
        {storedCheck, storedEdit, &c.useStored, &c.stored},
        {creditCheck, creditEdit, &c.useCredit, &c.credit},
        {voucherCheck, voucherEdit, &c.useVoucher, &c.voucher}};
    for (const auto& [box, edit, used, value] : parts) {
        *used = box->isChecked();
        // An unticked part keeps the default amount of CombinedPayment, and its text is not parsed
        // at all.
        if (!*used) continue;
        const data::Typed v = data::parseAmount(edit->text(), {});
        if (!v) return std::nullopt;
        *value = v.value();
    }
    return c;
}

void TlhjzForm::showToCover() {
    const std::optional<sales::CombinedPayment> c = typedParts();
    // typedParts() gives nothing as soon as one ticked box is unreadable, so no partial remainder
    // is shown while the operator is still typing.
    if (!c) {
        toCoverLabel->setText(QStringLiteral("金额有误"));
        return;
    }
    const double left = c->toCover();
    toCoverLabel->setText(data::Money::fixed2(left) + QStringLiteral("元"));
    // Red while the parts do not meet the amount due.
    toCoverLabel->setStyleSheet(data::Money::equalCents(left, 0) ? QString() : QStringLiteral("color: rgb(200, 0, 0);"));
}

void TlhjzForm::okClick() {
    sales::CombinedPayment c;
    c.due = due_;
    c.balance = balance_;
    c.useCash = cashCheck->isChecked();
    c.useStored = storedCheck->isChecked();
    c.useCredit = creditCheck->isChecked();
    c.useVoucher = voucherCheck->isChecked();
    // A ticked part is what its box says; "." or an empty box is refused, never 0.
    const std::pair<QCheckBox*, QLineEdit*> parts[] = {
        {cashCheck, cashEdit}, {storedCheck, storedEdit}, {creditCheck, creditEdit}, {voucherCheck, voucherEdit}};
    // parts, values and names are parallel arrays: index 1 is the stored value card in all three.
    // A new way of paying has to go into the same position of each.
    double* values[] = {&c.cash, &c.stored, &c.credit, &c.voucher};
    const QString names[] = {QStringLiteral("现金支付金额"), QStringLiteral("储值卡支付金额"),
                             QStringLiteral("信用卡支付金额"), QStringLiteral("代金券支付金额")};
    for (int i = 0; i < 4; ++i) {
        if (!parts[i].first->isChecked()) continue;
        const std::optional<double> v = common::amountOf(parts[i].second, names[i]);
        // The first box without a valid amount ends the attempt; the dialog stays open and chosen_
        // stays empty.
        if (!v) return;
        *values[i] = *v;
    }
    // Both refusals return without closing, so the operator can correct the parts and confirm
    // again.
    switch (c.check()) {
    case sales::CombinedPayment::Check::SumDiffers: common::warning(sales::kSumDiffers); return;
    case sales::CombinedPayment::Check::BalanceShort: common::warning(sales::kStoredShort); return;
    case sales::CombinedPayment::Check::Ok: break;
    }
    if (!common::confirm(QStringLiteral("确定要结帐吗？"))) return;
    // Has to be set before accept() ends the modal run, because ask() returns chosen_ right after
    // it.
    chosen_ = c.payment();
    accept();
}
