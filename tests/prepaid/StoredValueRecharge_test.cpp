/*
 * Covers a stored-value recharge from opening the dialog to the booked rows. open() finds the
 * member or a refusal, proposedBonus() and amounts() deal with the figures, and book() writes the
 * balance, points, level and journal entry. The first two tests need no database; the others build
 * a fresh TestDb, because book() and open() read the member from the tables and not from values
 * passed in. What runs through them is that the stored row decides, and that a booking which is
 * refused or fails changes nothing.
 */
#include <gtest/gtest.h>

#include "PrepaidData.h"
#include "data/DbError.h"
#include "prepaid/StoredValueRecharge.h"

using prepaid::RechargeMode;
using prepaid::StoredValueRecharge;

namespace {

// A fixed time, so that the journal's 交费日期 can be compared as text.
const QDateTime kNow(QDate(2025, 3, 7), QTime(10, 15, 30));

// Mode and remark keep their defaults; tests that care about them set them on the result. The
// member 1001 must exist before the request is booked.
StoredValueRecharge::Request request(double paid, double bonus) {
    StoredValueRecharge::Request r;
    r.card = QStringLiteral("1001");
    r.amounts = {paid, bonus};
    r.method = QStringLiteral("现金");
    r.operatorName = QStringLiteral("小王");
    r.now = kNow;
    return r;
}

}  // namespace

TEST(StoredValueRecharge, ProposedBonus) {
    struct Case {
        double paid, multiplier, bonus;
    };
    // The bonus is paid x (multiplier - 1), rounded to cents: 333.33 x 0.15 = 49.9995 becomes 50.
    // A multiplier of 0.9 gives a negative bonus, whereas 0 or less counts as no offer and gives
    // 0.
    for (const Case& c : {Case{1000, 1.1, 100}, Case{333.33, 1.15, 50}, Case{100, 1, 0}, Case{100, 0.9, -10}, Case{300, 0, 0},
                          Case{300, -1, 0}}) {
        const double b = StoredValueRecharge::proposedBonus(c.paid, c.multiplier);
        // Exactly the cents: 1000 x 0.1 carries binary noise that must not be booked.
        EXPECT_EQ(b, c.bonus) << c.paid << " x " << c.multiplier;
    }
}

TEST(StoredValueRecharge, TypedAmounts) {
    // An empty refusal means the amounts are accepted; the booked values are compared in that case
    // alone, and the field in the other.
    struct Case {
        const char* paid;
        const char* bonus;
        const char* refusal;
        int field;
        double bookedPaid, bookedBonus;
    };
    // Besides the form of each text, the sum of both counts. 100 and -10 credit 90 and pass; 100
    // and -100 credit 0 and are refused as Credited; 100 and -200 credit -100, which is blamed on
    // the bonus. Nothing paid is fine as long as there is a bonus, and an empty payment reads as
    // 0.
    const Case cases[] = {
        {"1000", "100.00", "", -1, 1000, 100},
        {"0", "50", "", -1, 0, 50},
        {"", "50", "", -1, 0, 50},
        {"100", "-10", "", -1, 100, -10},
        {"12.345", "0", "交费金额最多只能有两位小数！", StoredValueRecharge::Paid, 0, 0},
        {"100000000", "0", "交费金额不能超过99999999.99！", StoredValueRecharge::Paid, 0, 0},
        {"0", "0.00", "续费金额不能是零！", StoredValueRecharge::Credited, 0, 0},
        {"100", "-100", "续费金额不能是零！", StoredValueRecharge::Credited, 0, 0},
        {"-5", "0", "交费金额不能是负数！", StoredValueRecharge::Paid, 0, 0},
        {"100", "-200", "实际存入不能是负数！", StoredValueRecharge::Bonus, 0, 0},
        {"1.2.3", "0", "交费金额不是有效的金额！", StoredValueRecharge::Paid, 0, 0},
        {"100", ".", "赠送金额不是有效的金额！", StoredValueRecharge::Bonus, 0, 0},
    };
    for (const Case& c : cases) {
        const auto r = StoredValueRecharge::amounts(QString::fromUtf8(c.paid), QString::fromUtf8(c.bonus));
        SCOPED_TRACE(std::string(c.paid) + " / " + c.bonus);
        if (*c.refusal) {
            // An assertion, since std::get on the wrong alternative would throw and hide which
            // case failed.
            ASSERT_TRUE(std::holds_alternative<common::Refusal>(r));
            EXPECT_EQ(std::get<common::Refusal>(r).text, QString::fromUtf8(c.refusal));
            EXPECT_EQ(std::get<common::Refusal>(r).field, c.field);
        } else {
            ASSERT_TRUE(std::holds_alternative<StoredValueRecharge::Amounts>(r));
            EXPECT_DOUBLE_EQ(std::get<StoredValueRecharge::Amounts>(r).paid, c.bookedPaid);
            EXPECT_DOUBLE_EQ(std::get<StoredValueRecharge::Amounts>(r).bonus, c.bookedBonus);
        }
    }
}

// Points and level by the points settings and the member's automatic flag.
TEST(StoredValueRecharge, PointsAndLevel) {
    struct Case {
        bool enabled;
        int rule;
        double base;
        bool automatic;
        double credited;
        qint64 points;  // after, from 5
        const char* level;
    };
    // Points are the whole part of credited / base, added to the 5 already there: 99.99 / 10 gives
    // 9, so 14, and 1100 / 10 gives 110, so 115. With base 0, 99.99 gives 99, so 104. Without the
    // automatic flag the points still rise but the level stays.
    const Case cases[] = {
        {true, 0, 10, true, 99.99, 14, "普通会员"},
        {true, 0, 0, true, 99.99, 104, "金卡"},  // a base of 0 is one point a yuan
        {true, 0, 10, true, 1100, 115, "金卡"},
        {true, 0, 10, false, 1100, 115, "普通会员"},
        {true, 1, 10, true, 1100, 5, "普通会员"},  // points on consumption
        {false, 0, 10, true, 1100, 5, "普通会员"},
    };
    for (const Case& c : cases) {
        // A new database for each case, because a booking changes the points and level the next
        // case starts from.
        support::TestDb db;
        // With the 100 and 999 given here, 14 points fall outside 金卡 while 104 and 115 fall
        // inside.
        salesdata::level(db, QStringLiteral("金卡"), 1, 1, 100, 999);
        salesdata::member(db, QStringLiteral("1001"), QStringLiteral("普通会员"), 200, 0, 5, 0, QStringLiteral("不优惠"),
                          c.automatic);
        salesdata::pointsSettings(db, c.enabled, c.base, 0, c.rule, false);
        const auto b = StoredValueRecharge::book(request(c.credited, 0));
        SCOPED_TRACE(c.credited);
        EXPECT_EQ(b.points, c.points);
        const auto m = db.rows(QStringLiteral("select * from [会员信息] where [会员卡号]='1001'")).value(0);
        EXPECT_EQ(m[QStringLiteral("会员积分")].toLongLong(), c.points);
        EXPECT_EQ(m[QStringLiteral("会员卡等级")].toString(), QString::fromUtf8(c.level));
        // newLevel is filled just when the booking moved the member to another level, so a caller
        // can tell a promotion from a plain recharge.
        EXPECT_EQ(b.newLevel.has_value(), QString::fromUtf8(c.level) == QStringLiteral("金卡"));
        // The journal keeps the level the member paid at.
        EXPECT_EQ(db.scalar(QStringLiteral("select [会员卡等级] from [会员充值]")).toString(), QStringLiteral("普通会员"));
    }
}

TEST(StoredValueRecharge, BooksFromTheRowAsItStands) {
    support::TestDb db;
    salesdata::member(db, QStringLiteral("1001"), QStringLiteral("普通会员"), 500.10, 0, 0);
    salesdata::pointsSettings(db, false, 10, 0, 0, false);
    // A settlement took 60.20 after the dialog showed 500.10.
    db.exec(QStringLiteral("update [会员信息] set [卡内余额]=439.90 where [会员卡号]='1001'"));
    auto r = request(1000, 100);
    r.remark = QStringLiteral(" 生日活动 ");
    const auto b = StoredValueRecharge::book(r);
    // 439.90 + 1000 + 100 = 1539.90. Working from the 500.10 seen earlier would give 1600.10 and
    // undo the settlement.
    EXPECT_DOUBLE_EQ(b.balance, 1539.90);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select [卡内余额] from [会员信息] where [会员卡号]='1001'")).toDouble(),
                     1539.90);
    const auto rows = db.rows(QStringLiteral("select * from [会员充值]"));
    ASSERT_EQ(rows.size(), 1);
    // 交费金额 is the money paid and 实际到账 adds the bonus, 1000 + 100. The remark is stored without its
    // outer blanks. Values are compared as strings, so it doesn't matter whether the database
    // hands back an integer or a real.
    const QVariantMap expected{{QStringLiteral("会员卡号"), QStringLiteral("1001")},
                               {QStringLiteral("会员姓名"), QStringLiteral("张丽")},
                               {QStringLiteral("会员卡等级"), QStringLiteral("普通会员")},
                               {QStringLiteral("交费日期"), QStringLiteral("2025-03-07 10:15:30")},
                               {QStringLiteral("付款方式"), QStringLiteral("现金")},
                               {QStringLiteral("交费金额"), 1000.0},
                               {QStringLiteral("实际到账"), 1100.0},
                               {QStringLiteral("操作员"), QStringLiteral("小王")},
                               {QStringLiteral("备注"), QStringLiteral("生日活动")},
                               {QStringLiteral("充值类型"), QStringLiteral("储值充值")}};
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(rows[0][it.key()].toString(), it.value().toString()) << it.key().toStdString();
}

TEST(StoredValueRecharge, RefusedAndFailedBookingsLeaveEverything) {
    support::TestDb db;
    salesdata::member(db, QStringLiteral("1001"), QStringLiteral("普通会员"), 200, 0, 5);
    salesdata::pointsSettings(db, true, 10, 0, 0, false);
    // Lost after the dialog opened: the row decides.
    db.exec(QStringLiteral("update [会员信息] set [当前状态]='不可用' where [会员卡号]='1001'"));
    // The mode changes the wording but not the decision: 续费 from the member list, 充值 at the
    // checkout.
    for (RechargeMode mode : {RechargeMode::MemberList, RechargeMode::Checkout}) {
        auto r = request(100, 0);
        r.mode = mode;
        try {
            StoredValueRecharge::book(r);
            // Reached only if book() returns; without it a booking that went through would pass
            // unnoticed.
            ADD_FAILURE() << "booked a lost card";
        } catch (const common::Refused& e) {
            EXPECT_EQ(e.text(), mode == RechargeMode::Checkout ? QStringLiteral("该会员卡的状态是不可用，不能充值！")
                                                               : QStringLiteral("该会员卡的状态是不可用，不能续费！"));
        }
    }
    // The card is made usable again so that the next failure can come from the trigger alone.
    db.exec(QStringLiteral("update [会员信息] set [当前状态]='可用' where [会员卡号]='1001'"));
    prepaiddata::failOn(db, QStringLiteral("before insert on [会员充值]"));
    EXPECT_THROW(StoredValueRecharge::book(request(100, 0)), data::DbError);
    const auto m = db.rows(QStringLiteral("select [卡内余额],[会员积分] from [会员信息] where [会员卡号]='1001'")).value(0);
    // A completed booking would have left 300 and 15 points. The old 200 and 5 show that the
    // member's row and the journal stand or fall together.
    EXPECT_DOUBLE_EQ(m[QStringLiteral("卡内余额")].toDouble(), 200);
    EXPECT_EQ(m[QStringLiteral("会员积分")].toInt(), 5);
    EXPECT_EQ(db.count(QStringLiteral("会员充值")), 0);
}

TEST(StoredValueRecharge, Opening) {
    support::TestDb db;
    // A member refers to a discount method by name. open() follows that name to the description
    // and the multiplier.
    prepaiddata::depositMethod(db, QStringLiteral("存一千送一百"), 1.1, QStringLiteral("实际款=所付存款*1.1"));
    salesdata::member(db, QStringLiteral("1001"), QStringLiteral("普通会员"), 200, 0, 0, 0, QStringLiteral("存一千送一百"));
    salesdata::member(db, QStringLiteral("1002"), QStringLiteral("普通会员"), 0, 0, 0, 0, QStringLiteral("已删除的方式"));
    salesdata::member(db, QStringLiteral("1003"), QStringLiteral("普通会员"), 0, 0, 0, 0, QStringLiteral("不优惠"), false,
                      QStringLiteral("不可用"));
    const auto o = StoredValueRecharge::open(QStringLiteral("1001"), RechargeMode::MemberList);
    ASSERT_TRUE(o.member);
    EXPECT_EQ(o.member->discountDescription, QStringLiteral("实际款=所付存款*1.1"));
    EXPECT_DOUBLE_EQ(o.member->multiplier, 1.1);
    EXPECT_DOUBLE_EQ(o.member->balance, 200);
    struct Case {
        const char* card;
        RechargeMode mode;
        const char* refusal;
    };
    // There are three outcomes: a member, a refusal with a text, or neither. Neither is what a
    // card that doesn't exist (9999) and a member whose method is gone (1002) give, so a caller
    // must not take a missing refusal for success. For 0000 the text says 续费 even at the checkout.
    for (const Case& c : {Case{"0000", RechargeMode::Checkout, "0000为系统默认的会员，不能续费！"},
                          Case{"1003", RechargeMode::MemberList, "该会员卡的状态是不可用，不能续费！"},
                          Case{"1003", RechargeMode::Checkout, "该会员卡的状态是不可用，不能充值！"},
                          Case{"1002", RechargeMode::MemberList, ""}, Case{"9999", RechargeMode::MemberList, ""}}) {
        const auto r = StoredValueRecharge::open(QString::fromUtf8(c.card), c.mode);
        EXPECT_FALSE(r.member) << c.card;
        EXPECT_EQ(r.refusal ? r.refusal->text : QString(), QString::fromUtf8(c.refusal)) << c.card;
    }
}
