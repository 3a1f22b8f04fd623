/*
 * Asks for the name and password of a new operator and stores them through
 * maintenance::addOperator. The same dialog object is opened repeatedly, so addOperator empties
 * the fields before running it modally and reports whether it was accepted. save hands over the
 * texts as typed, since trimming and checking happen in the called function, and on a refusal
 * empties the fields that have to be typed again.
 */
#include "maintenance/gzrysingle.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/dialoglayout.h"
#include "common/editdialog.h"
#include "common/modal.h"
#include "maintenance/OperatorRights.h"

TgzrysingleForm::TgzrysingleForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("操作人员"));
    auto* form = new QFormLayout;
    const auto field = [&](const QString& caption, bool masked) {
        auto* edit = new QLineEdit(this);
        if (masked) {
            edit->setEchoMode(QLineEdit::Password);
            edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // "*"
        }
        auto* label = new QLabel(caption, this);
        // QFormLayout sets the buddy itself only when it builds the label from a text, so a
        // ready-made label needs it set here.
        label->setBuddy(edit);
        edit->setAccessibleName(caption);
        form->addRow(label, edit);
        return edit;
    };
    nameEdit = field(QStringLiteral("操作人员："), false);
    passwordEdit = field(QStringLiteral("操作密码："), true);
    confirmEdit = field(QStringLiteral("确认密码："), true);
    okButton = new QPushButton(QStringLiteral("确定"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    common::layOutFormDialog(this, form, {okButton, cancelButton});
    connect(okButton, &QPushButton::clicked, this, &TgzrysingleForm::save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    common::enterMovesFocus(this);
}

bool TgzrysingleForm::addOperator() {
    // Without this the name and passwords of the previous use would still be in the fields.
    nameEdit->clear();
    passwordEdit->clear();
    confirmEdit->clear();
    nameEdit->setFocus();
    return common::runModal(*this) == QDialog::Accepted;
}

void TgzrysingleForm::save() {
    using maintenance::OperatorField;
    common::acceptUnlessRefused(*this,
                                [&] {
                                    const common::Check refusal = maintenance::addOperator(
                                        nameEdit->text(), passwordEdit->text(), confirmEdit->text());
                                    // The name is emptied only when it is already taken; for other
                                    // refusals it stays as typed.
                                    if (refusal && refusal->field == int(OperatorField::Duplicate)) nameEdit->clear();
                                    // A mismatch for "anna" keeps the name and empties both
                                    // passwords, while a duplicate empties all three. An empty
                                    // name or password clears nothing.
                                    if (refusal && (refusal->field == int(OperatorField::Duplicate) ||
                                                    refusal->field == int(OperatorField::Mismatch))) {
                                        passwordEdit->clear();
                                        confirmEdit->clear();
                                    }
                                    // The refusal's field number matches a place in the list
                                    // below, which follows OperatorField: 0 and 2 lead to the
                                    // name, 1 and 3 to the password. Reordering the enum means
                                    // reordering the list.
                                    return refusal;
                                },
                                {nameEdit, passwordEdit, nameEdit, passwordEdit});
}
