/*
 * Follows reminder rules from the editor's input to the lists built from them. The first tests
 * cover the stored timing texts and the validating, saving and removing of a rule; the fixture
 * tests then build the working table from six fixed rules and read back which ones were taken. The
 * birthday switch in 提醒项目 affects these lists, so it is set before each build that depends on it.
 */
#include <gtest/gtest.h>

#include "reminders/EventRemindersToday.h"
#include "reminders/EventRules.h"
#include "support/TestDb.h"

namespace {

using reminders::EventRules;
using reminders::Timing;

// What the editor stores for each method.
TEST(EventRules, TimingOfEachMethod) {
    // The format is for matching and the time is for display. Weekly flags run from Monday, so
    // Monday, Wednesday and Friday become 1010100 and 一三五. Day and month are padded to two digits,
    // and 30 February is stored as given.
    const std::pair<Timing, Timing> cases[] = {
        {reminders::weeklyTiming({true, false, true, false, true, false, false}), {"1010100", "一三五"}},
        {reminders::weeklyTiming({false, false, false, false, false, false, true}), {"0000001", "七"}},
        {reminders::weeklyTiming({}), {"0000000", ""}},
        {reminders::monthlyTiming(7), {"07", "07号"}},
        {reminders::monthlyTiming(31), {"31", "31号"}},
        {reminders::yearlyTiming(2, 30), {"0230", "02月30号"}},
        {reminders::yearlyTiming(12, 5), {"1205", "12月05号"}},
        {reminders::onceTiming(QDate(2025, 3, 9)), {"2025-03-09 00:00:00", "2025-03-09 00:00:00"}},
    };
    for (const auto& [got, expected] : cases) {
        EXPECT_EQ(got.format, expected.format);
        EXPECT_EQ(got.time, expected.time);
    }
}

TEST(EventRules, SaveModifyRemove) {
    support::TestDb db;
    // The card is a single blank, which must count as no card. The blanks around the last two
    // texts are trimmed on saving.
    reminders::EventRule r{" ", "王芳", "1:未联系", "2:每周", {"1010100", "一三五"}, " 回访 ", " 已约 "};
    const auto refusal = EventRules::validate(r);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, "请先选择会员，再添加提醒内容！");
    EXPECT_EQ(refusal->icon, common::MsgIcon::Warning);

    r.card = "1001";
    ASSERT_FALSE(EventRules::validate(r));
    // The key -1 asks for a new row, and the number of that row comes back.
    const qint64 key = EventRules::save(r, -1);
    // Queries again on each call, so the checks after the second save see the changed row.
    const auto row = [&] { return db.rows("select * from [事件提醒]").value(0); };
    EXPECT_EQ(row(), (QVariantMap{{"编号", key},
                                  {"会员卡号", "1001"},
                                  {"会员姓名", "王芳"},
                                  {"提醒状态", "1:未联系"},
                                  {"提醒方式", "2:每周"},
                                  {"提醒格式", "1010100"},
                                  {"提醒时间", "一三五"},
                                  {"提醒内容", "回访"},
                                  {"联系结果", "已约"}}));
    r.status = "2:已联系";
    r.method = "3:每月";
    r.timing = reminders::monthlyTiming(31);
    // An existing key updates that row and is returned unchanged; the count below shows that no
    // second rule was added.
    EXPECT_EQ(EventRules::save(r, key), key);
    EXPECT_EQ(db.count("事件提醒"), 1);
    EXPECT_EQ(row()["提醒状态"].toString(), "2:已联系");
    EXPECT_EQ(row()["提醒时间"].toString(), "31号");

    // Fills the working table first, so that the removal can be seen to clear the rule from there
    // too.
    reminders::buildAllEventReminders();
    ASSERT_EQ(db.count("临时事件提醒"), 1);
    EventRules::remove(key);
    EXPECT_EQ(db.count("事件提醒"), 0);
    EXPECT_EQ(db.count("临时事件提醒"), 0);
}

// Six rules named by one letter, so that a whole list can be compared as a short string. B has no
// weekday set and F names 30 February, so neither ever falls due.
class RuleLists : public ::testing::Test {
protected:
    void SetUp() override {
        db.exec("update [提醒项目] set [生日提醒]=1,[生日提醒天数]=6");
        rule("A", "1:未联系", "2:每周", "0000001");  // Sundays
        rule("B", "2:已联系", "2:每周", "0000000");  // no day
        rule("C", "1:未联系", "5:生日提醒", "0305");
        rule("D", "2:已联系", "3:每月", "31");
        rule("E", "1:未联系", "1:一次性", "2025-03-07 00:00:00");
        rule("F", "1:未联系", "4:每年", "0230");
    }
    void rule(const QString& card, const QString& status, const QString& method, const QString& format) {
        db.exec("insert into [事件提醒] ([会员卡号],[提醒状态],[提醒方式],[提醒格式]) values (:k,:s,:m,:f)",
                {{"k", card}, {"s", status}, {"m", method}, {"f", format}});
    }
    // The inner query sorts by rule number before the letters are joined, which makes the string
    // comparable. An empty table gives an empty string.
    QString listed() {
        return db.scalar("select group_concat([会员卡号], '') from (select [会员卡号] from [临时事件提醒] order by [编号])")
            .toString();
    }
    support::TestDb db;
};

// This list ignores due dates and status: B and F are in it although they match no day. Just C,
// the birthday rule, depends on the switch.
TEST_F(RuleLists, AllRulesOmitBirthdaysWhileTheSwitchIsOff) {
    reminders::buildAllEventReminders();
    EXPECT_EQ(listed(), "ABCDEF");
    db.exec("update [提醒项目] set [生日提醒]=0");
    reminders::buildAllEventReminders();
    EXPECT_EQ(listed(), "ABDEF");
}

TEST_F(RuleLists, FilterByRangeStatusAndMethod) {
    struct Case {
        QDate from, to;
        int status, method;
        const char* listed;
    };
    // Zero for status or method means no restriction; other values match the digit before the
    // colon. 2 March 2025 is a Sunday, so A is in the first range and drops out when the range
    // starts on the 3rd. D needs a 31st. With status 2, B matches as well but has no day, which
    // leaves D.
    const Case cases[] = {
        {QDate(2025, 3, 1), QDate(2025, 3, 7), 0, 0, "ACE"},  // a Sunday, the birthday, the one-time day
        {QDate(2025, 3, 3), QDate(2025, 3, 7), 0, 0, "CE"},
        {QDate(2025, 3, 7), QDate(2025, 3, 7), 0, 0, "E"},  // birthdays by month and day only
        {QDate(2025, 3, 1), QDate(2025, 3, 31), 0, 0, "ACDE"},
        {QDate(2025, 3, 1), QDate(2025, 3, 31), 2, 0, "D"},
        {QDate(2025, 3, 1), QDate(2025, 3, 31), 1, 2, "A"},
        {QDate(1990, 1, 1), QDate(2060, 12, 31), 0, 0, "ACDE"},  // decades answer at once
    };
    for (const Case& c : cases) {
        reminders::buildFilteredEventReminders({c.from, c.to, c.status, c.method});
        EXPECT_EQ(listed(), c.listed) << c.from.toString(Qt::ISODate).toStdString() << " " << c.status << c.method;
    }
    db.exec("update [提醒项目] set [生日提醒]=0");
    // The first range again: without birthdays, ACE shrinks to AE.
    reminders::buildFilteredEventReminders({QDate(2025, 3, 1), QDate(2025, 3, 7), 0, 0});
    EXPECT_EQ(listed(), "AE");
}

}  // namespace
