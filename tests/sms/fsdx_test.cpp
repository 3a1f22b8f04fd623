/*
 * Drives the SMS window and the paid enrolment through their real forms, against a test gateway
 * that records requests and plays queued answers. A test first registers a script with dialogs.on,
 * then opens the form; the script runs while the form is open, so registering must come before
 * opening. Login data lives in the shared sms::smsLogin(), which the window, the notices and the
 * tests all read, and the fixture resets it after each test. Results are checked in four places:
 * widgets, shown messages, request bodies and database rows.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "common/busyindicator.h"
#include "members/gjcx.h"
#include "members/hyxx.h"
#include "members/memberlist.h"
#include "support/screenfixture.h"
#include "shell/mainform.h"
#include "sms/GatewayBody.h"
#include "sms/SmsLogin.h"
#include "sms/fsdx.h"
#include "support/GatewayServer.h"

namespace {

using support::GatewayServer;

class SmsWindow : public support::ScreenTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, since fsdxForm is used a few lines further down.
        support::ScreenTest::SetUp();
        sms::smsLogin().url = server.url();
        // Catches the signature in writtenSign, so that a test can see what the window hands over
        // for saving.
        sms::setSignWriter([this](const QString& s) { writtenSign = s; });
        fsdxForm->timeoutMs = 2000;
    }
    void TearDown() override {
        // The writer captures this fixture, so it must be gone before the fixture is destroyed.
        // The login is global and would otherwise carry account and count into the next test.
        sms::setSignWriter(nullptr);
        sms::smsLogin() = sms::SmsLogin();
        support::ScreenTest::TearDown();
    }
    // The birthday is month-day text, such as 03-05 for 5 March. An empty phone makes a member who
    // cannot be written to.
    void member(const QString& card, const QString& name, const QString& phone, const QString& birthday = {}) {
        db.exec(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[联系电话],[生日格式]) values (:k,:n,:p,:b)"),
                {{"k", card}, {"n", name}, {"p", phone}, {"b", birthday}});
    }
    // The order is state, account, remaining count; tests index into it, so [0] is the login state
    // and [2] the count.
    QStringList panels(const TfsdxForm& d) const {
        return {d.statePanel->text(), d.accountPanel->text(), d.remainingPanel->text()};
    }
    // Triggers the entry by its visible text. A text that matches nothing is recorded as a
    // failure, but the script goes on.
    void menu(TfsdxForm& d, const QString& entry) {
        for (QAction* a : d.advancedMenu->actions())
            if (a->text() == entry) return a->trigger();
        ADD_FAILURE() << "no entry " << entry.toStdString();
    }
    // Walks the window's own dataset, so the result reflects the current filter and sort order. It
    // leaves the cursor behind the last row, and code that runs afterwards has to cope with that.
    QString listed() {
        QStringList cards;
        auto& ds = dm().ADODS_dxhy;
        for (ds.first(); !ds.eof(); ds.next()) cards << ds.field(QStringLiteral("会员卡号")).toString();
        return cards.join(QChar(u','));
    }

    GatewayServer server;
    common::BusyIndicator busy;
    QString writtenSign;
};

}  // namespace

TEST_F(SmsWindow, LoginRefusedThenAcceptedThenLoggedOut) {
    sms::smsLogin().sign = QStringLiteral("禾朗软件");
    dialogs.on<TfsdxForm>([&](TfsdxForm& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("发送短信"));
        EXPECT_EQ(d.tabs->tabText(d.tabs->currentIndex()), QStringLiteral("用户管理"));
        // With no text typed yet, the content box already holds the signature in its brackets.
        EXPECT_EQ(d.contentEdit->toPlainText(), QStringLiteral("【禾朗软件】"));
        EXPECT_EQ(d.signEdit->text(), QStringLiteral("禾朗软件"));
        EXPECT_EQ(panels(d), (QStringList{QStringLiteral("  登录状态：未登录"), QStringLiteral("  用户帐号："),
                                          QStringLiteral("  剩余条数：0条")}));
        // Empty boxes are refused before anything is sent.
        d.loginButton->click();
        d.accountEdit->setText(QStringLiteral(" hl001 "));
        d.loginButton->click();
        EXPECT_EQ(texts(), (QStringList{QStringLiteral("用户账号不能为空！"), QStringLiteral("用户密码不能为空！")}));
        EXPECT_EQ(msgs.shown[1].icon, common::MsgIcon::Error);
        EXPECT_TRUE(server.requests.isEmpty());

        d.passwordEdit->setText(QStringLiteral("wrong"));
        // The answer must be queued before the click, because the click does not return until the
        // gateway has been asked.
        server.answerXml(QStringLiteral("密码错误"), QStringLiteral("0"));
        d.loginButton->click();
        EXPECT_EQ(d.resultLabel->text(), QStringLiteral("密码错误！"));
        EXPECT_EQ(sms::smsLogin().state, QStringLiteral("未登录"));
        EXPECT_EQ(panels(d)[0], QStringLiteral("  登录状态：未登录"));

        d.passwordEdit->setText(QStringLiteral("pw9 "));
        server.answerXml(QStringLiteral("操作成功"), QStringLiteral("88"));
        d.loginButton->click();
        // Index 1, since the refused login was request 0. The blanks typed around hl001 and after
        // pw9 are gone, while userid stays a pair of literal quotes.
        EXPECT_EQ(server.body(1), "action=overage&userid=\"\"&account=hl001&password=pw9&\r\n");
        EXPECT_EQ(d.resultLabel->text(), QStringLiteral("用户登录成功"));
        EXPECT_EQ(panels(d), (QStringList{QStringLiteral("  登录状态：已登录"), QStringLiteral("  用户帐号：hl001"),
                                          QStringLiteral("  剩余条数：88条")}));
        EXPECT_EQ(sms::smsLogin().password, QStringLiteral("pw9"));

        // A lost connection is one Chinese message and changes nothing.
        d.accountEdit->setText(QStringLiteral("other"));
        // A default Reply has no content and plays the lost connection. The account box already
        // reads other, yet the stored login must remain hl001 until the gateway accepts a new one.
        server.reply(GatewayServer::Reply{});
        d.loginButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("连接短信平台失败，请检查网络和短信平台地址后再试！"));
        EXPECT_EQ(sms::smsLogin().account, QStringLiteral("hl001"));
        EXPECT_EQ(panels(d)[2], QStringLiteral("  剩余条数：88条"));
        // A second login replaces account, password and count.
        d.passwordEdit->setText(QStringLiteral("pw2"));
        server.answerXml(QStringLiteral("操作成功"), QStringLiteral("5"));
        d.loginButton->click();
        EXPECT_EQ(panels(d), (QStringList{QStringLiteral("  登录状态：已登录"), QStringLiteral("  用户帐号：other"),
                                          QStringLiteral("  剩余条数：5条")}));
        EXPECT_EQ(sms::smsLogin().password, QStringLiteral("pw2"));

        // Logging out is purely local: the request count is taken before the click and must be the
        // same after it.
        const int sent = static_cast<int>(server.requests.size());
        d.logoutButton->click();
        EXPECT_EQ(server.requests.size(), sent);
        EXPECT_EQ(d.resultLabel->text(), QStringLiteral("用户已注销"));
        EXPECT_TRUE(d.accountEdit->text().isEmpty());
        EXPECT_TRUE(d.passwordEdit->text().isEmpty());
        EXPECT_EQ(panels(d), (QStringList{QStringLiteral("  登录状态：未登录"), QStringLiteral("  用户帐号："),
                                          QStringLiteral("  剩余条数：0条")}));
        // The blanks are there to be trimmed: both the writer and the login must end up with 美丽坊.
        d.signEdit->setText(QStringLiteral(" 美丽坊 "));
        d.reject();
    });
    mainForm->runCommand(QStringLiteral("短信群发"));
    EXPECT_EQ(sms::smsLogin().password, QString());
    // The signature goes back to the INI file and the record when the window closes.
    EXPECT_EQ(writtenSign, QStringLiteral("美丽坊"));
    EXPECT_EQ(sms::smsLogin().sign, QStringLiteral("美丽坊"));
    // Closing the window also closes its member dataset.
    EXPECT_FALSE(dm().ADODS_dxhy.isOpen());
}

// The rule is eleven digits and nothing about the first one, so 01234567890 passes. A trailing
// line break is no fault either, but a list of blanks counts as empty.
TEST_F(SmsWindow, NumberCheckAcceptsElevenDigitsOnly) {
    struct Case {
        QString list;
        QString text;
        common::MsgIcon icon;
        QString selected;
    } cases[] = {
        {QStringLiteral("13800000001\n01234567890\n"),
         QStringLiteral("检查完成，手机号码全部正确！"),
         common::MsgIcon::Warning,
         {}},
        {QStringLiteral("13800000001\n138000000012\n13900000000"),
         QStringLiteral("有不正确的手机号[138000000012]，请修改后再发送短信！"), common::MsgIcon::Warning,
         QStringLiteral("138000000012\u2029")},
        {QStringLiteral("1380000 0001"), QStringLiteral("有不正确的手机号[1380000 0001]，请修改后再发送短信！"),
         common::MsgIcon::Warning, QStringLiteral("1380000 0001")},
        {QStringLiteral("  \n "), QStringLiteral("手机号码不能为空！"), common::MsgIcon::Error, {}},
    };
    dialogs.on<TfsdxForm>([&](TfsdxForm& d) {
        for (const Case& c : cases) {
            // One opened window serves all cases, so the log is emptied before each click;
            // otherwise the count of one would fail from the second case on.
            msgs.clear();
            d.numbersEdit->setPlainText(c.list);
            d.checkButton->click();
            ASSERT_EQ(msgs.shown.size(), 1u);
            EXPECT_EQ(msgs.last().text, c.text);
            EXPECT_EQ(msgs.last().icon, c.icon);
            if (!c.selected.isEmpty()) {
                EXPECT_EQ(d.numbersEdit->textCursor().selectedText(), c.selected);
            }
        }
    });
    fsdxForm->openFromMain();
    // The check works on the text alone and asks the gateway nothing.
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(SmsWindow, SendsTheListAsTypedAndCountsFromTheBalanceQuery) {
    dialogs.on<TfsdxForm>([&](TfsdxForm& d) {
        EXPECT_EQ(d.tabs->tabText(d.tabs->currentIndex()), QStringLiteral("自定义号码发送短信"));
        EXPECT_EQ(d.numbersEdit->toPlainText(), QStringLiteral("13800000001\n13800000002"));
        d.contentEdit->setPlainText(QStringLiteral("周日店休\n【禾朗软件】"));
        d.sendButton->click();
        // A send without a login also switches to the login tab, so the user lands where the
        // account is entered.
        EXPECT_EQ(msgs.last().text, QStringLiteral("请先登录，然后再发送短信！"));
        EXPECT_EQ(d.tabs->tabText(d.tabs->currentIndex()), QStringLiteral("用户管理"));
        EXPECT_TRUE(server.requests.isEmpty());

        // Logs in while the window is already open: the form has to look at the shared login at
        // the moment of the click, not at a copy made when it opened.
        support::SmsLoggedIn login(server, QStringLiteral("50"));
        // Refusals before sending: nothing goes out.
        const struct {
            QString content;
            QString text;
        } refusals[] = {
            {QStringLiteral(" \n"), QStringLiteral("短信内容不能为空！")},
            {QString(71, QChar(u'好')), QStringLiteral("短信内容最多70个字（含签名），请修改后再发送短信！")},
            {QStringLiteral("祝您生日快乐🎂【禾朗软件】"), QStringLiteral("有不能发送的字符[🎂]，请修改后再发送短信！")},
        };
        for (const auto& r : refusals) {
            d.contentEdit->setPlainText(r.content);
            d.sendButton->click();
            EXPECT_EQ(msgs.last().text, r.text);
        }
        EXPECT_TRUE(server.requests.isEmpty());

        d.contentEdit->setPlainText(QStringLiteral("周日店休\n【禾朗软件】"));
        // The two answers are used in order, the first for the send and the second for the balance
        // query. The panel must show 48, so the 500 that comes with the send is ignored.
        server.answerXml(QStringLiteral("操作成功"), QStringLiteral("500"));
        server.answerXml(QStringLiteral("操作成功"), QStringLiteral("48"));
        d.sendButton->click();
        ASSERT_EQ(server.requests.size(), 2);
        // Line breaks go out as CR LF, both between numbers and inside the text, and the whole
        // body is in GBK.
        EXPECT_EQ(server.body(0), sms::GatewayBody::gbk(QStringLiteral("action=send&userid=\"\"&account=hl001&password=pw9&"
                                                                       "mobile=13800000001\r\n13800000002&content=周日店休\r\n"
                                                                       "【禾朗软件】&\r\n"))
                                      .bytes);
        EXPECT_EQ(server.body(1), "action=overage&userid=\"\"&account=hl001&password=pw9&\r\n");
        EXPECT_EQ(msgs.last().text, QStringLiteral("短信发送成功！"));
        EXPECT_EQ(d.remainingPanel->text(), QStringLiteral("  剩余条数：48条"));

        // A refused send keeps the count; so does a balance query that failed.
        server.answerXml(QStringLiteral("余额不足"), QStringLiteral("0"));
        d.sendButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("余额不足！"));
        server.answerXml(QStringLiteral("操作成功"));
        // The send succeeds and the query after it is refused. The user is still told of success
        // and the old 48 stays, because the message did go out.
        server.answerXml(QStringLiteral("帐号已停用"), QStringLiteral("0"));
        d.sendButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("短信发送成功！"));
        EXPECT_EQ(d.remainingPanel->text(), QStringLiteral("  剩余条数：48条"));
    });
    fsdxForm->openWithNumbers({QStringLiteral("13800000001"), QStringLiteral("13800000002")});
}

TEST_F(SmsWindow, WhileTheGatewayIsAskedNoInputIsTaken) {
    support::SmsLoggedIn login(server);
    QString note;
    int clicksDuring = 0;
    dialogs.on<TfsdxForm>([&](TfsdxForm& d) {
        d.contentEdit->setPlainText(QStringLiteral("明天见【禾朗软件】"));
        // Runs while the form waits inside the first click, which is the moment when stray input
        // could start a second send, alter the text or close the window.
        server.onRequest = [&] {
            // Counts requests and lets just the first one inject input. Without this guard the
            // balance query and the later send would click again as well.
            if (clicksDuring++ > 0) return;
            note = busy.text();
            QTest::mouseClick(d.sendButton, Qt::LeftButton);
            QTest::keyClicks(d.contentEdit, QStringLiteral("x"));
            QTest::keyClick(&d, Qt::Key_Escape);
        };
        server.answerXml(QStringLiteral("操作成功"), QStringLiteral("9"), true);
        d.sendButton->click();
        // Each injected action would leave a trace: the click a further request, the x a longer
        // text, Escape a hidden window.
        EXPECT_EQ(server.requests.size(), 2);  // the send and its balance query, nothing more
        EXPECT_EQ(note, QStringLiteral("正在连接短信平台，请稍候……"));
        EXPECT_EQ(d.contentEdit->toPlainText(), QStringLiteral("明天见【禾朗软件】"));
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(busy.active());
        // Afterwards the same click sends again.
        QTest::mouseClick(d.sendButton, Qt::LeftButton);
        EXPECT_EQ(server.requests.size(), 4);
    });
    fsdxForm->openWithNumbers({QStringLiteral("13800000001")});
}

TEST_F(SmsWindow, MemberListNarrowsAndHandsItsPhonesToTheNumberList) {
    // The four rows separate the filters: 1002 has the birthday but no phone, 1003 has day and
    // month swapped, and 2001 is one day late.
    member(QStringLiteral("1001"), QStringLiteral("张丽"), QStringLiteral("13800000001"), QStringLiteral("03-05"));
    member(QStringLiteral("1002"), QStringLiteral("王芳"), QString(), QStringLiteral("03-05"));
    member(QStringLiteral("1003"), QStringLiteral("李娜"), QStringLiteral("13800000003"), QStringLiteral("05-03"));
    member(QStringLiteral("2001"), QStringLiteral("张伟"), QStringLiteral("13800000004"), QStringLiteral("03-06"));
    // The birthday filter goes by the test clock, so 5 March must be set before the menu entry is
    // used.
    clock.set(QDateTime(QDate(2025, 3, 5), QTime(10, 0)));
    dialogs.on<TfsdxForm>([&](TfsdxForm& d) {
        // Card 0000 is not inserted here; it comes with the fixture's data and has neither a
        // matching birthday nor a phone.
        EXPECT_EQ(listed(), QStringLiteral("0000,1001,1002,1003,2001"));
        menu(d, QStringLiteral("显示当天生日的会员"));
        EXPECT_EQ(listed(), QStringLiteral("1001,1002"));
        d.takeNumbersButton->click();
        // The second click shows that numbers are appended without removing duplicates. 1002 is
        // listed too, but adds no line because its phone is empty.
        d.takeNumbersButton->click();
        EXPECT_EQ(d.tabs->tabText(d.tabs->currentIndex()), QStringLiteral("自定义号码发送短信"));
        EXPECT_EQ(d.numbersEdit->toPlainText(), QStringLiteral("13800000001\n13800000001"));

        d.searchEdit->setText(QStringLiteral(" 张 "));
        d.queryButton->click();  // replaces the birthday filter
        EXPECT_EQ(listed(), QStringLiteral("1001,2001"));
        // The star must not act as a wildcard: as one, 10* would find 1001 to 1003.
        d.searchEdit->setText(QStringLiteral("10*"));
        d.queryButton->click();  // taken literally
        EXPECT_EQ(listed(), QString());
        // An empty search removes the filter instead of looking for members with an empty name.
        d.searchEdit->clear();
        d.queryButton->click();
        EXPECT_EQ(listed(), QStringLiteral("0000,1001,1002,1003,2001"));
        menu(d, QStringLiteral("显示所有有手机号的会员"));
        EXPECT_EQ(listed(), QStringLiteral("1001,1003,2001"));
        // A number typed by hand stays in front, and the phones of the filtered list follow in
        // list order.
        d.numbersEdit->setPlainText(QStringLiteral("13900000000"));
        d.takeNumbersButton->click();
        EXPECT_EQ(d.numbersEdit->toPlainText(), QStringLiteral("13900000000\n13800000001\n13800000003\n13800000004"));
        d.close();
    });
    // The member list page's button is the same command.
    memberListPage->smsButton->click();
    // Proves that the button opened the window. Had it not, the checks in the script would have
    // been skipped without a failure.
    EXPECT_TRUE(dialogs.allPlayed());
    EXPECT_TRUE(dm().ADODS_dxhy.filter().isEmpty());
}

TEST_F(SmsWindow, SaveWritesTheSwitchesAndAddsAMissingRow) {
    // The first pass updates the existing row, the second has to insert one. Both must end with
    // exactly one row, and the recharge switch differs between passes so that a stale value shows.
    for (const bool rowMissing : {false, true}) {
        if (rowMissing) db.exec(QStringLiteral("delete from [短信设置]"));
        dialogs.on<TfsdxForm>([&](TfsdxForm& d) {
            EXPECT_FALSE(d.consumptionCheck->isChecked() && d.rechargeCheck->isChecked());
            d.consumptionCheck->setChecked(true);
            d.rechargeCheck->setChecked(rowMissing);
            d.saveButton->click();
        });
        msgs.clear();
        fsdxForm->openFromMain();
        EXPECT_EQ(texts(), QStringList{QStringLiteral("短信设置保存成功！")});
        const auto rows = db.rows(QStringLiteral("select [消费短信],[充值短信] from [短信设置]"));
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0]["消费短信"].toInt(), 1);
        EXPECT_EQ(rows[0]["充值短信"].toInt(), rowMissing ? 1 : 0);
        EXPECT_TRUE(sms::smsLogin().consumptionNotice);
        EXPECT_EQ(sms::smsLogin().rechargeNotice, rowMissing);
    }
}

TEST_F(SmsWindow, PaidEnrolmentNoticeNeedsTheLoginAndGoesOutAfterBooking) {
    sms::smsLogin().rechargeNotice = true;
    auto editor = [](ThyxxForm& d) {
        d.cardEdit->setText(QStringLiteral("1001"));
        d.nameEdit->setText(QStringLiteral(" 张三 "));
        d.phoneEdit->setText(QStringLiteral("13800000001"));
        d.depositEdit->setText(QStringLiteral("300"));
        d.okButton->click();
        // After a refusal the editor stays open; cancelling it lets addMember return instead of
        // waiting for input.
        if (d.isVisible()) d.cancelButton->click();
    };
    dialogs.on<ThyxxForm>(editor);
    // The login is checked before the booking: the cash question does not appear, and no member
    // row may be left behind.
    EXPECT_FALSE(hyxxForm->addMember());
    EXPECT_EQ(texts(), QStringList{QStringLiteral("请先登录再发短信！")});
    EXPECT_EQ(db.count(QStringLiteral("会员信息"), QStringLiteral("[会员卡号]='1001'")), 0);

    support::SmsLoggedIn login(server, QStringLiteral("20"));
    sms::smsLogin().rechargeNotice = true;
    msgs.clear();
    clock.set(QDateTime(QDate(2025, 3, 7), QTime(9, 5)));
    dialogs.on<ThyxxForm>([&](ThyxxForm& d) {
        server.onRequest = [&] { EXPECT_FALSE(d.isVisible()); };  // the editor is closed first
        editor(d);
    });
    EXPECT_TRUE(hyxxForm->addMember());
    // The order matters: the cash question is answered first, and the notice goes out after the
    // booking.
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("现金收款：300元，是否确定？"), QStringLiteral("短信发送成功！")}));
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.body(0),
              sms::GatewayBody::send(QStringLiteral("hl001"), QStringLiteral("pw9"), QStringLiteral("13800000001"),
                                     QStringLiteral("会员：张三(1001)于3月7日 09:05充值￥300.00元【禾朗软件】"))
                  .bytes);
    // The count is lowered locally from 20 to 19; there was one request, so no balance query took
    // place.
    EXPECT_EQ(sms::smsLogin().remaining, QStringLiteral("19"));
    EXPECT_EQ(db.count(QStringLiteral("会员信息"), QStringLiteral("[会员卡号]='1001'")), 1);
}
