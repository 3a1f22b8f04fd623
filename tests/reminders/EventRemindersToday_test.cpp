/*
 * Checks which reminder rules are copied into the working table 临时事件提醒 for a given day. Rules are
 * inserted straight into 事件提醒, the build is run for a date, and the working table is read back in
 * number order. Each build replaces the former content, so the builds in the test do not add up.
 */
#include <gtest/gtest.h>

#include "reminders/EventRemindersToday.h"
#include "support/TestDb.h"

namespace {

void addRule(support::TestDb& db, const QString& card, const QString& method, const QString& format) {
    // The result text is derived from the card, so a copied row can be traced to its own rule.
    db.exec(
        "insert into [事件提醒] ([会员卡号],[会员姓名],[提醒状态],[提醒方式],[提醒格式],[提醒时间],[提醒内容],[联系结果]) "
        "values (:k,'林芳','1:未联系',:m,:f,'2025-01-02 00:00:00','回访',:r)",
        {{"k", card}, {"m", method}, {"f", format}, {"r", QString(card + "结果")}});
}

QStringList cardsInWorkingSet(support::TestDb& db) {
    QStringList out;
    // The number is shown beside the card because a copy must keep its rule's number.
    for (const QVariantMap& r : db.rows("select [编号],[会员卡号] from [临时事件提醒] order by [编号]"))
        out.append(QString(r["编号"].toString() + ":" + r["会员卡号"].toString()));
    return out;
}

}  // namespace

// 2025-03-07 is a Friday.
TEST(EventRemindersToday, CopiesExactlyTheRulesDueThatDay) {
    support::TestDb db;
    db.exec("update [提醒项目] set [生日提醒]=1, [生日提醒天数]=3");
    // A leftover row that the build has to clear away.
    db.exec("insert into [临时事件提醒] ([编号],[会员卡号]) values (99,'旧行')");
    addRule(db, "A1", "1:一次性", "2025-03-07 00:00:00");
    addRule(db, "A2", "1:一次性", "2025-03-08 00:00:00");
    // Seven digits, Monday first; the fifth is set, so the rule falls on a Friday.
    addRule(db, "A3", "2:每周", "0000100");
    addRule(db, "A4", "3:每月", "08");
    addRule(db, "A5", "5:生日提醒", "0310");  // three days ahead
    // Four days ahead, one more than the three allowed, so this rule stays out.
    addRule(db, "A6", "5:生日提醒", "0311");
    reminders::buildEventRemindersDueOn(QDate(2025, 3, 7));
    // The gaps at 2, 4 and 6 show that the copies are not renumbered.
    EXPECT_EQ(cardsInWorkingSet(db), (QStringList{"1:A1", "3:A3", "5:A5"}));

    const QList<QVariantMap> rows = db.rows("select * from [临时事件提醒] where [编号]=3");
    ASSERT_EQ(rows.size(), 1);
    const QVariantMap expected{{"编号", 3},
                               {"会员卡号", "A3"},
                               {"会员姓名", "林芳"},
                               {"提醒状态", "1:未联系"},
                               {"提醒方式", "2:每周"},
                               {"提醒格式", "0000100"},
                               {"提醒时间", "2025-01-02 00:00:00"},
                               {"提醒内容", "回访"},
                               {"联系结果", "A3结果"}};
    // Comparing the whole map covers all columns at once.
    EXPECT_EQ(rows[0], expected);

    // Birthdays switched off: no birthday rule, and nothing due leaves the set empty.
    db.exec("update [提醒项目] set [生日提醒]=0");
    reminders::buildEventRemindersDueOn(QDate(2025, 3, 7));
    EXPECT_EQ(cardsInWorkingSet(db), (QStringList{"1:A1", "3:A3"}));
    reminders::buildEventRemindersDueOn(QDate(2025, 3, 6));
    EXPECT_EQ(cardsInWorkingSet(db), QStringList());
}
