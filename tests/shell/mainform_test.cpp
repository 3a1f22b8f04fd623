/*
 * Drives the shell's main window through its commands, mouse clicks and key presses, then checks
 * pages, navigation pictures, messages, the current operator and database rows. The tests share
 * one fixture whose base supplies the database, the recorded messages, the scripted dialogs and
 * the clock; most call logIn() first. A dialog's script or a message's answer has to be registered
 * before the command that needs it, because the checks after the trigger expect the dialog to be
 * finished. The current operator is program-wide state, so a test sets it explicitly when it needs
 * other rights.
 */
#include <gtest/gtest.h>

#include "data/DatabaseFile.h"
#include "sms/SmsLogin.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QTest>
#include <QToolBar>

#include "common/files.h"
#include "data/DatabaseFile.h"
#include "data/PasswordHash.h"
#include "common/Session.h"
#include "shell/changemm.h"
#include "shell/czsc.h"
#include "shell/login.h"
#include "shell/mainform.h"
#include "reminders/reminderpage.h"
#include "common/grid.h"
#include "shell/navpictures.h"
#include "shell/relogin.h"
#include "support/screenfixture.h"

using shell::NavPicture;

namespace {

// The shell's windows over a database seeded first; logIn() leaves them as
// after a login of "超级用户", with 王丽 (password "abc", no rights) as a
// second operator.
class MainForm : public support::StartUpTest {
protected:
    // Goes round the login window by setting the operator directly in the session. The new
    // operator's row holds a hash, because the dialogs verify a typed password against the stored
    // value.
    void logIn() {
        db.exec("insert into [操作人员] values ('王丽',:h)", {{"h", data::PasswordHash::hash("abc")}});
        startUp();
        common::setCurrentOperator("超级用户");
        mainForm->showLoggedIn("禾朗美容院");
        mainForm->show();
    }
    // Adds a right for one function, with its flag set to 1. The tests call it while the windows
    // are already running, so a command that passes afterwards must have read the right from the
    // database.
    void grant(const QString& op, const QString& fn) {
        db.exec("insert into [工作人员操作权限] values (:o,'系统管理',:f,1)", {{"o", op}, {"f", fn}});
    }
    // Counts from 0, while CurrentSection counts from 1. Section 2 owns pages 1 and 2, and section
    // 4 owns pages 4 to 8, so the two numbers can't be derived from each other.
    int page() const { return mainForm->pageArea->currentIndex(); }
    // The point is in pixels from the navigation widget's own top left corner, not the window's.
    void click(int x, int y) { QTest::mouseClick(mainForm->navigation, Qt::LeftButton, {}, QPoint(x, y)); }
};

}  // namespace

TEST_F(MainForm, CreatedWithItsFrameAndTheSmsLoginRecord) {
    // Written before startUp(), because the login record is filled at start. The 1 and the 0 come
    // back below as consumptionNotice true and rechargeNotice false.
    db.exec("update [短信设置] set [消费短信]=1, [充值短信]=0");
    startUp();
    TmainForm& m = *mainForm;
    EXPECT_EQ(m.windowTitle(), "禾朗美容院管理系统");
    // Nine pages give the indexes 0 to 8; the navigation test relies on 8 being a valid page.
    EXPECT_EQ(m.pageArea->count(), 9);
    EXPECT_EQ(m.pageArea->currentIndex(), 0);
    EXPECT_EQ(m.CurrentSection, 1);
    EXPECT_EQ(m.currentPicture(), NavPicture::S1R1);
    EXPECT_EQ(m.sloganLabel->text(), "管理软件  禾朗更专业");
    QStringList tools;
    for (QAction* a : m.toolBar->actions()) tools.append(a->text());
    EXPECT_EQ(tools, (QStringList{"消费开单", "会员管理", "事件提醒", "统计报表", "短信群发", "系统设置", "更改密码",
                                  "用户信息", "换班登录", "退出系统"}));
    // None of these has a tool button, so the lookup by name has to find them as well.
    for (const char* c : {"操作权限", "数据备份", "数据恢复", "数据压缩", "数据清理", "设置输入法", "操作手册"})
        EXPECT_NE(m.command(QString::fromUtf8(c)), nullptr) << c;
    // The menu bar: its menus and entries, each the same command as its tool button.
    QStringList bar;
    // A bar entry without a menu gets no key here, and value() would then give an empty list. A
    // separator inside a menu is an action too and shows up as an empty text.
    QHash<QString, QStringList> entries;
    for (QAction* a : m.menuBar()->actions()) {
        bar.append(a->text());
        if (a->menu())
            for (QAction* e : a->menu()->actions()) entries[a->text()].append(e->text());
    }
    EXPECT_EQ(bar, (QStringList{"日常操作", "系统维护", "设置输入法", "操作手册", "关于", "退出系统"}));
    EXPECT_TRUE(m.command("设置输入法")->isEnabled());
    EXPECT_EQ(entries.value("日常操作"),
              (QStringList{"消费开单", "会员管理", "事件提醒", "统计报表", "系统设置", "", "页面"}));
    EXPECT_EQ(entries.value("系统维护"), (QStringList{"操作权限", "数据备份", "数据恢复", "数据压缩", "数据清理"}));
    // This compares pointers: the fifth menu entry and the named command are one QAction, so
    // enabling or triggering either affects both.
    EXPECT_EQ(m.menuBar()->actions()[0]->menu()->actions()[4], m.command("系统设置"));
    EXPECT_EQ(m.statusPanel0->width(), 400);
    EXPECT_EQ(m.statusPanel1->width(), 160);
    // No SMS login has taken place, so these are the starting values; the remaining count is kept
    // as text.
    EXPECT_EQ(sms::smsLogin().state, "未登录");
    EXPECT_EQ(sms::smsLogin().account, "");
    EXPECT_EQ(sms::smsLogin().password, "");
    EXPECT_EQ(sms::smsLogin().remaining, "0");
    EXPECT_EQ(sms::smsLogin().sign, "禾朗软件");
    EXPECT_TRUE(sms::smsLogin().url.endsWith("/smsgbk.aspx"));
    EXPECT_TRUE(sms::smsLogin().consumptionNotice);
    EXPECT_FALSE(sms::smsLogin().rechargeNotice);
}

// A shift change replaces the operator without a new login; the next guarded
// command is judged with the new operator's rights, read afresh each time.
TEST_F(MainForm, ShiftChangeThenTheGateJudgesTheNewOperator) {
    logIn();
    const QString caption = mainForm->windowTitle();
    // The script runs while the dialog is open, inside the trigger further down. It captures by
    // reference, so the locals it uses must still exist at that moment.
    dialogs.on<TreloginForm>([&](TreloginForm& d) {
        EXPECT_EQ(d.windowTitle(), "换班登录");
        EXPECT_EQ(d.operatorList->count(), 2);
        EXPECT_EQ(d.operatorList->currentText(), "超级用户");
        EXPECT_EQ(d.passwordEdit->text(), "");
        d.operatorList->setCurrentIndex(1);
        // One character short of the stored password. The refusal must empty the field, keep the
        // dialog open and leave the operator alone, so that the second try can go on in the same
        // dialog.
        d.passwordEdit->setText("ab");
        d.loginButton->click();
        EXPECT_EQ(msgs.texts(), QStringList{"输入密码不正确，不能换班登录！"});
        EXPECT_EQ(msgs.last().icon, common::MsgIcon::Error);
        EXPECT_EQ(d.passwordEdit->text(), "");
        // A QDialog starts with the result Rejected, so this shows just that nothing has been
        // accepted yet; isVisible() is what proves the dialog is still open.
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(common::currentOperator(), "超级用户");
        d.passwordEdit->setText("abc");
        d.loginButton->click();
    });
    mainForm->command("换班登录")->trigger();
    EXPECT_EQ(common::currentOperator(), "王丽");
    EXPECT_EQ(mainForm->statusPanel1->text(), " 操作人员：王丽");
    EXPECT_EQ(mainForm->windowTitle(), caption);

    // Emptied so that the next check sees the gate's message without the password message before
    // it.
    msgs.clear();
    mainForm->command("系统设置")->trigger();
    EXPECT_EQ(msgs.texts(), QStringList{"对不起，您无权进行系统设置操作！"});
    EXPECT_EQ(msgs.last().icon, common::MsgIcon::Error);
    // A refused command must leave section, page and picture where they were, not halfway to the
    // settings.
    EXPECT_EQ(mainForm->CurrentSection, 1);
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(mainForm->currentPicture(), NavPicture::S1R1);
    click(100, 220);  // rows 3 to 5 act only in the settings section
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(mainForm->currentPicture(), NavPicture::S1R1);

    // Granted without another shift change or login: the same command that was refused above must
    // now pass.
    grant("王丽", "系统设置");
    mainForm->command("系统设置")->trigger();
    EXPECT_EQ(mainForm->CurrentSection, 4);
    EXPECT_EQ(page(), 4);
    EXPECT_EQ(mainForm->currentPicture(), NavPicture::S4R1);
    // Still the one refusal from before the grant, so passing the gate adds no message.
    EXPECT_EQ(msgs.shown.size(), 1u);

    // Cancelling a shift change keeps the operator.
    dialogs.on<TreloginForm>([](TreloginForm& d) { d.cancelButton->click(); });
    mainForm->command("换班登录")->trigger();
    EXPECT_EQ(common::currentOperator(), "王丽");
    // Proves that both dialog scripts really ran; without it, checks inside a lambda that was not
    // called would go unnoticed.
    EXPECT_TRUE(dialogs.allPlayed());
}

// Each refused attempt breaks exactly one rule, so its message can be tied to that rule: a wrong
// old password, a blank new one, then two that differ. The fourth attempt succeeds and closes the
// dialog.
TEST_F(MainForm, ChangePasswordRefusalsThenTheTrimmedPasswordIsStored) {
    logIn();
    common::setCurrentOperator("王丽");
    // Kept to show at the end that the update touched the current operator's row and not this one.
    const QString superBefore = storedPassword("超级用户");
    dialogs.on<TchangemmForm>([&](TchangemmForm& d) {
        EXPECT_EQ(d.windowTitle(), "更改密码");
        for (QLineEdit* e : {d.oldEdit, d.newEdit, d.confirmEdit}) {
            EXPECT_EQ(e->text(), "");
            EXPECT_EQ(e->echoMode(), QLineEdit::Password);
        }
        auto attempt = [&](const QString& o, const QString& n, const QString& c) {
            d.oldEdit->setText(o);
            d.newEdit->setText(n);
            d.confirmEdit->setText(c);
            d.okButton->click();
        };
        attempt("abd", "x", "x");
        EXPECT_EQ(msgs.last().text, "原密码不正确，不能更改密码！");
        EXPECT_EQ(d.oldEdit->text(), "");
        // Three blanks count as empty, because the new password is trimmed before it is judged.
        attempt("abc", "   ", "   ");
        EXPECT_EQ(msgs.last().text, "操作密码不能为空！");
        // A mismatch empties both new fields but keeps the old password, which was right and need
        // not be typed again.
        attempt("abc", "2468", "2469");
        EXPECT_EQ(msgs.last().text, "两次密码不同,请重新输入！");
        EXPECT_EQ(d.newEdit->text(), "");
        EXPECT_EQ(d.confirmEdit->text(), "");
        EXPECT_EQ(d.oldEdit->text(), "abc");
        EXPECT_EQ(d.result(), QDialog::Rejected);
        for (const auto& m : msgs.shown) EXPECT_EQ(m.icon, common::MsgIcon::Error);
        // The two entries differ as typed but are equal once trimmed, so the comparison must come
        // after the trimming. What gets hashed is "2468", which the two verify() checks below
        // confirm from both sides.
        attempt("abc", " 2468 ", "2468");
    });
    mainForm->command("更改密码")->trigger();
    EXPECT_EQ(msgs.shown.size(), 3u);  // no message on success
    EXPECT_TRUE(data::PasswordHash::verify("2468", storedPassword("王丽")));
    EXPECT_FALSE(data::PasswordHash::verify(" 2468 ", storedPassword("王丽")));
    EXPECT_EQ(storedPassword("超级用户"), superBefore);
}

TEST_F(MainForm, EnterMovesToTheNextFieldInTheEditingDialogs) {
    logIn();
    dialogs.on<TchangemmForm>([&](TchangemmForm& d) {
        // hasFocus() is true only in the active window, so the focus checks would fail without
        // this wait. A failed ASSERT here leaves the lambda, not the whole test.
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.oldEdit->setFocus();
        QTest::keyClicks(d.oldEdit, "8888");
        QTest::keyClick(d.oldEdit, Qt::Key_Return);
        EXPECT_TRUE(d.newEdit->hasFocus());
        // Qt reports the keypad's Enter as a key of its own, different from Key_Return, so both
        // need to move the focus.
        QTest::keyClick(d.newEdit, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_TRUE(d.confirmEdit->hasFocus());
        QTest::keyClick(d.confirmEdit, Qt::Key_Return);
        // Enter in the last field moves to the button without pressing it. Two fields are still
        // empty, so a press would have brought up a message.
        EXPECT_TRUE(d.okButton->hasFocus());
        EXPECT_TRUE(msgs.shown.empty());
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    mainForm->command("更改密码")->trigger();
    dialogs.on<TreloginForm>([&](TreloginForm& d) {
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.operatorList->setFocus();
        // Moves the list from the first operator to the second; the change of choice itself passes
        // the focus on to the password.
        QTest::keyClick(d.operatorList, Qt::Key_Down);  // choosing an operator
        EXPECT_TRUE(d.passwordEdit->hasFocus());
        QTest::keyClicks(d.passwordEdit, "abc");
        QTest::keyClick(d.passwordEdit, Qt::Key_Return);
        EXPECT_TRUE(d.loginButton->hasFocus());
        // Enter has only reached the button so far; the operator changes when Space presses it.
        EXPECT_EQ(common::currentOperator(), "超级用户");
        QTest::keyClick(d.loginButton, Qt::Key_Space);
    });
    mainForm->command("换班登录")->trigger();
    EXPECT_EQ(common::currentOperator(), "王丽");
    // The password typed as the old one still verifies, so leaving the first dialog with Escape
    // stored nothing.
    EXPECT_TRUE(data::PasswordHash::verify("8888", storedPassword("超级用户")));
}

// Pins the clickable areas to the pixel. Columns 10 to 176 act while 9 and 177 do not; the first
// row acts at 51 and 94 but not at 50 or 95. A row without an entry in the current section must do
// nothing.
TEST_F(MainForm, NavigationClicksByPixel) {
    logIn();
    const char* sectionCommand[] = {"消费开单", "会员管理", "事件提醒", "系统设置"};
    QStringList calls;
    // Each handler notes its name plus the number of the picture showing at the moment of the
    // call. That makes visible a picture which is shown during the call and changed back
    // afterwards.
    for (const char* hook : {"会员情况统计", "会员分级列表", "当天到期提醒"}) {
        const QString h = QString::fromUtf8(hook);
        mainForm->setCommandHandler(
            h, [&calls, h] { calls.append(h + QString::number(static_cast<int>(mainForm->currentPicture()))); });
    }
    // No page has a negative index, so -1 can mean that the click must not change the page.
    constexpr int kUnchanged = -1;
    struct Case {
        int section, x, y, page;
        NavPicture picture;
        QString call;
    };
    // The picture column holds what remains after the click, the last column what the handler saw.
    // At y 140, section 1 is back on S1R1 after its command, while section 2 stays on S2R2 and
    // moves to page 2.
    const Case cases[] = {
        {1, 9, 60, kUnchanged, NavPicture::S1R1, {}},
        {1, 10, 51, 0, NavPicture::S1R1, {}},
        {1, 176, 94, 0, NavPicture::S1R1, {}},
        {1, 177, 60, kUnchanged, NavPicture::S1R1, {}},
        {1, 100, 50, kUnchanged, NavPicture::S1R1, {}},
        {1, 100, 95, kUnchanged, NavPicture::S1R1, {}},
        {1, 100, 140, kUnchanged, NavPicture::S1R1, "会员情况统计1"},  // opened while s1r2 showed
        {1, 100, 220, kUnchanged, NavPicture::S1R1, {}},
        {1, 100, 414, kUnchanged, NavPicture::S1R1, {}},
        {2, 100, 60, 1, NavPicture::S2R1, {}},
        {2, 100, 140, 2, NavPicture::S2R2, "会员分级列表3"},
        {2, 100, 300, kUnchanged, NavPicture::S2R1, {}},
        {3, 100, 60, 3, NavPicture::S3R1, {}},
        {3, 100, 140, kUnchanged, NavPicture::S3R1, "当天到期提醒5"},
        {3, 100, 371, kUnchanged, NavPicture::S3R1, {}},
        {4, 10, 60, 4, NavPicture::S4R1, {}},
        {4, 100, 131, 5, NavPicture::S4R2, {}},
        {4, 100, 254, 6, NavPicture::S4R3, {}},
        {4, 100, 291, 7, NavPicture::S4R4, {}},
        {4, 176, 414, 8, NavPicture::S4R5, {}},
        {4, 100, 415, kUnchanged, NavPicture::S4R1, {}},
        {4, 9, 371, kUnchanged, NavPicture::S4R1, {}},
        {4, 177, 371, kUnchanged, NavPicture::S4R1, {}},
        {4, 100, 175, kUnchanged, NavPicture::S4R1, {}},
    };
    for (const Case& c : cases) {
        // Selecting the section anew puts its first picture back, so a case does not depend on the
        // one before. Sections count from 1, the array from 0.
        mainForm->command(QString::fromUtf8(sectionCommand[c.section - 1]))->trigger();
        // A page no click of this section leads to, to see whether the click acted.
        const int marker = c.section == 4 ? 0 : 8;
        // Has to come after the command, which itself opens the section's first page; a click on
        // the first row would otherwise look the same as no click.
        mainForm->pageArea->setCurrentIndex(marker);
        calls.clear();
        click(c.x, c.y);
        const std::string where = std::to_string(c.section) + " " + std::to_string(c.x) + "," + std::to_string(c.y);
        EXPECT_EQ(page(), c.page == kUnchanged ? marker : c.page) << where;
        EXPECT_EQ(mainForm->currentPicture(), c.picture) << where;
        EXPECT_EQ(mainForm->CurrentSection, c.section) << where;
        EXPECT_EQ(calls, c.call.isEmpty() ? QStringList() : QStringList{c.call}) << where;
    }
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(MainForm, GuardedCommandsRunOnlyPastTheirGate) {
    logIn();
    int statistics = 0;
    // The handler takes over the command's work but not its permission check, so the counter stays
    // at 0 when the gate refuses.
    mainForm->setCommandHandler("会员情况统计", [&] { ++statistics; });
    common::setCurrentOperator("王丽");
    click(100, 140);
    EXPECT_EQ(msgs.texts(), QStringList{"对不起，您无权进行会员情况统计操作！"});
    EXPECT_EQ(statistics, 0);
    // The refused row must not keep its own picture; the display is back on the first row.
    EXPECT_EQ(mainForm->currentPicture(), NavPicture::S1R1);

    const QStringList maintenance{"操作权限", "数据备份", "数据恢复", "数据压缩", "数据清理"};
    QStringList ran;
    // The name is copied into each lambda, but ran is held by reference and must outlive the last
    // trigger.
    for (const QString& c : maintenance) mainForm->setCommandHandler(c, [&ran, c] { ran.append(c); });
    msgs.clear();
    for (const QString& c : maintenance) mainForm->command(c)->trigger();
    EXPECT_EQ(msgs.texts(), (QStringList{"对不起，您无权进行操作权限操作！", "对不起，您无权进行数据备份操作！",
                                         "对不起，您无权进行数据恢复操作！", "对不起，您无权进行数据压缩操作！",
                                         "对不起，您无权进行数据清理操作！"}));
    EXPECT_TRUE(ran.isEmpty());
    grant("王丽", "数据备份");
    mainForm->command("数据备份")->trigger();
    EXPECT_EQ(ran, QStringList{"数据备份"});
    // This test adds no rights row for this operator, yet all five commands must run, in order and
    // without a message.
    common::setCurrentOperator("超级用户");
    ran.clear();
    msgs.clear();
    for (const QString& c : maintenance) mainForm->command(c)->trigger();
    EXPECT_EQ(ran, maintenance);
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(MainForm, ExitAsksThenBacksUpAndEndsTheProgram) {
    logIn();
    // The date gives the backup its name: 7 March 2025 becomes mry250307.clb, with a two-digit
    // year.
    clock.set(QDateTime(QDate(2025, 3, 7), QTime(18, 30)));
    // The login window's closed signal marks the end of the program, so it may come once and only
    // after a confirmed exit.
    QSignalSpy ended(LoginForm, &TLoginForm::closed);
    const QString backup = QDir(backups.path()).filePath("mry250307.clb");

    // The answer is queued first, because the question is asked and answered within the trigger.
    msgs.answer(false);
    mainForm->command("退出系统")->trigger();
    // An ASSERT, since the lines below read the last message and need one to be there.
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.last().caption, "提示信息");
    EXPECT_EQ(msgs.last().text, "您确定退出本系统吗？");
    EXPECT_EQ(msgs.last().icon, common::MsgIcon::Question);
    EXPECT_TRUE(msgs.last().okCancel);
    EXPECT_TRUE(mainForm->isVisible());
    EXPECT_TRUE(db.conn().isOpen());
    EXPECT_EQ(ended.count(), 0);
    EXPECT_TRUE(QDir(backups.path()).isEmpty());

    msgs.answer(false);
    // close() returns false when the window refuses the close event, here because the question was
    // answered with no.
    EXPECT_FALSE(mainForm->close());  // the close box asks the same
    EXPECT_TRUE(mainForm->isVisible());
    EXPECT_TRUE(QDir(backups.path()).isEmpty());

    msgs.answer(true);
    EXPECT_TRUE(mainForm->close());
    // One question for each of the three attempts; the confirmed one must not ask a second time.
    EXPECT_EQ(msgs.shown.size(), 3u);
    EXPECT_FALSE(mainForm->isVisible());
    EXPECT_FALSE(db.conn().isOpen());
    EXPECT_EQ(ended.count(), 1);
    if (support::TestDb::onServer()) {
        // A server desk has no file of its own: the server's administrator backs the shop up.
        EXPECT_TRUE(QDir(backups.path()).isEmpty());
        return;
    }
    ASSERT_TRUE(QFile::exists(backup));
    // A keyed, sound copy holding every row of the live file.
    EXPECT_EQ(data::checkDatabaseFile(backup, support::kDbKey), QString());
    // The exit closed the connection, so it can be pointed at the copy and then at the live file.
    // The first dump is kept as text, because the second open replaces what the connection reads.
    db.conn().open(backup, support::kDbKey);
    const std::string copied = db.dumpAll();
    db.conn().open(db.path(), support::kDbKey);
    EXPECT_EQ(copied, db.dumpAll());
}

namespace {
// Registers itself as the program's file service when constructed and sets the service back to
// null when destroyed, so it must live as long as the commands that use it. The three pickers
// return an empty path; openDocument() records the path and answers with desktopOpens.
struct RecordedFiles : common::Files {
    RecordedFiles() { common::setFiles(this); }
    ~RecordedFiles() override { common::setFiles(nullptr); }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString pickDirectory(const QString&, const QString&) override { return {}; }
    bool openDocument(const QString& path) override {
        opened.append(path);
        return desktopOpens;
    }
    QStringList opened;
    // Set to false to play a desktop that has no program for the document.
    bool desktopOpens = true;
};
}  // namespace

TEST_F(MainForm, ManualOpensReadmeFromTheProgramDirectory) {
    logIn();
    RecordedFiles files;
    const QString readme = QCoreApplication::applicationDirPath() + "/readme.htm";
    // A readme left behind by an earlier run would spoil the first half, so the test stops here if
    // there is one.
    ASSERT_FALSE(QFile::exists(readme));
    mainForm->command("操作手册")->trigger();
    EXPECT_EQ(msgs.texts(), QStringList{"操作手册不存在！"});
    EXPECT_EQ(msgs.last().icon, common::MsgIcon::Error);
    EXPECT_TRUE(files.opened.isEmpty());

    QFile f(readme);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><body><h1>操作手册</h1><p>第一天</p></body></html>");
    // Closing writes the buffered text to disk before the command looks for the file.
    f.close();
    mainForm->command("操作手册")->trigger();
    EXPECT_EQ(files.opened, QStringList{readme});
    // The desktop took the document, so no window of the program's own may have been created.
    EXPECT_EQ(mainForm->manualWindow(), nullptr);

    // No program of the desktop opens it: the program shows it in a window of its own.
    files.desktopOpens = false;
    mainForm->command("操作手册")->trigger();
    // Removed before the checks that could end the test early, so that the next run finds a clean
    // directory. The window already holds the text by now.
    QFile::remove(readme);
    EXPECT_EQ(files.opened, (QStringList{readme, readme}));
    TczscForm* manual = mainForm->manualWindow();
    ASSERT_NE(manual, nullptr);
    EXPECT_TRUE(manual->isVisible());
    // The window is not modal, so the main window stays usable while the manual is open.
    EXPECT_FALSE(manual->isModal());
    EXPECT_EQ(manual->windowTitle(), "操作手册");
    EXPECT_EQ(manual->browser->source(), QUrl::fromLocalFile(readme));
    EXPECT_EQ(manual->browser->toPlainText(), "操作手册\n第一天");
    EXPECT_EQ(manual->browser->accessibleName(), "操作手册");
    QTest::keyClick(manual, Qt::Key_Escape);
    EXPECT_FALSE(manual->isVisible());
    EXPECT_EQ(msgs.shown.size(), 1u);
}

// Qt's standard buttons get their text from the application's translation, not from the dialogs.
// This test calls no startUp(), so the texts must not depend on the shell's windows. The boxes are
// built but not shown, so nothing blocks.
TEST_F(MainForm, QtsOwnButtonsSpeakChinese) {
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Ok)->text(), "确定");
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), "取消");
    QMessageBox m(QMessageBox::Question, "提示信息", "x", QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(m.button(QMessageBox::Ok)->text(), "确定");
    EXPECT_EQ(m.button(QMessageBox::Cancel)->text(), "取消");
}

// At 1024 x 768 every tool button and the whole navigation picture are on screen.
TEST_F(MainForm, UsableAt1024By768) {
    logIn();
    mainForm->resize(1024, 768);
    // Lets the pending events run, so that the layout has followed the resize before anything is
    // measured.
    QTest::qWait(0);
    for (QAction* a : mainForm->toolBar->actions()) {
        QWidget* b = mainForm->toolBar->widgetForAction(a);
        ASSERT_NE(b, nullptr);
        // A tool bar hides the buttons that don't fit and offers them behind an extension arrow,
        // so visibility is the first sign of a bar that is too narrow.
        EXPECT_TRUE(b->isVisible()) << a->text().toStdString();
        EXPECT_LE(b->geometry().right(), mainForm->toolBar->width()) << a->text().toStdString();
    }
    // Mapped to the main window's coordinates, so that its lower edge can be compared with the
    // status panel's top.
    const QRect nav(mainForm->navigation->mapTo(mainForm, QPoint(0, 0)), mainForm->navigation->size());
    EXPECT_EQ(nav.size(), QSize(shell::kNavigationWidth, shell::kNavigationHeight));
    EXPECT_LE(nav.bottom(), mainForm->statusPanel0->mapTo(mainForm, QPoint(0, 0)).y());
    // Saves pictures for looking at by eye, just when the variable is set; no check depends on
    // them.
    if (qEnvironmentVariableIsSet("MRY_SCREENSHOTS")) {
        mainForm->grab().save("/tmp/mainform.png");
        LoginForm->show();
        LoginForm->grab().save("/tmp/login.png");
    }
}

// The start reads no reminder rule; the reminder page shows today's when it
// is first opened, as if they had been worked out at start.
TEST_F(MainForm, ReminderPageBuildsTodaysEventRemindersWhenFirstShown) {
    clock.set(QDateTime(QDate(2025, 3, 7), QTime(9, 0)));
    // A leftover row that must be gone afterwards: opening the page rebuilds the table and numbers
    // its rows from 1.
    db.exec("insert into [临时事件提醒] ([编号],[会员卡号]) values (99,'旧行')");
    // Two monthly rules, for day 07 and day 08. With the clock on the 7th, only A1 is due.
    db.exec("insert into [事件提醒] ([会员卡号],[提醒方式],[提醒格式]) values ('A1','3:每月','07'),('A2','3:每月','08')");
    startUp();
    EXPECT_FALSE(db.dm().ADODS_tmpsjtx.isOpen());
    mainForm->show();
    // Page 3 holds the reminders. The main window is shown first, because a page inside a hidden
    // window does not become visible when it is selected.
    mainForm->pageArea->setCurrentIndex(3);
    EXPECT_EQ(db.rows("select [编号],[会员卡号] from [临时事件提醒]"),
              (QList<QVariantMap>{{{"编号", 1}, {"会员卡号", "A1"}}}));
    EXPECT_TRUE(db.dm().ADODS_tmpsjtx.isOpen());
    EXPECT_EQ(db.dm().ADODS_tmpsjtx.recordCount(), 1);
    EXPECT_EQ(mainForm->reminderPage->grid->model()->rowCount(), 1);
}
