/*
 * Checks how a member is looked up for display and how the personal reminder list is filled. The
 * lookup returns text ready to show, with units attached, and falls back to fixed values for the
 * walk-in customer.
 */
#include <gtest/gtest.h>

#include "members/MemberLookup.h"
#include "support/TestDb.h"

namespace {

using members::MemberLookup;

TEST(MemberLookup, FindsACardCaseInsensitivelyInThePageFormats) {
    support::TestDb db;
    db.exec(QStringLiteral(
        "insert into [会员信息] ([会员卡号],[会员姓名],[优惠方式],[会员卡等级],[会员积分],[卡内余额],[剩余次数],"
        "[当前状态],[联系电话],[联系地址],[其它信息],[累计消费],[备注信息],[会员照片]) values "
        "('VIP7','陈静','不优惠','普通会员',35,1000,0,'不可用','021-5555','长宁路1号','','26.8','常客','/p/陈静.jpg')"));
    // The search ignores case, but the result carries the card as stored.
    const auto m = MemberLookup::find(QStringLiteral("vip7"));
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->card, QStringLiteral("VIP7"));
    EXPECT_EQ(m->name, QStringLiteral("陈静"));
    EXPECT_EQ(m->points, QStringLiteral("35分"));
    EXPECT_EQ(m->balance, QStringLiteral("1000元"));
    EXPECT_EQ(m->remaining, QStringLiteral("0次"));
    EXPECT_EQ(m->spending, QStringLiteral("26.8元"));
    EXPECT_EQ(m->status, QStringLiteral("不可用"));
    EXPECT_FALSE(m->usable());
    EXPECT_EQ(m->notes, QStringLiteral("常客"));
    EXPECT_EQ(m->photo, QStringLiteral("/p/陈静.jpg"));
    // The whole card number has to match. A prefix finds nothing, and % is taken as a plain
    // character rather than a wildcard.
    EXPECT_FALSE(MemberLookup::find(QStringLiteral("VIP")).has_value());
    EXPECT_FALSE(MemberLookup::find(QStringLiteral("%")).has_value());
}

TEST(MemberLookup, WalkInWithoutItsRowLeavesTheNumbersEmpty) {
    support::TestDb db;
    db.exec(QStringLiteral("delete from [会员信息] where [会员卡号]='0000'"));
    // Card, name and status do not depend on the table. The numbers stay empty instead of showing
    // a zero that was never read.
    const members::ShownMember m = MemberLookup::walkIn();
    EXPECT_EQ(m.card, QStringLiteral("0000"));
    EXPECT_EQ(m.name, QStringLiteral("无卡客户"));
    EXPECT_EQ(m.status, QStringLiteral("可用"));
    EXPECT_EQ(m.points, QString());
    EXPECT_EQ(m.balance, QString());
    EXPECT_EQ(m.remaining, QString());
    EXPECT_EQ(m.spending, QString());
}

TEST(MemberLookup, PersonalRemindersFollowTheBirthdaySettings) {
    support::TestDb db;
    db.exec(
        QStringLiteral("insert into [事件提醒] ([会员卡号],[会员姓名],[提醒方式],[提醒格式],[提醒时间]) "
                       "values ('1001','王芳','5:生日提醒','0313','生日前6天')"));
    const QDate day(2025, 3, 7);
    struct Case {
        int birthdays;
        int daysAhead;
        int rows;
    };
    // The birthday on 13 March is six days after 7 March, so a lead of 6 includes it and a lead of
    // 5 ends on the 12th. The last case switches birthdays off. The setting decides, not the 生日前6天
    // stored in the row.
    for (const Case c : {Case{1, 6, 1}, Case{1, 5, 0}, Case{0, 6, 0}}) {
        db.exec(QStringLiteral("update [提醒项目] set [生日提醒]=:s,[生日提醒天数]=:d"),
                {{QStringLiteral("s"), c.birthdays}, {QStringLiteral("d"), c.daysAhead}});
        // The first case leaves one row and the second expects none, so each call has to empty the
        // temporary table before filling it.
        MemberLookup::fillPersonalReminders(QStringLiteral("1001"), day);
        EXPECT_EQ(db.count(QStringLiteral("临时个人提醒")), c.rows) << c.birthdays << " " << c.daysAhead;
    }
}

}  // namespace
