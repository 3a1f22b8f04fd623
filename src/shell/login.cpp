/*
 * Asks for an operator and a password and hands over to the main window when they match. The
 * chosen name goes into the session through common::setCurrentOperator, and login() reads it from
 * there, not from the list. A successful login hides this window, fills and shows mainForm, then
 * emits loggedIn, so mainForm must exist by then. Closing the window instead closes the database
 * connection and emits closed.
 */
#include "shell/login.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/accessible.h"
#include "common/Command.h"
#include "common/Messages.h"
#include "data/GlossdeskDM.h"
#include "shell/Operators.h"
#include "common/Session.h"
#include "shell/Settings.h"
#include "shell/mainform.h"
#include "shell/splash.h"

TLoginForm* LoginForm = nullptr;

TLoginForm::TLoginForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("欢迎使用禾朗美容院管理系统"));

    auto* title = new QLabel(QStringLiteral("禾朗美容院管理系统"), this);
    title->setAlignment(Qt::AlignCenter);
    QFont tf = title->font();
    tf.setPixelSize(24);
    tf.setBold(true);
    title->setFont(tf);
    title->setStyleSheet(QStringLiteral("color: white; background: rgb(176, 48, 96); padding: 14px;"));

    operatorList = new QComboBox(this);
    operatorList->setEditable(false);
    operatorList->setMinimumWidth(200);
    passwordEdit = new QLineEdit(this);
    passwordEdit->setEchoMode(QLineEdit::Password);
    auto* operatorLabel = new QLabel(QStringLiteral("操作人员"), this);
    operatorLabel->setBuddy(operatorList);
    auto* passwordLabel = new QLabel(QStringLiteral("用户密码"), this);
    passwordLabel->setBuddy(passwordEdit);
    common::nameFieldsByCaptions(this);

    loginButton = new QPushButton(QStringLiteral("用户登录"), this);
    loginButton->setDefault(true);
    closeButton = new QPushButton(QStringLiteral("关闭系统"), this);
    closeButton->setAutoDefault(false);
    hintLabel = new QLabel(this);
    hintLabel->setStyleSheet(QStringLiteral("color: rgb(176, 48, 96);"));
    hintLabel->setWordWrap(true);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(30, 16, 30, 4);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    grid->addWidget(operatorLabel, 0, 0);
    grid->addWidget(operatorList, 0, 1);
    grid->addWidget(passwordLabel, 1, 0);
    grid->addWidget(passwordEdit, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(loginButton);
    buttons->addWidget(closeButton);
    buttons->addStretch();
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 12);
    v->addWidget(title);
    v->addLayout(grid);
    v->addLayout(buttons);
    auto* hint = new QHBoxLayout;
    hint->setContentsMargins(16, 4, 16, 0);
    hint->addWidget(hintLabel);
    v->addLayout(hint);
    // The dialog stays at the size its layout asks for, so it grows by itself when showEvent()
    // reveals the hint.
    v->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(operatorList, passwordEdit);
    setTabOrder(passwordEdit, loginButton);
    setTabOrder(loginButton, closeButton);

    // Connected before the list is filled, so the session follows the selection from the first
    // item on.
    connect(operatorList, &QComboBox::currentTextChanged, this, &common::setCurrentOperator);
    // activated comes only from the user's own choice; selecting an entry in code does not move
    // the focus.
    connect(operatorList, &QComboBox::activated, this, [this] { passwordEdit->setFocus(); });
    connect(loginButton, &QPushButton::clicked, this, &TLoginForm::loginButtonClick);
    connect(closeButton, &QPushButton::clicked, this, &TLoginForm::close);

    operatorList->addItems(common::operatorNames());
    operatorList->setCurrentIndex(0);
    // Set directly as well, because setCurrentIndex(0) sends no signal when index 0 is already
    // current.
    common::setCurrentOperator(operatorList->currentText());
    passwordEdit->clear();
    // The first operator is already chosen: what is typed first is the password.
    passwordEdit->setFocus();
    // The hint's hash check takes a while; it runs while the other windows
    // are made and is shown with the window's first paint.
    hint_ = shell::superUserHintLater(shell::Settings::initialSuperUserPassword());
    hintLabel->setVisible(false);
}

void TLoginForm::showEvent(QShowEvent* e) {
    // get() waits for the result if it is not ready and leaves the future invalid, so the hint is
    // fetched once and later shows skip this block.
    if (hint_.valid()) {
        hintLabel->setText(hint_.get());
        hintLabel->setVisible(!hintLabel->text().isEmpty());
    }
    QDialog::showEvent(e);
}

void TLoginForm::loginButtonClick() {
    common::runCommand([this] { login(); });
}

void TLoginForm::login() {
    // Both failures report, reset the input and return with this window still open; only Passed
    // goes on below the switch.
    switch (shell::checkOperatorPassword(common::currentOperator(), passwordEdit->text())) {
    case shell::PasswordCheck::UnknownOperator:
        common::error(QStringLiteral("查无此人！"));
        operatorList->setCurrentIndex(0);
        common::setCurrentOperator(operatorList->currentText());
        operatorList->setFocus();
        return;
    case shell::PasswordCheck::WrongPassword:
        common::error(QStringLiteral("您输入的密码不对，不能登录！"));
        passwordEdit->clear();
        passwordEdit->setFocus();
        return;
    case shell::PasswordCheck::Passed: break;
    }
    // The typed text matched the stored hash; the same text as the
    // installation's initial password means that password was never changed.
    initialPasswordUsed_ = common::currentOperator() == common::kSuperUser &&
                           passwordEdit->text() == shell::Settings::initialSuperUserPassword();
    // Cleared only now, since the comparison above still needs the typed text.
    passwordEdit->clear();
    const QString shop = shell::shopName();  // read before anything is hidden: a failure keeps this window
    if (splashForm) {
        splashForm->hide();
        delete splashForm;
        // main() deletes splashForm again at the end, so the pointer has to be null once the
        // window is gone.
        splashForm = nullptr;
    }
    hide();
    mainForm->showLoggedIn(shop);
    mainForm->showMaximized();
    Q_EMIT loggedIn();
}

// QDialog calls this for the Escape key and would merely hide the window, leaving the program
// running unseen. Going through close() makes Escape end the program as the close button does.
void TLoginForm::reject() { close(); }

// Does not call QDialog::closeEvent, which would itself call reject() and so come back to close().
// TmainForm::exitProgram() also ends here, after its backup. main() connects closed to quit
// through the event queue, so the code that called close() still finishes first.
void TLoginForm::closeEvent(QCloseEvent* e) {
    // The principal window: closing it closes the connection and ends the program.
    dm().mainADOC.close();
    e->accept();
    Q_EMIT closed();
}
