#include <gtest/gtest.h>

#include "reminders/DailyReminders.h"
#include "reminders/ReminderSettings.h"
#include "support/TestDb.h"

namespace {

using reminders::buildDailyReminders;

class DailyRemindersTest : public ::testing::Test {
protected:
    void member(const QString& card, const QString& name, const QString& phone, double balance) {
        db.exec("insert into [会员信息] ([会员卡号],[会员姓名],[联系电话],[卡内余额]) values (:k,:n,:p,:b)",
                {{"k", card}, {"n", name}, {"p", phone}, {"b", balance}});
    }
    void rule(const QString& card, const QString& name, const QString& method, const QString& format, const QString& text) {
        db.exec(
            "insert into [事件提醒] ([会员卡号],[会员姓名],[提醒状态],[提醒方式],[提醒格式],[提醒时间],[提醒内容],[联系结果]) "
            "values (:k,:n,'1:未联系',:m,:f,'',:t,'')",
            {{"k", card}, {"n", name}, {"m", method}, {"f", format}, {"t", text}});
    }
    void settings(bool daily, bool birthday, int days, bool balance, double threshold) {
        db.exec("update [提醒项目] set [每日提醒]=:a,[生日提醒]=:b,[生日提醒天数]=:c,[余额提醒]=:d,[余额提醒金额]=:e",
                {{"a", daily}, {"b", birthday}, {"c", days}, {"d", balance}, {"e", threshold}});
    }
    // Every row of the working table, as "card|name|phone|method|text".
    QStringList dailyRows() {
        QStringList out;
        for (const QVariantMap& r : db.rows("select * from [每日提醒] order by rowid"))
            out << QStringList{r["会员卡号"].toString(), r["会员姓名"].toString(), r["联系电话"].toString(),
                               r["提醒方式"].toString(), r["提醒内容"].toString()}
                       .join('|');
        return out;
    }

    support::TestDb db;
};

// Due rules in table order with the member's phone, then the low balances by
// card: a balance equal to the threshold is listed, the walk-in card never.
TEST_F(DailyRemindersTest, RulesDueTodayThenLowBalances) {
    settings(true, true, 6, true, 50);
    db.exec("update [会员信息] set [卡内余额]=-5 where [会员卡号]='0000'");
    member("1003", "赵敏", "13900000003", 50);
    member("1001", "王芳", "13800000001", 50.01);
    member("1002", "李娜", "", 12.5);
    rule("1001", "王芳", "4:每年", "0307", "周年回访");
    rule("9999", "陈静", "3:每月", "07", "月度护理");  // no member has this card
    rule("1002", "李娜", "3:每月", "08", "明天才到");
    rule("1003", "赵小敏", "5:生日提醒", "0313", "生日问候");
    rule("1003", "赵敏", "X:坏行", "0307", "不是提醒");
    const reminders::DailyList list = buildDailyReminders(QDate(2025, 3, 7));
    EXPECT_TRUE(list.show);
    EXPECT_FALSE(list.hasExpiry);
    EXPECT_EQ(dailyRows(), (QStringList{
                               "1001|王芳|13800000001|4:每年|周年回访",
                               "9999|陈静||3:每月|月度护理",
                               "1003|赵小敏|13900000003|5:生日提醒|生日问候",
                               "1002|李娜||6:余额提醒|余额不足，请续费！",
                               "1003|赵敏|13900000003|6:余额提醒|余额不足，请续费！",
                           }));
    EXPECT_EQ(db.dm().ADODS_mrtx.recordCount(), 5);

    // Balances off and no rule due: nothing to show, the table emptied.
    settings(true, true, 6, false, 50);
    EXPECT_FALSE(buildDailyReminders(QDate(2025, 3, 6)).show);
    EXPECT_EQ(dailyRows(), QStringList());
}

// A birthday on 2 January with six days ahead is reminded on 1 and 2
// January, not on 30 or 31 December (the birthday is placed in the day's own
// year); one on 10 March from 4 March on.
TEST_F(DailyRemindersTest, BirthdaysWithinTheDaysAheadOfTheirOwnYear) {
    settings(true, true, 6, false, 0);
    rule("1001", "王芳", "5:生日提醒", "0102", "新年生日");
    rule("1002", "李娜", "5:生日提醒", "0310", "三月生日");
    const std::pair<QDate, QStringList> days[] = {
        {QDate(2024, 12, 30), {}},         {QDate(2024, 12, 31), {}},
        {QDate(2025, 1, 1), {"新年生日"}}, {QDate(2025, 1, 2), {"新年生日"}},
        {QDate(2025, 1, 3), {}},           {QDate(2025, 3, 3), {}},
        {QDate(2025, 3, 4), {"三月生日"}}, {QDate(2025, 3, 10), {"三月生日"}},
    };
    for (const auto& [day, texts] : days) {
        buildDailyReminders(day);
        QStringList got;
        for (const QVariantMap& r : db.rows("select [提醒内容] from [每日提醒]")) got << r["提醒内容"].toString();
        EXPECT_EQ(got, texts) << day.toString(Qt::ISODate).toStdString();
    }
    // The birthday switch off: none, whatever the days ahead.
    settings(true, false, 6, false, 0);
    EXPECT_FALSE(buildDailyReminders(QDate(2025, 3, 10)).show);
}

// Today's expiry rows of known members open the window on their tab; with
// the daily switch off nothing is touched, expiry rows or not.
TEST_F(DailyRemindersTest, ExpiryRowsAndTheDailySwitch) {
    settings(true, false, 0, false, 0);
    member("1001", "王芳", "13800000001", 100);
    db.exec(
        "insert into [到期提醒] ([会员卡号],[事件名称],[到期时间],[备注]) values "
        "('1001','年卡到期','2025-03-07 00:00:00',''),('1001','套餐到期','2025-03-06 00:00:00',''),"
        "('8888','无此会员','2025-03-07 00:00:00','')");
    const reminders::DailyList list = buildDailyReminders(QDate(2025, 3, 7));
    EXPECT_TRUE(list.show);
    EXPECT_TRUE(list.hasExpiry);
    data::Dataset& q = db.dm().ADOQ_mrdqtx;
    ASSERT_EQ(q.recordCount(), 1);
    q.first();
    EXPECT_EQ(q.field("会员姓名").toString(), "王芳");
    EXPECT_EQ(q.field("联系电话").toString(), "13800000001");
    EXPECT_EQ(q.field("提醒事件").toString(), "年卡到期");
    EXPECT_EQ(q.field("提醒时间").toString(), "2025-03-07 00:00:00");

    db.exec("insert into [每日提醒] ([会员卡号]) values ('上次')");
    settings(false, true, 6, true, 1000);
    EXPECT_FALSE(buildDailyReminders(QDate(2025, 3, 7)).show);
    EXPECT_EQ(db.count("每日提醒"), 1);
}

// The list is built in one transaction: a failure half-way keeps the last
// list whole.
TEST_F(DailyRemindersTest, AFailureKeepsTheLastList) {
    settings(true, false, 0, true, 50);
    member("1001", "王芳", "1", 10);
    member("1002", "李娜", "2", 10);
    buildDailyReminders(QDate(2025, 3, 7));
    ASSERT_EQ(dailyRows().size(), 2);
    member("1003", "赵敏", "3", 10);
    db.exec(
        "create trigger [拒绝] before insert on [每日提醒] when new.[会员卡号]='1003' "
        "begin select raise(abort, '写入失败'); end");
    EXPECT_ANY_THROW(buildDailyReminders(QDate(2025, 3, 7)));
    EXPECT_EQ(dailyRows(),
              (QStringList{"1001|王芳|1|6:余额提醒|余额不足，请续费！", "1002|李娜|2|6:余额提醒|余额不足，请续费！"}));
}

// "确定" of the settings: the row written (inserted when missing) and every
// birthday rule's display text rewritten, in one transaction.
TEST(ReminderSettings, SaveWritesTheRowAndTheBirthdayTexts) {
    support::TestDb db;
    db.exec(
        "insert into [事件提醒] ([会员卡号],[提醒方式],[提醒时间]) values ('1001','5:生日提醒','生日前3天'),"
        "('1001','4:每年','03月07号')");
    db.exec("delete from [提醒项目]");
    reminders::saveReminderSettings({true, true, 6, false, 88.5});
    const QList<QVariantMap> rows = db.rows("select * from [提醒项目]");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0],
              (QVariantMap{{"每日提醒", 1}, {"生日提醒", 1}, {"生日提醒天数", 6}, {"余额提醒", 0}, {"余额提醒金额", 88.5}}));
    EXPECT_EQ(
        db.scalar("select group_concat([提醒时间], ',') from (select [提醒时间] from [事件提醒] order by [编号])").toString(),
        "生日前6天,03月07号");
    const reminders::ReminderSettings s = reminders::readReminderSettings();
    EXPECT_EQ(s.daysAhead, 6);
    EXPECT_DOUBLE_EQ(s.threshold, 88.5);

    reminders::saveReminderSettings({false, false, 0, true, 0});
    EXPECT_EQ(db.count("提醒项目"), 1);
    EXPECT_EQ(db.scalar("select [提醒时间] from [事件提醒] where [提醒方式]='5:生日提醒'").toString(), "生日前0天");
    reminders::saveDailySwitch(true);
    EXPECT_TRUE(reminders::readReminderSettings().daily);
}

}  // namespace
