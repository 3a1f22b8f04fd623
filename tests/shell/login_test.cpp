/*
 * Drives the login window through a wrong password followed by the right one, an operator whose
 * row has vanished, a changed initial password, and closing without a login. A test first writes
 * the rows it needs to db, then calls startUp(), and only after that uses LoginForm and mainForm.
 * Results are read from several sides: the widgets, common::currentOperator(), the recorded
 * messages in msgs and the password stored in the database. Tests that check focus or the hint's
 * visibility call showActive() first.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "data/PasswordHash.h"
#include "common/Session.h"
#include "shell/login.h"
#include "shell/mainform.h"
#include "support/screenfixture.h"

namespace {

// Keeps the list's order, so comparing the result checks the sequence of the entries as well as
// their texts.
QStringList items(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out.append(c->itemText(i));
    return out;
}

// A widget reports hasFocus() only while its window is active, hence the wait. A failed ASSERT
// here leaves this helper only; the calling test runs on.
void showActive(QWidget* w) {
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

// The login window as the program opens it, on a database seeded first.
using Login = support::StartUpTest;

}  // namespace

// The whole road of a login by keyboard, with a password kept in plain text
// by an older database: wrong password, then Enter logs in and stores the hash.
TEST_F(Login, WrongPasswordThenEnterLogsInAndHashesAPlainPassword) {
    db.exec("insert into [操作人员] values ('王丽','1234')");
    db.exec("update [用户信息] set [用户名称]='丽人坊'");
    startUp();
    TLoginForm& f = *LoginForm;
    // A spy counts only signals sent after it is made, so it has to exist before the first login
    // attempt.
    QSignalSpy loggedIn(&f, &TLoginForm::loggedIn);
    EXPECT_EQ(f.windowTitle(), "欢迎使用禾朗美容院管理系统");
    EXPECT_EQ(items(f.operatorList), (QStringList{"超级用户", "王丽"}));
    EXPECT_EQ(f.operatorList->currentIndex(), 0);
    EXPECT_EQ(common::currentOperator(), "超级用户");
    EXPECT_EQ(f.passwordEdit->text(), "");
    EXPECT_EQ(f.passwordEdit->echoMode(), QLineEdit::Password);
    showActive(&f);
    EXPECT_EQ(f.hintLabel->text(), "系统超级用户初始密码为\"8888\"，请更改此密码。");
    EXPECT_TRUE(f.hintLabel->isVisible());
    EXPECT_TRUE(f.passwordEdit->hasFocus());  // the first operator's password can be typed at once

    // Choosing an operator takes the focus to the password box.
    f.operatorList->setFocus();
    QTest::keyClick(f.operatorList, Qt::Key_Down);
    EXPECT_EQ(f.operatorList->currentText(), "王丽");
    EXPECT_EQ(common::currentOperator(), "王丽");
    EXPECT_TRUE(f.passwordEdit->hasFocus());

    // "123" is the beginning of the stored "1234", so a comparison of the first characters alone
    // would wrongly let it in.
    QTest::keyClicks(f.passwordEdit, "123");
    QTest::keyClick(f.passwordEdit, Qt::Key_Return);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.last().caption, "提示信息");
    EXPECT_EQ(msgs.last().text, "您输入的密码不对，不能登录！");
    EXPECT_EQ(msgs.last().icon, common::MsgIcon::Error);
    EXPECT_EQ(f.passwordEdit->text(), "");
    EXPECT_TRUE(f.passwordEdit->hasFocus());
    EXPECT_EQ(f.operatorList->currentText(), "王丽");
    EXPECT_EQ(common::currentOperator(), "王丽");
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(mainForm->isVisible());
    // A refused attempt must leave the plain password as it was; only the successful login below
    // replaces it.
    EXPECT_EQ(storedPassword("王丽"), "1234");

    QTest::keyClicks(f.passwordEdit, "1234");
    QTest::keyClick(f.passwordEdit, Qt::Key_Return);
    // Still the one message from the refused attempt: the successful login adds none.
    EXPECT_EQ(msgs.shown.size(), 1u);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(mainForm->isVisible());
    EXPECT_TRUE(mainForm->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(mainForm->windowTitle(), "禾朗美容院管理系统6.2版     用户名称：丽人坊");
    EXPECT_EQ(mainForm->statusPanel1->text(), " 操作人员：王丽");
    EXPECT_EQ(mainForm->statusPanel2->text(), " 本软件使用单位：丽人坊");
    EXPECT_EQ(loggedIn.count(), 1);
    // isHash() shows that the stored form changed, verify() that the same password still opens it.
    EXPECT_TRUE(data::PasswordHash::isHash(storedPassword("王丽")));
    EXPECT_TRUE(data::PasswordHash::verify("1234", storedPassword("王丽")));
}

TEST_F(Login, UnknownOperatorReturnsToTheFirstEntry) {
    db.exec("insert into [操作人员] values ('王丽',:h)", {{"h", data::PasswordHash::hash("abc")}});
    startUp();
    TLoginForm& f = *LoginForm;
    showActive(&f);
    f.operatorList->setCurrentIndex(1);
    EXPECT_EQ(common::currentOperator(), "王丽");
    // Deleted after the list was filled, so entry 1 can still be chosen though its row is gone.
    // The password typed below is the right one, which leaves the missing row as the reason for
    // the refusal.
    db.exec("delete from [操作人员] where [操作人员]='王丽'");
    f.passwordEdit->setText("abc");
    f.loginButton->click();
    ASSERT_EQ(msgs.texts(), QStringList{"查无此人！"});
    EXPECT_EQ(msgs.last().icon, common::MsgIcon::Error);
    // Going back to entry 0 must take the current operator along, or the session would keep the
    // deleted name.
    EXPECT_EQ(f.operatorList->currentIndex(), 0);
    EXPECT_EQ(common::currentOperator(), "超级用户");
    EXPECT_TRUE(f.operatorList->hasFocus());
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(mainForm->isVisible());
}

TEST_F(Login, NoHintOnceTheInitialPasswordIsChanged) {
    db.exec("update [操作人员] set [操作密码]=:h where [操作人员]='超级用户'", {{"h", data::PasswordHash::hash("1357")}});
    startUp();
    showActive(LoginForm);
    EXPECT_EQ(LoginForm->hintLabel->text(), "");
    EXPECT_FALSE(LoginForm->hintLabel->isVisible());
}

TEST_F(Login, CloseButtonEndsTheProgramWithoutBackup) {
    startUp();
    QSignalSpy closed(LoginForm, &TLoginForm::closed);
    showActive(LoginForm);
    LoginForm->closeButton->click();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(LoginForm->isVisible());
    EXPECT_FALSE(db.conn().isOpen());
    EXPECT_TRUE(QDir(backups.path()).isEmpty());
    EXPECT_TRUE(msgs.shown.empty());
}
