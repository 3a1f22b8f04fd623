/*
 * Runs the shift change as a modal window that is reused from one change to the next. changeShift
 * resets the fields and waits; loginButtonClick checks the password and is the only code here that
 * accepts, so a true result means the current operator has been replaced. Cancelling leaves the
 * operator unchanged.
 */
#include "shell/relogin.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/accessible.h"
#include "common/Command.h"
#include "common/Messages.h"
#include "common/dialoglayout.h"
#include "common/editdialog.h"
#include "common/modal.h"
#include "shell/Operators.h"
#include "common/Session.h"

TreloginForm* reloginForm = nullptr;

TreloginForm::TreloginForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("换班登录"));
    operatorList = new QComboBox(this);
    operatorList->setEditable(false);
    operatorList->setMinimumWidth(180);
    passwordEdit = new QLineEdit(this);
    passwordEdit->setEchoMode(QLineEdit::Password);
    loginButton = new QPushButton(QStringLiteral("登录"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("操作人员："), operatorList);
    form->addRow(QStringLiteral("用户密码："), passwordEdit);
    common::layOutFormDialog(this, form, {loginButton, cancelButton});
    common::nameFieldsByCaptions(this);

    common::enterMovesFocus(this);
    // activated fires only on the user's choice, so refilling the list in changeShift does not
    // move the focus to the password.
    connect(operatorList, &QComboBox::activated, this, [this] { passwordEdit->setFocus(); });
    connect(loginButton, &QPushButton::clicked, this, &TreloginForm::loginButtonClick);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

bool TreloginForm::changeShift() {
    // Read anew at each opening, so operators added or removed since then show correctly.
    operatorList->clear();
    operatorList->addItems(common::operatorNames());
    operatorList->setCurrentIndex(0);
    passwordEdit->clear();
    operatorList->setFocus();
    return common::runModal(*this) == QDialog::Accepted;
}

void TreloginForm::loginButtonClick() {
    common::runCommand([this] {
        const QString name = operatorList->currentText();
        // Any result but Passed is treated alike: the window stays open for another try.
        if (shell::checkOperatorPassword(name, passwordEdit->text()) != shell::PasswordCheck::Passed) {
            common::error(QStringLiteral("输入密码不正确，不能换班登录！"));
            passwordEdit->clear();
            passwordEdit->setFocus();
            return;
        }
        passwordEdit->clear();
        // Set before accept(), so the new operator is in place when changeShift returns to its
        // caller.
        common::setCurrentOperator(name);
        accept();
    });
}
