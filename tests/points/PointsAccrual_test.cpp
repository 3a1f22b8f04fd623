/*
 * Checks how points are earned and what they lead to: points and carried remainder for a sale,
 * points for a recharge, the level that fits a number of points, and the reward for a referral.
 * The first two tests are pure arithmetic on values passed in. The last two need a TestDb, because
 * the level and reward functions take no database argument yet answer from, and write to, the rows
 * set up through it.
 */
#include <gtest/gtest.h>

#include "../sales/SalesData.h"
#include "data/Money.h"
#include "points/PointsAccrual.h"

using points::PointsAccrual;
using points::PointsSettings;

struct AccrualCase {
    double S, F, A, E, U, N;
    qint64 points;
    double remainder;
};

TEST(PointsAccrual, ConsumptionByAmountWithThresholdAndRemainder) {
    // In the third row 420 and 100 make 520, and just the 20 above 500 earn: 2 points at 10 each.
    // In the fourth the whole 600 earns 60 points, although 100 and 600 pass 500 by 200, which
    // would give 20.
    const AccrualCase cases[] = {
        {26.80, 0, 26.80, 3.50, 0, 10, 3, 0.30},  // carried remainder: exactly 30.30, not 30.2999
        {26.80, 0, 26.80, 0, 0, 10, 2, 6.80},     // carry off: the remainder given is 0
        {100, 420, 100, 0, 500, 10, 2, 0},        // threshold crossed by this sale
        {600, 100, 600, 0, 500, 10, 60, 0},       // sale itself at or above the threshold
        {100, 100, 100, 1.5, 500, 10, 0, 1.5},    // below: nothing, remainder unchanged
        {100, 500, 95.5, 0, 500, 10, 9, 5.5},     // already reached before
        {0.1, 0, 0.2, 0.1, 0, 0.3, 1, 0},         // cents add up exactly
    };
    for (const AccrualCase& c : cases) {
        const auto r = PointsAccrual::consumption(c.S, c.F, c.A, c.E, c.U, c.N);
        EXPECT_EQ(r.points, c.points) << c.S << " " << c.F << " " << c.A;
        // Points are whole numbers and compared exactly. The remainder is a double, so it is
        // compared through equalCents instead of ==.
        EXPECT_TRUE(data::Money::equalCents(r.remainder, c.remainder)) << r.remainder << " vs " << c.remainder;
    }
}

TEST(PointsAccrual, SwitchSpecialLinesAndRecharge) {
    // One settings object is changed step by step, so each expectation depends on all assignments
    // above it.
    PointsSettings s;
    s.enabled = true;
    s.rule = 1;
    // With rule 1 a sale earns and a recharge gives 0; with rule 0 it is the other way round. Card
    // 0000 earns nothing even under rule 1.
    EXPECT_TRUE(PointsAccrual::consumptionEarns(QStringLiteral("1001"), s));
    EXPECT_FALSE(PointsAccrual::consumptionEarns(QStringLiteral("0000"), s));
    s.rule = 0;
    EXPECT_FALSE(PointsAccrual::consumptionEarns(QStringLiteral("1001"), s));
    s.base = 100;
    // 1050 over a base of 100 is 10.5, cut to 10. A base of 0 must not divide: each unit then
    // gives one point, 1050 in all.
    EXPECT_EQ(PointsAccrual::recharge(1050, s), 10);
    s.base = 0;
    EXPECT_EQ(PointsAccrual::recharge(1050, s), 1050);
    s.rule = 1;
    EXPECT_EQ(PointsAccrual::recharge(1050, s), 0);
    s.rule = 0;
    s.enabled = false;
    EXPECT_EQ(PointsAccrual::recharge(1050, s), 0);

    EXPECT_EQ(PointsAccrual::specialLinePoints(5, 3), 15);
    // 7.5 is cut to 7; rounding half up would give 8.
    EXPECT_EQ(PointsAccrual::specialLinePoints(5, 1.5), 7);
    EXPECT_EQ(PointsAccrual::specialLinePoints(3, 0.7), 2);  // 2.1, not 2.0999 cut to 2 by luck
}

TEST(PointsAccrual, LevelRuleSkipsCurrentAndWalkInLevel) {
    support::TestDb db;  // seeded: 无卡客户 [0,0], 普通会员 [0,999]
    salesdata::level(db, QStringLiteral("银卡"), 0.9, 0.9, 1000, 4999);
    salesdata::level(db, QStringLiteral("金卡"), 0.8, 0.8, 3000, 9999);
    // An empty result means that no other level fits, so the member keeps the present one. 3500
    // lies in both 1000 to 4999 and 3000 to 9999, and skipping the current 银卡 leaves 金卡. 20000 is
    // above every range.
    EXPECT_EQ(PointsAccrual::levelFor(1000, QStringLiteral("普通会员")), QStringLiteral("银卡"));
    EXPECT_EQ(PointsAccrual::levelFor(3500, QStringLiteral("银卡")), QStringLiteral("金卡"));  // overlap: passed over
    EXPECT_EQ(PointsAccrual::levelFor(999, QStringLiteral("普通会员")), std::nullopt);
    EXPECT_EQ(PointsAccrual::levelFor(0, QStringLiteral("普通会员")), std::nullopt);  // never 无卡客户
    EXPECT_EQ(PointsAccrual::levelFor(0, std::nullopt), QStringLiteral("普通会员"));
    EXPECT_EQ(PointsAccrual::levelFor(500, QStringLiteral("银卡")), QStringLiteral("普通会员"));  // downwards too
    EXPECT_EQ(PointsAccrual::levelFor(20000, QStringLiteral("普通会员")), std::nullopt);

    salesdata::member(db, QStringLiteral("1001"));
    // The level is chosen from the 1200 passed in, and it is both returned and stored.
    EXPECT_EQ(PointsAccrual::applyLevel(QStringLiteral("1001"), 1200, QStringLiteral("普通会员")), QStringLiteral("银卡"));
    EXPECT_EQ(db.scalar(QStringLiteral("select [会员卡等级] from [会员信息] where [会员卡号]='1001'")).toString(),
              QStringLiteral("银卡"));
}

TEST(PointsAccrual, ReferralReward) {
    support::TestDb db;
    salesdata::level(db, QStringLiteral("银卡"), 0.9, 0.9, 1000, 4999);
    // 990 is 10 short of 银卡, so a reward of 20 brings both cards to 1010 and over the limit. The
    // two members differ just in the last flag: with true the level follows the points, with false
    // it stays.
    salesdata::member(db, QStringLiteral("2001"), QStringLiteral("普通会员"), 0, 0, 990, 0, QStringLiteral("不优惠"), true);
    salesdata::member(db, QStringLiteral("2002"), QStringLiteral("普通会员"), 0, 0, 990, 0, QStringLiteral("不优惠"), false);
    // Gives an empty map when the card has no row, so a missing card would read as 0 points.
    auto row = [&](const char* card) {
        return db
            .rows(QStringLiteral("select [会员积分],[会员卡等级] from [会员信息] where [会员卡号]=:k"),
                  {{"k", QString::fromLatin1(card)}})
            .value(0);
    };

    // The last flag is false here, so nothing is given and the points stay at 990; the next
    // settings change that flag alone.
    salesdata::pointsSettings(db, false, 10, 0, 1, false, false, 20);
    EXPECT_FALSE(PointsAccrual::referralReward(QStringLiteral("2001")));
    EXPECT_EQ(row("2001")[QStringLiteral("会员积分")].toInt(), 990);

    // The reward does not depend on [启用积分].
    salesdata::pointsSettings(db, false, 10, 0, 1, false, true, 20);
    EXPECT_TRUE(PointsAccrual::referralReward(QStringLiteral(" 2001 ")));
    EXPECT_EQ(row("2001")[QStringLiteral("会员积分")].toInt(), 1010);
    EXPECT_EQ(row("2001")[QStringLiteral("会员卡等级")].toString(), QStringLiteral("银卡"));
    EXPECT_TRUE(PointsAccrual::referralReward(QStringLiteral("2002")));
    EXPECT_EQ(row("2002")[QStringLiteral("会员积分")].toInt(), 1010);
    EXPECT_EQ(row("2002")[QStringLiteral("会员卡等级")].toString(), QStringLiteral("普通会员"));
    // An unknown card and a null one give false instead of an error.
    EXPECT_FALSE(PointsAccrual::referralReward(QStringLiteral("9999")));
    EXPECT_FALSE(PointsAccrual::referralReward(QString()));
}
