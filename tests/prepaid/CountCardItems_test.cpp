/*
 * Checks how items for a count card are validated and collected before they are paid, and how
 * typed uses are read when a card is spent. CountCardItems gathers its rows in the table 临时计次充值
 * without being handed a database, so the TestDb has to exist before clear() or add() is called.
 */
#include <gtest/gtest.h>

#include "prepaid/CountCardItems.h"
#include "prepaid/CountConsumption.h"
#include "support/TestDb.h"

using prepaid::CountCardItem;
using prepaid::CountCardItems;

TEST(CountCardItems, ItemChecks) {
    struct Case {
        CountCardItem item;
        QString text;
        int field;
    };
    // Zero uses are refused as soon as money is paid, even 0.01, while no uses and no money
    // together pass. A number of blanks counts as empty. The -1 marks an accepted item, whose
    // field is not compared.
    const std::vector<Case> cases = {
        {{" ", "", "5", "200"}, QStringLiteral("服务项目不能为空！"), CountCardItems::Number},
        {{"F01", "", "0", "200"}, QStringLiteral("可用次数为零，不能交费！"), CountCardItems::Uses},
        {{"F01", "", "", "0.01"}, QStringLiteral("可用次数为零，不能交费！"), CountCardItems::Uses},
        {{"F01", "", "5", "."}, QStringLiteral("此次交费不是有效的金额！"), CountCardItems::Amount},
        {{"F01", "", "5", "200"}, {}, -1},
        {{"F01", "", "", "0.00"}, {}, -1},
    };
    for (const Case& c : cases) {
        const auto r = CountCardItems::validate(c.item);
        EXPECT_EQ(r ? r->text : QString(), c.text) << c.item.uses.toStdString() << "/" << c.item.amount.toStdString();
        if (r) {
            EXPECT_EQ(r->field, c.field);
        }
    }
}

TEST(CountCardItems, SameItemMergesIntoOneRow) {
    support::TestDb db;
    const QDateTime t(QDate(2025, 3, 7), QTime(10, 0));
    CountCardItems::clear();
    // The blanks around F01 are dropped, so the second add() finds this row: 5 + 3 = 8 uses and
    // 200 + 120.10 = 320.10 paid. Each call returns its own amount, not the row's sum, and the row
    // keeps the first date.
    EXPECT_DOUBLE_EQ(CountCardItems::add({" F01 ", "面部护理", "5", "200"}, t), 200.0);
    EXPECT_DOUBLE_EQ(CountCardItems::add({"F01", "面部护理", "3", "120.10"}, t.addSecs(60)), 120.10);
    EXPECT_DOUBLE_EQ(CountCardItems::add({"F02", "", "", ""}, t), 0.0);
    const auto rows = db.rows(QStringLiteral("select * from [临时计次充值] order by rowid"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]["服务编号"].toString(), QStringLiteral("F01"));
    EXPECT_EQ(rows[0]["剩余次数"].toInt(), 8);
    EXPECT_EQ(rows[0]["本次次数"].toInt(), 8);
    EXPECT_DOUBLE_EQ(rows[0]["本次交费"].toDouble(), 320.10);
    EXPECT_EQ(rows[0]["交费日期"].toString(), QStringLiteral("2025-03-07 10:00:00"));
    EXPECT_EQ(rows[1]["本次次数"].toInt(), 0);
    CountCardItems::clear();
    EXPECT_EQ(db.count(QStringLiteral("临时计次充值")), 0);
}

// The uses typed for a count-card item are what is checked and booked.
TEST(CountConsumption, TypedUsesAreWhatIsBooked) {
    using prepaid::CountConsumption;
    EXPECT_EQ(CountConsumption::usesOf(QStringLiteral("2.0")), 2);
    EXPECT_EQ(CountConsumption::usesOf(QStringLiteral(" 3 ")), 3);
    EXPECT_EQ(CountConsumption::usesOf(QString()), 0);
    // Using exactly what is left is allowed.
    EXPECT_FALSE(CountConsumption::checkUses(QStringLiteral("2.0"), 2));
    EXPECT_EQ(CountConsumption::checkUses(QStringLiteral("2.5"), 9)->text, QStringLiteral("消费次数必须是整数！"));
    // Twenty nines don't fit a 64-bit integer, so the text must be caught by the limit and not
    // wrap around. The limit also wins over the comparison with the 9 uses left.
    EXPECT_EQ(CountConsumption::checkUses(QString(20, QLatin1Char('9')), 9)->text, QStringLiteral("消费次数不能超过999999！"));
    EXPECT_EQ(CountConsumption::checkUses(QStringLiteral("-1"), 9)->text, QStringLiteral("消费次数不能是负数！"));
    EXPECT_EQ(CountConsumption::checkUses(QStringLiteral("3"), 2)->text, prepaid::kMoreThanLeft);
}
