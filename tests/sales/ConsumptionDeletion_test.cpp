/*
 * Books sales through Checkout, deletes them with ConsumptionDeletion::remove, and checks that the
 * member's balance, spending, points and uses, the stock and the dependent rows are back where
 * they began. The helper sell puts goods on the shared TicketLines and books them, member, stock
 * and uses read the tables back, and the count consumption alone is inserted by hand. The calls
 * under test take no database argument, so the fixture's db has to exist before any of them runs.
 * The last test compares whole database dumps to show that a refused or failed deletion changes
 * nothing.
 */
#include <gtest/gtest.h>

#include "SalesData.h"
#include "data/DbError.h"
#include "sales/Checkout.h"
#include "sales/ConsumptionDeletion.h"
#include "sales/TicketLines.h"
#include "common/Session.h"
#include "support/Fakes.h"

using namespace sales;

namespace {

const QDate kToday(2025, 3, 7);

// GoogleTest builds a new fixture object, and with it a new TestDb, for each TEST_F, so the rows
// of one test do not reach the next.
class ConsumptionDeletionTest : public ::testing::Test {
protected:
    void SetUp() override {
        common::setCurrentOperator(QStringLiteral("小王"));
        // Points are on at one per 10 spent with a threshold of 0, so even a small sale earns some
        // and its deletion has points to take back.
        salesdata::pointsSettings(db, true, 10, 0, 1, false);
        salesdata::goods(db, QStringLiteral("0001"), QStringLiteral("面膜"), 50, QStringLiteral("护肤品"), 10);
        salesdata::goods(db, QStringLiteral("0002"), QStringLiteral("洗车"), 30, QStringLiteral("服务类"), 0);
        salesdata::goods(db, QStringLiteral("0003"), QStringLiteral("打蜡"), 40, QStringLiteral("服务类"), 0);
        db.exec(
            QStringLiteral("insert into [优惠方式] ([编号],[优惠名称],[优惠种类],[累计消费],[转换现金],[优惠编号]) "
                           "values ('02','消费返现','消费金额转现金',500,20,2)"));
    }
    // One sale of the lines (goods number, quantity) at full price.
    QString sell(const QString& card, std::initializer_list<std::pair<const char*, double>> lines, const Payment& p,
                 const QString& method = QStringLiteral("不优惠"), bool held = false) {
        // The goods are not part of NewTicket but reach the checkout through TicketLines, so lines
        // left by an earlier call would be mixed into this sale.
        TicketLines::clear();
        double amount = 0;
        for (const auto& [number, quantity] : lines) {
            // The result is dereferenced at once, so the number has to be one of the goods that
            // SetUp inserts.
            const auto g = Goods::byNumber(QString::fromLatin1(number));
            const LineAmounts a = LineAmounts::atRate(g->price, 1, quantity);
            TicketLines::append(g->number, g->name, g->price, 1, quantity, a);
            amount += a.total;
        }
        NewTicket t;
        t.card = card;
        t.memberName = QStringLiteral("张丽");
        t.discountMethod = method;
        t.level = QStringLiteral("普通会员");
        t.date = kToday;
        // The sum of the line totals at rate 1: four of 0001 at 50 give 200. The caller's payment
        // has to be made out for the same figure.
        t.amount = amount;
        t.pointsBase = 10;
        t.payment = p;
        // A held sale carries a HeldBill next to the payment; the caller passes an empty Payment
        // for it, since nothing has been paid yet.
        if (held) t.held = HeldBill{QStringLiteral("张丽"), {}, {}, {}};
        return Checkout::commitNew(t, QStringLiteral("小王"), common::clock().now()).number;
    }
    QVariantMap member(const QString& card) {
        // value(0) yields an empty map when the card has no row, so a missing member reads as
        // zeros instead of crashing the test.
        return db.rows(QStringLiteral("select * from [会员信息] where [会员卡号]=:k"), {{"k", card}}).value(0);
    }
    double stock(const QString& number) {
        return db.scalar(QStringLiteral("select [数量] from [商品信息] where [商品编号]=:b"), {{"b", number}}).toDouble();
    }
    qint64 uses(const QString& service) {
        // Looks at card 1001 only. A service without a row reads as 0.
        return db
            .scalar(QStringLiteral("select [可用次数] from [会员计次充值] where [会员卡号]='1001' and [服务编号]=:f"),
                    {{"f", service}})
            .toLongLong();
    }

    support::TestDb db;
    support::FakeClock clock{QDateTime(kToday, QTime(10, 15, 30))};
};

TEST_F(ConsumptionDeletionTest, StoredValueSaleDeletedToTheCardOrInCash) {
    for (const RefundWay way : {RefundWay::StoredValue, RefundWay::Cash}) {
        // Only the member is replaced between the two passes. The stock is not reset: the second
        // pass finds 8 after its sale only because the first deletion brought it back to 10.
        db.exec(QStringLiteral("delete from [会员信息]"));
        salesdata::member(db, QStringLiteral("1001"), QStringLiteral("普通会员"), 300, 400, 15);
        const QString number = sell(QStringLiteral("1001"), {{"0001", 2}}, Payment::single(QStringLiteral("储值卡"), 100));
        // A commission row tied to the sale by its number, so that the check of 员工提成 below has
        // something to find if the deletion misses that table.
        db.exec(QStringLiteral("insert into [员工提成] ([员工姓名],[消费编号],[会员卡号]) values ('王芳',:x,'1001')"),
                {{"x", number}});
        // The asserts stop the test if the sale was not booked as assumed: 100 at 10 a point makes
        // 15 + 10 = 25, and 10 - 2 leaves 8 in stock.
        ASSERT_EQ(member(QStringLiteral("1001"))[QStringLiteral("会员积分")].toInt(), 25);  // 10 points earned
        ASSERT_DOUBLE_EQ(stock(QStringLiteral("0001")), 8);

        const Reversed r = ConsumptionDeletion::remove(number, way);
        const QVariantMap m = member(QStringLiteral("1001"));
        // The sale took the card from 300 to 200. A refund to the card adds the 100 again; a
        // refund in cash leaves the card at 200, while spending, points and stock go back either
        // way.
        const double balance = way == RefundWay::StoredValue ? 300 : 200;
        EXPECT_DOUBLE_EQ(m[QStringLiteral("卡内余额")].toDouble(), balance);
        EXPECT_DOUBLE_EQ(r.balance, balance);
        EXPECT_DOUBLE_EQ(m[QStringLiteral("累计消费")].toDouble(), 400);
        EXPECT_EQ(m[QStringLiteral("会员积分")].toInt(), 15);
        EXPECT_EQ(r.points, 15);
        EXPECT_DOUBLE_EQ(stock(QStringLiteral("0001")), 10);
        for (const char* table : {"会员消费", "消费商品", "员工提成"})
            EXPECT_EQ(db.count(QString::fromUtf8(table)), 0) << table;
    }
}

TEST_F(ConsumptionDeletionTest, CountUsesComeBackOnlyForACountConsumption) {
    // A count consumption as booked: 打蜡 2 of 5 uses, 洗车 1 of 3; 8 uses before, 5 left.
    salesdata::member(db, QStringLiteral("1001"));
    db.exec(QStringLiteral("update [会员信息] set [剩余次数]=5 where [会员卡号]='1001'"));
    db.exec(
        QStringLiteral("insert into [会员计次充值] ([会员卡号],[服务编号],[服务名称],[可用次数]) values "
                       "('1001','0003','打蜡',3),('1001','0002','洗车',2)"));
    db.exec(
        QStringLiteral("insert into [会员消费] ([消费编号],[会员卡号],[消费金额],[付款方式],[结帐状态],[消费次数]) "
                       "values ('20250306001','1001',0,'计次消费','已结帐',3)"));
    db.exec(
        QStringLiteral("insert into [消费商品] ([消费编号],[会员卡号],[商品编号],[商品名称],[单价],[数量],[折扣率]) values "
                       "('20250306001','1001','0003','打蜡',0,2,1),('20250306001','1001','0002','洗车',0,1,1)"));
    // Each service regains the quantity of its own line, 3 + 2 = 5 and 2 + 1 = 3, and the member's
    // total regains all three, 5 + 3 = 8.
    EXPECT_EQ(ConsumptionDeletion::remove(QStringLiteral("20250306001"), RefundWay::Cash).remaining, 8);
    EXPECT_EQ(uses(QStringLiteral("0003")), 5);
    EXPECT_EQ(uses(QStringLiteral("0002")), 3);
    EXPECT_EQ(member(QStringLiteral("1001"))[QStringLiteral("剩余次数")].toInt(), 8);

    // A cash sale of a service the member also holds uses for spent none.
    const QString cash = sell(QStringLiteral("1001"), {{"0002", 2}}, Payment::single(QStringLiteral("现金"), 60));
    ConsumptionDeletion::remove(cash, RefundWay::Cash);
    EXPECT_EQ(uses(QStringLiteral("0002")), 3);
    EXPECT_EQ(member(QStringLiteral("1001"))[QStringLiteral("剩余次数")].toInt(), 8);
}

TEST_F(ConsumptionDeletionTest, HeldConsumptionAsksNothingAndTakesItsBill) {
    salesdata::member(db, QStringLiteral("1001"), QStringLiteral("普通会员"), 300, 400);
    const QString number = sell(QStringLiteral("1001"), {{"0001", 1}}, Payment{}, QStringLiteral("不优惠"), /*held=*/true);
    const ConsumptionRow c = ConsumptionRow::read(number);
    ASSERT_TRUE(c.held());
    EXPECT_FALSE(ConsumptionDeletion::asksRefundWay(c));
    // StoredValue is passed on purpose: the bill was never paid, so the balance must stay at 300
    // and not rise to 350.
    ConsumptionDeletion::remove(number, RefundWay::StoredValue);
    EXPECT_DOUBLE_EQ(member(QStringLiteral("1001"))[QStringLiteral("卡内余额")].toDouble(), 300);
    EXPECT_DOUBLE_EQ(member(QStringLiteral("1001"))[QStringLiteral("累计消费")].toDouble(), 400);
    EXPECT_EQ(db.count(QStringLiteral("挂帐单")), 0);
    EXPECT_EQ(db.count(QStringLiteral("会员消费")), 0);

    // The walk-in card and an amount of 0 are handed back without the question.
    const QString walkIn = sell(QStringLiteral("0000"), {{"0001", 1}}, Payment::single(QStringLiteral("现金"), 50));
    EXPECT_FALSE(ConsumptionDeletion::asksRefundWay(ConsumptionRow::read(walkIn)));
    const QString paid = sell(QStringLiteral("1001"), {{"0001", 1}}, Payment::single(QStringLiteral("现金"), 50));
    EXPECT_TRUE(ConsumptionDeletion::asksRefundWay(ConsumptionRow::read(paid)));
}

TEST_F(ConsumptionDeletionTest, CashBackTakenBackWithTheSpending) {
    struct Case {
        double F, S, K;
    };
    // Step 500, 20 per step.
    const Case cases[] = {{1200, 400, 20}, {1100, 200, 20}, {1400, 300, 0}, {1000, 1000, 40}, {300, 500, 0}};
    // The amount taken back is the number of whole steps that the subtraction crosses, times 20.
    // 1200 - 400 = 800 goes from two steps to one, so 20; 1400 - 300 = 1100 stays at two, so 0;
    // 1000 - 1000 loses both, so 40; and 300 - 500 falls below zero but had no step to lose.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(cashBackTakenBack(c.F, c.S, 500, 20), c.K) << c.F << " " << c.S;

    // A sale that paid back 20, deleted in cash: the 20 leaves the card all the same.
    salesdata::member(db, QStringLiteral("1001"), QStringLiteral("普通会员"), 200, 900, 0, 0, QStringLiteral("消费返现"));
    QString number = sell(QStringLiteral("1001"), {{"0001", 4}}, Payment::single(QStringLiteral("储值卡"), 200),
                          QStringLiteral("消费返现"));
    // Spending goes from 900 to 1100 and passes 1000, which pays 20: 200 - 200 + 20 = 20.
    EXPECT_DOUBLE_EQ(member(QStringLiteral("1001"))[QStringLiteral("卡内余额")].toDouble(), 20);
    Reversed r = ConsumptionDeletion::remove(number, RefundWay::StoredValue);
    EXPECT_DOUBLE_EQ(r.cashBackTaken, 20);
    // The refund of 200 comes in and the 20 goes out: 20 + 200 - 20 = 200.
    EXPECT_DOUBLE_EQ(member(QStringLiteral("1001"))[QStringLiteral("卡内余额")].toDouble(), 200);
    EXPECT_DOUBLE_EQ(member(QStringLiteral("1001"))[QStringLiteral("累计消费")].toDouble(), 900);

    number = sell(QStringLiteral("1001"), {{"0001", 4}}, Payment::single(QStringLiteral("现金"), 200),
                  QStringLiteral("消费返现"));
    // Paid in cash, the sale only adds the cash back, 200 + 20 = 220, and the cash deletion
    // removes just that 20.
    EXPECT_DOUBLE_EQ(member(QStringLiteral("1001"))[QStringLiteral("卡内余额")].toDouble(), 220);
    ConsumptionDeletion::remove(number, RefundWay::Cash);
    EXPECT_DOUBLE_EQ(member(QStringLiteral("1001"))[QStringLiteral("卡内余额")].toDouble(), 200);
}

TEST_F(ConsumptionDeletionTest, RefusalsAndFailureWriteNothing) {
    salesdata::member(db, QStringLiteral("1001"), QStringLiteral("普通会员"), 300, 400);
    const QString number = sell(QStringLiteral("1001"), {{"0001", 1}}, Payment::single(QStringLiteral("储值卡"), 50));
    // Lost after the page showed it: the row decides.
    db.exec(QStringLiteral("update [会员信息] set [当前状态]='不可用'"));
    // Taken after the card was made unusable, so a difference later can come only from remove.
    std::string before = db.dumpAll();
    try {
        ConsumptionDeletion::remove(number, RefundWay::StoredValue);
        ADD_FAILURE() << "deleted on a lost card";
    } catch (const common::Refused& e) {
        EXPECT_EQ(e.text(), QStringLiteral("该会员卡不可用，不能删除！"));
    }
    EXPECT_EQ(db.dumpAll(), before);

    // The card has to be usable again, or the next attempt would be refused before it reached the
    // trigger.
    db.exec(QStringLiteral("update [会员信息] set [当前状态]='可用'"));
    db.exec(QStringLiteral("create trigger fail before delete on [会员消费] begin select raise(abort, '磁盘已满'); end"));
    // A new snapshot is needed because the card's state has changed since the first one.
    before = db.dumpAll();
    EXPECT_THROW(ConsumptionDeletion::remove(number, RefundWay::StoredValue), data::DbError);
    // Whatever remove had written before the aborted delete must have been rolled back with it.
    EXPECT_EQ(db.dumpAll(), before);
}

}  // namespace
