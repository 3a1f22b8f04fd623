/*
 * Asks for a member's password in a modal window and reports whether it was accepted. ask prepares
 * the window for one card and mode and then waits; confirmPassword passes the shown card, the
 * typed password and the mode to MemberPassword, and sets confirmed only on success. The caller
 * gets that flag back.
 */
#include "members/hymm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "common/Command.h"
#include "common/Messages.h"
#include "common/buttonrow.h"
#include "common/editdialog.h"
#include "common/modal.h"
#include "members/MemberPassword.h"

ThymmForm* hymmForm = nullptr;

using members::MemberPassword;

ThymmForm::ThymmForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("会员密码"));
    cardEdit = new QLineEdit(this);
    cardEdit->setReadOnly(true);
    nameEdit = new QLineEdit(this);
    nameEdit->setReadOnly(true);
    passwordEdit = new QLineEdit(this);
    passwordEdit->setEchoMode(QLineEdit::Password);
    okButton = new QPushButton(QStringLiteral("确定"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("会员卡号："), cardEdit);
    form->addRow(QStringLiteral("会员姓名："), nameEdit);
    form->addRow(QStringLiteral("会员密码："), passwordEdit);
    auto* buttons = common::buttonRow({okButton, cancelButton});
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(buttons);
    setMinimumWidth(300);
    connect(okButton, &QPushButton::clicked, this, &ThymmForm::confirmPassword);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    common::enterMovesFocus(this);
}

bool ThymmForm::ask(const QString& card, const QString& name, int m) {
    static const QString captions[] = {QStringLiteral("验证密码"), QStringLiteral("会员卡挂失"),
                                       QStringLiteral("会员卡取消挂失")};
    cardEdit->setText(card);
    nameEdit->setText(name);
    mode = m;
    // Mode 3, for example, shows captions[2]. A mode outside 1 to 3 falls back to the first
    // caption but is still passed on unchanged to MemberPassword.
    setWindowTitle(m >= 1 && m <= 3 ? captions[m - 1] : captions[0]);
    passwordEdit->clear();
    confirmed = false;
    passwordEdit->setFocus();
    common::runModal(*this);
    return confirmed;
}

// A failed command, an unknown member or a wrong password leaves the window open for another try
// or a cancel; of the two results, only the wrong password gives a message here.
void ThymmForm::confirmPassword() {
    MemberPassword::Result result = MemberPassword::Result::NoMember;
    if (!common::runCommand([&] { result = MemberPassword::confirm(cardEdit->text(), passwordEdit->text(), mode); })) return;
    if (result == MemberPassword::Result::NoMember) return;
    if (result == MemberPassword::Result::Wrong) {
        common::error(QStringLiteral("会员密码不正确！"));
        passwordEdit->setFocus();
        return;
    }
    const QString done = MemberPassword::successText(mode);
    // A mode with an empty success text closes the window without a message.
    if (!done.isEmpty()) common::warning(done);
    confirmed = true;
    accept();
}
