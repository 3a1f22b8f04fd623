/*
 * Runs the stored-value top-up dialog and returns what was booked, or nothing. While the operator
 * types, a change of the payment rewrites the bonus from the member's multiplier, and a change of
 * either box refreshes the credited amount. Saving checks the texts once more, books them, and
 * only then prints, sends the notice and closes. The member, the mode and the booking are kept in
 * the form between these steps and are set afresh before each showing.
 */
#include "prepaid/hyxf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "common/Clock.h"
#include "common/Command.h"
#include "common/NumberText.h"
#include "common/buttonrow.h"
#include "common/editdialog.h"
#include "common/modal.h"
#include "data/Money.h"
#include "prepaid/RechargeReceipt.h"
#include "reports/preview.h"
#include "common/formkeys.h"
#include "common/Permission.h"
#include "common/Session.h"
#include "sms/MemberNotice.h"
#include "sms/SmsLogin.h"

ThyxfForm* hyxfForm = nullptr;

using data::Money::fixed2;
using prepaid::StoredValueRecharge;

namespace {
QStringList paymentMethods() { return {QStringLiteral("现金"), QStringLiteral("微信"), QStringLiteral("支付宝")}; }
}  // namespace

ThyxfForm::ThyxfForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("会员续费"));
    auto* card = new QGroupBox(QStringLiteral("会员卡信息"), this);
    auto* cf = new QFormLayout(card);
    cardLabel = new QLabel(card);
    nameLabel = new QLabel(card);
    discountLabel = new QLabel(card);
    balanceLabel = new QLabel(card);
    cf->addRow(QStringLiteral("会员卡号："), cardLabel);
    cf->addRow(QStringLiteral("会员姓名："), nameLabel);
    cf->addRow(QStringLiteral("优惠方式："), discountLabel);
    cf->addRow(QStringLiteral("卡内余额："), balanceLabel);

    paidEdit = common::moneyEdit(this);
    // The pattern set on this box only limits typing. It still lets through unfinished texts such
    // as a lone minus, so the decision on the amount is left to the check in save.
    bonusEdit = common::moneyEdit(this);
    // A bonus below the payment is proposed with a minus; the operator may type one too.
    bonusEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*(\\.[0-9]{0,2})?")), bonusEdit));
    creditedEdit = common::moneyEdit(this, true);
    creditedEdit->setStyleSheet(QStringLiteral("color: red;"));
    methodBox = new QComboBox(this);
    methodBox->addItems(paymentMethods());
    methodBox->setAccessibleName(QStringLiteral("付款方式"));
    remarkEdit = new QLineEdit(this);
    printCheck = new QCheckBox(QStringLiteral("打印续费小票"), this);
    printCheck->setChecked(true);
    okButton = new QPushButton(QStringLiteral("确定"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("交费金额："), paidEdit);
    form->addRow(QStringLiteral("赠送金额："), bonusEdit);
    form->addRow(QStringLiteral("实际存入："), creditedEdit);
    form->addRow(QStringLiteral("付款方式："), methodBox);
    form->addRow(QStringLiteral("备注信息："), remarkEdit);
    form->addRow(printCheck);
    auto* v = new QVBoxLayout(this);
    v->addWidget(card);
    v->addLayout(form);
    v->addLayout(common::buttonRow({okButton, cancelButton}));
    setMinimumWidth(320);

    // textChanged fires for setText as well as for typing, so filling these boxes from code also
    // runs the handlers.
    connect(paidEdit, &QLineEdit::textChanged, this, &ThyxfForm::paidChanged);
    connect(bonusEdit, &QLineEdit::textChanged, this, &ThyxfForm::showCredited);
    connect(okButton, &QPushButton::clicked, this, &ThyxfForm::save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    common::enterMovesFocus(this);
}

std::optional<StoredValueRecharge::Booked> ThyxfForm::recharge(const QString& card, prepaid::RechargeMode mode) {
    if (common::currentOperator() != common::kSuperUser && !common::CheckPermission(QStringLiteral("会员续费")))
        return std::nullopt;
    if (card.trimmed().isEmpty()) return std::nullopt;
    StoredValueRecharge::Opening o;
    if (!common::runCommand([&] { o = StoredValueRecharge::open(card, mode); })) return std::nullopt;
    if (o.refusal) common::show(*o.refusal);
    if (!o.member) return std::nullopt;
    // Has to be set before the boxes are filled, because changing the payment text calls
    // paidChanged, which reads the multiplier from here.
    member_ = *o.member;
    mode_ = mode;
    // Cleared so that a cancelled dialog returns nothing and not the booking of an earlier call.
    booked_.reset();
    cardLabel->setText(member_.card);
    nameLabel->setText(member_.name);
    discountLabel->setText(member_.discountDescription);
    balanceLabel->setText(data::Money::yuan(member_.balance));
    paidEdit->setText(fixed2(0));
    // Needed on its own: if the payment box already held 0.00, setting it fires no signal, and a
    // bonus typed before an earlier cancel would stay.
    bonusEdit->setText(fixed2(0));
    remarkEdit->clear();
    methodBox->setCurrentIndex(0);
    paidEdit->setFocus();
    paidEdit->selectAll();
    common::runModal(*this);
    return booked_;
}

// With a multiplier of 1.1, typing 200 proposes 20.00 and shows 220.00 as credited. Changing the
// payment replaces a bonus entered by hand, so a manual bonus has to be typed last.
void ThyxfForm::paidChanged() {
    // No proposal for a payment that is not an amount: "确定" refuses it.
    if (const auto bonus = StoredValueRecharge::proposedBonus(paidEdit->text(), member_.multiplier))
        bonusEdit->setText(fixed2(*bonus));
    // Called directly because the bonus box signals only when its text changes. At a multiplier of
    // 1 the bonus stays 0.00 while the payment moves, and the credited amount would otherwise be
    // out of date.
    showCredited();
}

void ThyxfForm::showCredited() {
    const auto credited = StoredValueRecharge::credited(paidEdit->text(), bonusEdit->text());
    // The box is emptied when either text is not an amount, so an outdated sum does not remain on
    // screen.
    creditedEdit->setText(credited ? fixed2(*credited) : QString());
}

void ThyxfForm::save() {
    const auto checked = StoredValueRecharge::amounts(paidEdit->text(), bonusEdit->text());
    if (const auto* r = std::get_if<common::Refusal>(&checked)) {
        common::show(*r);
        // The order must match the enum Paid, Bonus, Credited, since the refusal's field is used
        // as the index. A field of -1 belongs to no box and leaves the focus alone.
        QLineEdit* fields[] = {paidEdit, bonusEdit, creditedEdit};
        if (r->field >= 0) fields[r->field]->setFocus();
        return;
    }
    if (const auto r = StoredValueRecharge::smsCheck()) {
        common::show(*r);
        return;
    }
    StoredValueRecharge::Request req;
    req.card = member_.card;
    req.mode = mode_;
    // Reached only after the refusal alternative has been ruled out; std::get would throw
    // otherwise.
    req.amounts = std::get<StoredValueRecharge::Amounts>(checked);
    req.method = methodBox->currentText();
    req.remark = remarkEdit->text();
    req.operatorName = common::currentOperator();
    // This single clock reading is copied into the booking, so journal row, receipt and notice
    // carry the same time.
    req.now = common::clock().now();
    std::optional<StoredValueRecharge::Booked> b;
    const bool ran = common::runCommand([&] { b = StoredValueRecharge::book(req); });
    if (!ran || !b) return;
    // From here on recharge returns the booking, even if printing the receipt does not succeed.
    booked_ = b;
    Q_EMIT memberChanged(b->card);
    if (printCheck->isChecked())
        common::runCommand([&] {
            // The values are matched to StoredValueReceipt by position. The three amounts share
            // one type, so swapping paid, credited and balance would still compile.
            reports::showReport(prepaid::storedValueReceipt(
                {b->card, b->name, b->paid, b->credited, b->balance, b->method, b->operatorName, b->time}));
        });
    // The notice states the credited amount, not the payment: 100 paid with a bonus of 20 is
    // announced as 120.
    sms::noticeAfterBooking(sms::smsLogin().rechargeNotice, b->phone, b->name, b->card, QStringLiteral("充值"), b->credited,
                            b->time);
    accept();
}
