/*
 * Checks how commission money is worked out and how a sale's commission is split among employees.
 * The split keeps its state in database tables: begin fills the pool of employees, give and
 * takeBack move a person between pool and split, and confirm writes the final rows. The calls
 * therefore depend on their order and on an open test database.
 */
#include <gtest/gtest.h>

#include "data/Money.h"
#include "staff/Commission.h"
#include "support/TestDb.h"

using staff::CommissionSplit;

TEST(Commission, MoneyOfARow) {
    // Category 1 is a percentage of price times quantity: 100 × 2 × 6 / 100 = 12.
    EXPECT_DOUBLE_EQ(staff::commissionMoney(1, 100, 2, 6), 12.00);
    EXPECT_DOUBLE_EQ(staff::commissionMoney(1, 100, 2, 4), 8.00);
    // Category 2 is an amount per piece: 3 × 20 = 60, and the price of 100 plays no part.
    EXPECT_DOUBLE_EQ(staff::commissionMoney(2, 100, 3, 20), 60.00);
    EXPECT_DOUBLE_EQ(staff::commissionMoney(1, 12.5, 1, 1), 0.12);     // 0.125 to the even cent
    EXPECT_DOUBLE_EQ(staff::commissionMoney(1, 13.5, 1, 1), 0.14);     // 0.135
    EXPECT_DOUBLE_EQ(staff::commissionMoney(2, 0, 1.5, 0.333), 0.50);  // 0.4995 rounds up
    EXPECT_DOUBLE_EQ(staff::serviceVolume(100, 2), 200);
}

TEST(Commission, SplitKeepsEmployeesAndShares) {
    support::TestDb db;
    for (const char* n : {"王芳", "李娜", "赵敏"})
        db.exec(QStringLiteral("insert into [员工信息] ([员工姓名]) values (:n)"), {{"n", QString::fromUtf8(n)}});
    // A leftover from an earlier split, which begin must clear.
    db.exec(QStringLiteral("insert into [临时提成] ([员工姓名],[提成金额]) values ('旧',1)"));

    CommissionSplit::begin();
    EXPECT_EQ(db.count(QStringLiteral("临时提成")), 0);
    EXPECT_EQ(db.count(QStringLiteral("所有员工")), 3);

    EXPECT_TRUE(CommissionSplit::exceeds(6.01, 6.00));
    // An excess of 0.00005 is tolerated as floating-point noise, a full cent is not.
    EXPECT_FALSE(CommissionSplit::exceeds(6.00005, 6.00));
    EXPECT_FALSE(CommissionSplit::exceeds(6.00, 6.00));

    CommissionSplit::give(QStringLiteral("王芳"), 6);
    CommissionSplit::give(QStringLiteral("李娜"), 4);
    EXPECT_EQ(CommissionSplit::givenCount(), 2);
    EXPECT_EQ(db.count(QStringLiteral("所有员工")), 1);
    // A share of zero still counts as given, so it can be taken back.
    CommissionSplit::give(QStringLiteral("赵敏"), 0);
    EXPECT_DOUBLE_EQ(CommissionSplit::takeBack(QStringLiteral("赵敏")), 0);
    EXPECT_DOUBLE_EQ(CommissionSplit::takeBack(QStringLiteral("李娜")), 4);
    EXPECT_EQ(db.count(QStringLiteral("所有员工"), QStringLiteral("[员工姓名]='李娜'")), 1);
    CommissionSplit::give(QStringLiteral("李娜"), 4);

    // Names come in the order given, each followed by a semicolon; 赵敏 was taken back and is left
    // out.
    EXPECT_EQ(CommissionSplit::confirm(1, 100, 2, 7), QStringLiteral("王芳;李娜;"));
    const auto rows = db.rows(QStringLiteral("select * from [临时员工提成] order by rowid"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][QStringLiteral("员工姓名")].toString(), QStringLiteral("王芳"));
    EXPECT_DOUBLE_EQ(rows[0][QStringLiteral("提成比例")].toDouble(), 6);
    EXPECT_DOUBLE_EQ(rows[1][QStringLiteral("提成比例")].toDouble(), 4);
    for (const auto& r : rows) {
        EXPECT_DOUBLE_EQ(r[QStringLiteral("数量")].toDouble(), 2);
        EXPECT_DOUBLE_EQ(r[QStringLiteral("消费金额")].toDouble(), 100);
        EXPECT_EQ(r[QStringLiteral("提成类别")].toInt(), 1);
        EXPECT_EQ(r[QStringLiteral("标记编号")].toInt(), 7);
    }
}
