/*
 * Records for one prepaid item whether it is used now, how many uses, and which employees earn
 * commission on it. edit copies the item and runs the dialog; save checks the count against the
 * remaining uses, asks for staff where a commission applies, and stores the choice. The dialog is
 * accepted only after that last step succeeds.
 */
#include "prepaid/xfcss.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Command.h"
#include "common/dialoglayout.h"
#include "common/editdialog.h"
#include "common/modal.h"
#include "data/Money.h"
#include "staff/ygtc.h"

TxfcssForm* xfcssForm = nullptr;

using prepaid::CountConsumption;

TxfcssForm::TxfcssForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("计次消费"));
    nameLabel = new QLabel(this);
    nameLabel->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    useCheck = new QCheckBox(QStringLiteral("消费"), this);
    usesEdit = new QLineEdit(this);
    common::numericBox(usesEdit, 0, QStringLiteral("0"));
    okButton = new QPushButton(QStringLiteral("确定"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    auto* form = new QFormLayout;
    form->addRow(nameLabel);
    form->addRow(useCheck);
    form->addRow(QStringLiteral("消费次数："), usesEdit);
    common::layOutFormDialog(this, form, {okButton, cancelButton});
    connect(useCheck, &QCheckBox::clicked, this, &TxfcssForm::ticked);
    connect(okButton, &QPushButton::clicked, this, &TxfcssForm::save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    common::enterMovesFocus(this);
}

bool TxfcssForm::edit(const CountConsumption::Item& item) {
    item_ = item;
    nameLabel->setText(item.name);
    useCheck->setChecked(true);
    // setChecked does not emit clicked, the signal ticked is connected to, so the box is filled by
    // this direct call.
    ticked(true);
    return common::runModal(*this) == QDialog::Accepted;
}

// save reads the uses box even when it is disabled, so unticking must put "0" there.
void TxfcssForm::ticked(bool on) {
    usesEdit->setText(on ? QStringLiteral("1") : QStringLiteral("0"));
    usesEdit->setEnabled(on);
    if (on) usesEdit->setFocus();
}

void TxfcssForm::save() {
    if (const auto r = CountConsumption::checkUses(usesEdit->text(), item_.remaining)) {
        common::show(*r);
        usesEdit->setFocus();
        return;
    }
    const bool on = useCheck->isChecked();
    const qint64 uses = CountConsumption::usesOf(usesEdit->text());
    CountConsumption::Commission k;
    // Supplies the commission terms that decide whether the staff dialog is needed, so it has to
    // precede it.
    if (!common::runCommand([&] { k = CountConsumption::beginItem(item_, on, uses); })) return;
    QString employees;
    // An unticked item or a commission value of 0 skips the staff dialog and leaves employees
    // empty. An unticked item is also stored with mark 0.
    if (on && k.value != 0)
        employees = ygtcForm->open({k.type, k.value, k.price, static_cast<double>(uses), item_.number, item_.name, k.mark});
    if (!common::runCommand([&] { CountConsumption::finishItem(item_.number, on, uses, employees, on ? k.mark : 0); }))
        return;
    accept();
}
