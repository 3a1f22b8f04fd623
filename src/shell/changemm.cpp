/*
 * Asks for the old password and the new one twice, and leaves the checking and storing to
 * shell::changeOperatorPassword. changePassword prepares the boxes and runs the window; each click
 * on OK then either reports a fault and keeps the window open for another try, or closes it as
 * accepted and emits passwordChanged.
 */
#include "shell/changemm.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Command.h"
#include "common/Messages.h"
#include "common/dialoglayout.h"
#include "common/editdialog.h"
#include "common/modal.h"
#include "shell/Operators.h"

TchangemmForm* changemmForm = nullptr;

TchangemmForm::TchangemmForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("更改密码"));
    oldEdit = new QLineEdit(this);
    newEdit = new QLineEdit(this);
    confirmEdit = new QLineEdit(this);
    auto* form = new QFormLayout;
    for (QLineEdit* e : {oldEdit, newEdit, confirmEdit}) {
        e->setEchoMode(QLineEdit::Password);
        e->setMinimumWidth(180);
    }
    form->addRow(QStringLiteral("原密码："), oldEdit);
    form->addRow(QStringLiteral("新密码："), newEdit);
    form->addRow(QStringLiteral("确认密码："), confirmEdit);
    okButton = new QPushButton(QStringLiteral("确定"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    common::layOutFormDialog(this, form, {okButton, cancelButton});

    common::enterMovesFocus(this);
    connect(okButton, &QPushButton::clicked, this, &TchangemmForm::okButtonClick);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

bool TchangemmForm::changePassword(const QString& operatorName) {
    // The window can be run repeatedly, so text left from a cancelled run is removed first.
    for (QLineEdit* e : {oldEdit, newEdit, confirmEdit}) e->clear();
    // okButtonClick reads this name, so it must be set before the window runs.
    operator_ = operatorName;
    oldEdit->setFocus();
    return common::runModal(*this) == QDialog::Accepted;
}

void TchangemmForm::okButtonClick() {
    common::runCommand([this] {
        switch (shell::changeOperatorPassword(operator_, oldEdit->text(), newEdit->text(), confirmEdit->text())) {
        case shell::PasswordChange::WrongOldPassword:
            common::error(QStringLiteral("原密码不正确，不能更改密码！"));
            oldEdit->clear();
            oldEdit->setFocus();
            return;
        // The boxes keep their text here; only the focus moves to the one to fill in.
        case shell::PasswordChange::EmptyNewPassword:
            common::error(QStringLiteral("操作密码不能为空！"));
            newEdit->setFocus();
            return;
        case shell::PasswordChange::Mismatch:
            common::error(QStringLiteral("两次密码不同,请重新输入！"));
            // The input is masked, so the operator cannot see which of the two is mistyped; both
            // are emptied, while the accepted old password stays.
            newEdit->clear();
            confirmEdit->clear();
            newEdit->setFocus();
            return;
        case shell::PasswordChange::Changed:
            // The form object outlives the run, so the passwords are cleared from its boxes before
            // it closes.
            for (QLineEdit* e : {oldEdit, newEdit, confirmEdit}) e->clear();
            accept();
            // Emitted after accept(), so the window is already hidden when directly connected
            // slots run.
            Q_EMIT passwordChanged(operator_);
            return;
        }
    });
}
