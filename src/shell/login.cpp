#include "shell/login.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/GlossdeskDM.h"

TLoginForm* LoginForm = nullptr;

TLoginForm::TLoginForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("欢迎使用禾朗美容院管理系统"));
    operatorList = new QComboBox(this);
    passwordEdit = new QLineEdit(this);
    passwordEdit->setEchoMode(QLineEdit::Password);
    loginButton = new QPushButton(QStringLiteral("用户登录"), this);
    loginButton->setDefault(true);
    closeButton = new QPushButton(QStringLiteral("关闭系统"), this);
    hintLabel = new QLabel(this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("操作人员"), operatorList);
    form->addRow(QStringLiteral("用户密码"), passwordEdit);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(loginButton);
    v->addWidget(closeButton);
    v->addWidget(hintLabel);

    connect(closeButton, &QPushButton::clicked, this, &TLoginForm::close);
}

void TLoginForm::reject() { close(); }

void TLoginForm::closeEvent(QCloseEvent* e) {
    // The principal window: closing it closes the connection and ends the program.
    dm().mainADOC.close();
    e->accept();
}
