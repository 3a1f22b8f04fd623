/*
 * Takes a cash payment: the operator types the money handed over and sees the change at once.
 * ask() fills in the exact amount due and runs the dialog, the textChanged handler keeps the
 * change current, and okClick() sets confirmed once the money covers due_.
 */
#include "sales/xjjz.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "common/Messages.h"
#include "common/editdialog.h"
#include "common/modal.h"
#include "data/Money.h"
#include "sales/Settlement.h"
#include "common/dialoglayout.h"
#include "common/formkeys.h"

TxjjzForm* xjjzForm = nullptr;

TxjjzForm::TxjjzForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("付款"));
    dueEdit = common::moneyEdit(this, true);
    paidEdit = common::moneyEdit(this);
    changeEdit = common::moneyEdit(this, true);
    okButton = new QPushButton(QStringLiteral("确定"), this);
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("应付金额："), dueEdit);
    form->addRow(QStringLiteral("付款金额："), paidEdit);
    form->addRow(QStringLiteral("找零金额："), changeEdit);
    common::layOutFormDialog(this, form, {okButton, cancelButton});
    okButton->setDefault(true);

    connect(paidEdit, &QLineEdit::textChanged, this, [this] {
        // The change of what the box says; text that is no amount has none.
        data::NumberBox rule;
        // An emptied box counts as 0 paid, so it still shows a change figure; other unreadable
        // text blanks the change box.
        rule.empty = 0;
        const data::Typed paid = data::parseAmount(paidEdit->text(), {}, rule);
        changeEdit->setText(paid ? data::Money::fixed2(sales::changeDue(due_, paid.value())) : QString());
    });
    connect(okButton, &QPushButton::clicked, this, &TxjjzForm::okClick);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

bool TxjjzForm::ask(double due) {
    // Set before the boxes are filled, because filling paidEdit can run the change handler, which
    // reads due_.
    due_ = due;
    dueEdit->setText(data::Money::fixed2(due));
    paidEdit->setText(data::Money::fixed2(due));
    // Needed when paidEdit already holds the same text and emits nothing. After 100.00 paid on
    // 80.00, a next amount of 100.00 would otherwise still show the old change of 20.00.
    changeEdit->setText(data::Money::fixed2(0));
    confirmed = false;
    paidEdit->setFocus();
    paidEdit->selectAll();
    common::runModal(*this);
    return confirmed;
}

void TxjjzForm::okClick() {
    const std::optional<double> paid = common::amountOf(paidEdit, QStringLiteral("付款金额"));
    if (!paid) return;
    // Too little money keeps the dialog open with confirmed still false.
    if (!sales::tenderCovers(due_, *paid)) {
        common::warning(sales::kTenderShort);
        paidEdit->setFocus();
        return;
    }
    confirmed = true;
    accept();
}
