/*
 * Asks who a held bill is for and returns the answer without storing anything itself. ask fills
 * the boxes with the proposed details, runs the window modally and returns result_. Only holdClick
 * sets that, after the user has confirmed the amount, so cancelling the window yields nullopt.
 */
#include "sales/gzd.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Messages.h"
#include "common/modal.h"
#include "data/Money.h"
#include "common/dialoglayout.h"
#include "common/editdialog.h"

TgzdForm* gzdForm = nullptr;

TgzdForm::TgzdForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("挂帐单"));
    // A label and not an edit: the card is shown for reference, cannot be changed here and is not
    // part of the result.
    cardLabel = new QLabel(this);
    nameEdit = new QLineEdit(this);
    phoneEdit = new QLineEdit(this);
    addressEdit = new QLineEdit(this);
    remarkEdit = new QLineEdit(this);
    holdButton = new QPushButton(QStringLiteral("挂单"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("会员卡号："), cardLabel);
    form->addRow(QStringLiteral("会员姓名："), nameEdit);
    form->addRow(QStringLiteral("联系电话："), phoneEdit);
    form->addRow(QStringLiteral("地    址："), addressEdit);
    form->addRow(QStringLiteral("备    注："), remarkEdit);
    for (QLineEdit* e : {nameEdit, phoneEdit, addressEdit, remarkEdit}) e->setMinimumWidth(220);
    common::layOutFormDialog(this, form, {holdButton, cancelButton});
    common::enterMovesFocus(this);

    connect(holdButton, &QPushButton::clicked, this, &TgzdForm::holdClick);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<sales::HeldBill> TgzdForm::ask(const QString& card, const QString& name, const QString& phone,
                                             const QString& address, const QString& remark, double amount) {
    cardLabel->setText(card);
    nameEdit->setText(name);
    phoneEdit->setText(phone);
    addressEdit->setText(address);
    remarkEdit->setText(remark);
    amount_ = amount;
    // Without this, cancelling a later call would return the bill of an earlier one.
    result_.reset();
    nameEdit->setFocus();
    common::runModal(*this);
    return result_;
}

void TgzdForm::holdClick() {
    // Declining leaves the window open with the typed details intact. The amount serves this
    // question alone and is not returned.
    if (!common::confirm(QStringLiteral("此单的挂账金额为") + data::Money::shortest(amount_) +
                         QStringLiteral("元，是否确定？")))
        return;
    // The values are matched to HeldBill's fields by position, so their order matters. Blank boxes
    // are accepted as empty strings.
    result_ = sales::HeldBill{nameEdit->text().trimmed(), phoneEdit->text().trimmed(), addressEdit->text().trimmed(),
                              remarkEdit->text().trimmed()};
    accept();
}
