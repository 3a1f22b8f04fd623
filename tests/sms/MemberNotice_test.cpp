/*
 * Covers the text message a member gets after a booking: its wording, its delivery to a test
 * gateway and the count of messages left. The two sending tests log in through a scoped helper,
 * queue a reply, call the function and then look at three places: the recorded requests, the
 * messages shown and the shared sms::smsLogin() state. The login must be alive during the call and
 * the reply queued before it, because the send is answered while the call runs.
 */
#include <gtest/gtest.h>

#include "sms/GatewayBody.h"
#include "sms/MemberNotice.h"
#include "sms/SmsLogin.h"
#include "support/Fakes.h"
#include "support/GatewayServer.h"

using support::GatewayServer;

namespace {

// The 59 seconds show that the time is cut to the minute: 09:05:59 has to read 09:05, not 09:06.
const QDateTime kAt(QDate(2025, 5, 6), QTime(9, 5, 59));

// The content value of a recorded send, back from GBK.
QByteArray sentBody(const QString& number, const QString& text) {
    // Account and password must equal those support::SmsLoggedIn puts into the login, because the
    // body carries both and is compared byte for byte.
    return sms::GatewayBody::send(QStringLiteral("hl001"), QStringLiteral("pw9"), number, text).bytes;
}

}  // namespace

TEST(MemberNotice, TextCarriesNameCardTimeKindAmountAndSignature) {
    // 0.1 + 0.2 lies slightly above 0.3 in binary and must still print as 0.30, while 1234.565 has
    // to give 1234.56. Month and day get no leading zero, hour and minute do: 1月2日 00:00.
    struct Case {
        QString kind;
        double amount;
        QDateTime at;
        QString text;
    } cases[] = {
        {QStringLiteral("消费"), 120, kAt, QStringLiteral("会员：张丽(1001)于5月6日 09:05消费￥120.00元【禾朗软件】")},
        {QStringLiteral("充值"), 0.1 + 0.2, QDateTime(QDate(2025, 12, 31), QTime(23, 59)),
         QStringLiteral("会员：张丽(1001)于12月31日 23:59充值￥0.30元【禾朗软件】")},
        {QStringLiteral("退货"), 1234.565, QDateTime(QDate(2025, 1, 2), QTime(0, 0)),
         QStringLiteral("会员：张丽(1001)于1月2日 00:00退货￥1234.56元【禾朗软件】")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sms::noticeText(QStringLiteral("张丽"), QStringLiteral("1001"), c.kind, c.amount, c.at,
                                  QStringLiteral("禾朗软件")),
                  c.text);
}

TEST(MemberNotice, ASentNoticeLowersTheCountByOne) {
    support::FakeMessages msgs;
    GatewayServer server;
    support::SmsLoggedIn login(server, QStringLiteral("10"));
    server.answerXml(QStringLiteral("操作成功"), QStringLiteral("500"));
    EXPECT_TRUE(sms::SendMemberNotice(QStringLiteral(" 13800000001 "), QStringLiteral("张丽"), QStringLiteral("1001"),
                                      QStringLiteral("消费"), 120, kAt));
    // One request and no more: unlike a send from the window, a notice is not followed by a
    // balance query.
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.body(0), sentBody(QStringLiteral("13800000001"),
                                       QStringLiteral("会员：张丽(1001)于5月6日 09:05消费￥120.00元【禾朗软件】")));
    // Counted down here, not taken from the gateway's figure.
    EXPECT_EQ(sms::smsLogin().remaining, QStringLiteral("9"));
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.last().text, QStringLiteral("短信发送成功！"));
    // Success carries the Warning icon just as a refusal does, so the text is what tells them
    // apart.
    EXPECT_EQ(msgs.last().icon, common::MsgIcon::Warning);
    EXPECT_EQ(msgs.last().caption, QStringLiteral("提示信息"));
}

// A refusal shows the gateway's own words with ！ added; an empty reply stands for a lost
// connection and gets a fixed text.
TEST(MemberNotice, ARefusedOrLostNoticeSaysSoOnceAndKeepsTheCount) {
    struct Case {
        GatewayServer::Reply reply;
        QString text;
        common::MsgIcon icon;
    } cases[] = {
        {{GatewayServer::ok(GatewayServer::xml(QStringLiteral("余额不足"), QStringLiteral("0"))), false, false},
         QStringLiteral("余额不足！"),
         common::MsgIcon::Warning},
        {{{}, false, false}, QStringLiteral("连接短信平台失败，请检查网络和短信平台地址后再试！"), common::MsgIcon::Error},
    };
    // Server, login and message log are rebuilt per case, so the count starts at 10 again and no
    // message carries over.
    for (const Case& c : cases) {
        support::FakeMessages msgs;
        GatewayServer server;
        support::SmsLoggedIn login(server, QStringLiteral("10"));
        server.reply(c.reply);
        EXPECT_FALSE(sms::SendMemberNotice(QStringLiteral("13800000001"), QStringLiteral("张丽"), QStringLiteral("1001"),
                                           QStringLiteral("充值"), 50, kAt));
        EXPECT_EQ(sms::smsLogin().remaining, QStringLiteral("10"));
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.last().text, c.text);
        EXPECT_EQ(msgs.last().icon, c.icon);
    }
}

TEST(MemberNotice, AfterBookingSkipsSilentlyOrAsksForTheLogin) {
    support::FakeMessages msgs;
    GatewayServer server;
    {
        // The login lasts until this block closes; the calls after it run logged out.
        support::SmsLoggedIn login(server);
        // Switch off, or a member without a phone: nothing sent, nothing said.
        sms::noticeAfterBooking(false, QStringLiteral("13800000001"), QStringLiteral("张丽"), QStringLiteral("1001"),
                                QStringLiteral("消费"), 10, kAt);
        sms::noticeAfterBooking(true, QStringLiteral("  "), QStringLiteral("张丽"), QStringLiteral("1001"),
                                QStringLiteral("消费"), 10, kAt);
        EXPECT_TRUE(server.requests.isEmpty());
        EXPECT_TRUE(msgs.shown.empty());
        EXPECT_FALSE(sms::noticeLacksLogin(true));
    }
    // Not logged in: the booking is told the notice needs the login.
    EXPECT_FALSE(sms::noticeLacksLogin(false));
    EXPECT_TRUE(sms::noticeLacksLogin(true));
    sms::noticeAfterBooking(true, QStringLiteral("13800000001"), QStringLiteral("张丽"), QStringLiteral("1001"),
                            QStringLiteral("消费"), 10, kAt);
    EXPECT_TRUE(server.requests.isEmpty());
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.last().text, QStringLiteral("请先登录再发短信！"));
    EXPECT_EQ(msgs.last().icon, common::MsgIcon::Warning);
}

// There is no floor at zero, so 0 becomes -1. Text that does not parse as a whole number comes
// back unchanged, not as a number.
TEST(MemberNotice, ACountThatIsNoWholeNumberStays) {
    struct Case {
        QString before, after;
    } cases[] = {{QStringLiteral("10"), QStringLiteral("9")},
                 {QStringLiteral("0"), QStringLiteral("-1")},
                 {QString(), QString()},
                 {QStringLiteral("12.5"), QStringLiteral("12.5")},
                 {QStringLiteral("很多"), QStringLiteral("很多")}};
    for (const Case& c : cases) EXPECT_EQ(sms::lowered(c.before), c.after) << c.before.toStdString();
}
