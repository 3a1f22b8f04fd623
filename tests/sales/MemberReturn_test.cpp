/*
 * Books returns of goods through MemberReturn::commit and checks that they are stored as a
 * consumption with negative quantities and amounts, while stock rises and spending and points
 * fall. In each test line puts goods on the shared TicketLines, ticket builds the header with
 * amount, method and refund way, and commit brings the two together under an operator and a time.
 * One test books a sale through Checkout first to show that the return cancels it, cash back
 * included. The last test covers the refusals and a database failure, comparing dumps of all
 * tables.
 */
#include <gtest/gtest.h>

#include "SalesData.h"
#include "data/DbError.h"
#include "sales/Checkout.h"
#include "sales/ConsumptionDeletion.h"
#include "sales/MemberReturn.h"
#include "sales/SalesBill.h"
#include "sales/TicketLines.h"
#include "support/Fakes.h"

using namespace sales;

namespace {

// Passed to commit explicitly. Its date forms the first eight digits of the consumption number,
// and the stored 消费日期 keeps its seconds.
const QDateTime kNow(QDate(2025, 3, 7), QTime(16, 20, 5));

class MemberReturnTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The threshold of 5000 lies far above every amount returned here, so points would not be
        // taken back at all if returns had to reach it.
        salesdata::pointsSettings(db, true, 10, 5000, 1, false);
        salesdata::goods(db, QStringLiteral("0001"), QStringLiteral("面霜"), 50, QStringLiteral("护肤品"), 10);
        salesdata::goods(db, QStringLiteral("0002"), QStringLiteral("洗车"), 95, QStringLiteral("服务类"), 0);
        db.exec(
            QStringLiteral("insert into [优惠方式] ([编号],[优惠名称],[优惠种类],[累计消费],[转换现金],[优惠编号]) "
                           "values ('02','消费返现','消费金额转现金',500,20,2)"));
    }
    // Adds to whatever is already on the ticket and never clears it, so a test that books several
    // returns of its own has to call TicketLines::clear between them.
    void line(const QString& number, double rate, double quantity) {
        const auto g = Goods::byNumber(number);
        TicketLines::append(g->number, g->name, g->price, rate, quantity, LineAmounts::atRate(g->price, rate, quantity));
    }
    // The amount is the caller's and is not summed from the lines, which lets the refusal test try
    // 0 or -5 with a normal line on the ticket.
    ReturnTicket ticket(const QString& card, double amount, RefundWay way, const QString& method = QStringLiteral("不优惠")) {
        ReturnTicket t;
        t.card = card;
        t.memberName = QStringLiteral("张丽");
        t.discountMethod = method;
        t.level = QStringLiteral("普通会员");
        t.amount = amount;
        t.pointsBase = 10;
        // The blanks at both ends are deliberate: the stored remark is expected without them.
        t.remark = QStringLiteral(" 质量问题 ");
        t.way = way;
        return t;
    }
    QVariantMap member(const QString& card) {
        return db.rows(QStringLiteral("select * from [会员信息] where [会员卡号]=:k"), {{"k", card}}).value(0);
    }

    support::TestDb db;
    support::FakeClock clock{kNow};
};

TEST_F(MemberReturnTest, NegativeRowsStockBalanceAndSpending) {
    for (const RefundWay way : {RefundWay::StoredValue, RefundWay::Cash}) {
        // A return leaves its rows and the raised stock behind, so each pass has to reset them.
        // Emptying 会员消费 also makes the numbering start again at 001.
        db.exec(QStringLiteral("delete from [会员信息] where [会员卡号]='1001'"));
        db.exec(QStringLiteral("delete from [会员消费]"));
        db.exec(QStringLiteral("delete from [消费商品]"));
        db.exec(QStringLiteral("update [商品信息] set [数量]=10"));
        salesdata::member(db, QStringLiteral("1001"), QStringLiteral("普通会员"), 100, 500, 30);
        TicketLines::clear();
        line(QStringLiteral("0001"), 0.9, 2);
        // Two at 50 and rate 0.9 make a list total of 100 and 90 to hand back.
        const Returned r = MemberReturn::commit(ticket(QStringLiteral("1001"), 90, way), QStringLiteral("小王"), kNow);
        const bool toCard = way == RefundWay::StoredValue;
        EXPECT_EQ(r.number, QStringLiteral("20250307001"));

        const QVariantMap g = db.rows(QStringLiteral("select * from [消费商品]")).value(0);
        EXPECT_EQ(g[QStringLiteral("消费编号")].toString(), QStringLiteral("20250307001"));
        EXPECT_EQ(g[QStringLiteral("消费日期")].toString(), QStringLiteral("2025-03-07 16:20:05"));
        // The sign sits on quantity and amounts only; unit price and rate stay positive, so -2 x
        // 50 = -100 and -100 x 0.9 = -90 still agree within the row.
        EXPECT_DOUBLE_EQ(g[QStringLiteral("单价")].toDouble(), 50);
        EXPECT_DOUBLE_EQ(g[QStringLiteral("数量")].toDouble(), -2);
        EXPECT_DOUBLE_EQ(g[QStringLiteral("合计金额")].toDouble(), -100);
        EXPECT_DOUBLE_EQ(g[QStringLiteral("折扣率")].toDouble(), 0.9);
        EXPECT_DOUBLE_EQ(g[QStringLiteral("折后金额")].toDouble(), -90);
        EXPECT_EQ(g[QStringLiteral("操作员")].toString(), QStringLiteral("小王"));
        EXPECT_EQ(g[QStringLiteral("所属类别")].toString(), QStringLiteral("护肤品"));

        const QVariantMap c = db.rows(QStringLiteral("select * from [会员消费]")).value(0);
        EXPECT_DOUBLE_EQ(c[QStringLiteral("消费金额")].toDouble(), -90);
        EXPECT_EQ(c[QStringLiteral("所得积分")].toInt(), -9);  // 90 at 10 a point, whatever the threshold
        EXPECT_EQ(c[QStringLiteral("消费备注")].toString(), QStringLiteral("质量问题"));
        EXPECT_EQ(c[QStringLiteral("结帐状态")].toString(), QStringLiteral("已结帐"));
        EXPECT_EQ(c[QStringLiteral("付款方式")].toString(), toCard ? QStringLiteral("储值卡") : QStringLiteral("现金"));
        // The whole amount goes into the column of the chosen refund way, and the other one stays
        // 0.
        EXPECT_DOUBLE_EQ(c[QStringLiteral("储值卡")].toDouble(), toCard ? -90 : 0);
        EXPECT_DOUBLE_EQ(c[QStringLiteral("现金")].toDouble(), toCard ? 0 : -90);

        const QVariantMap m = member(QStringLiteral("1001"));
        // Only a refund to the card moves the balance, 100 + 90 = 190. Spending 500 - 90 = 410,
        // points 30 - 9 = 21 and stock 10 + 2 = 12 are the same for both ways.
        EXPECT_DOUBLE_EQ(m[QStringLiteral("卡内余额")].toDouble(), toCard ? 190 : 100);
        EXPECT_DOUBLE_EQ(m[QStringLiteral("累计消费")].toDouble(), 410);
        EXPECT_EQ(m[QStringLiteral("会员积分")].toInt(), 21);
        EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select [数量] from [商品信息] where [商品编号]='0001'")).toDouble(), 12);

        // "打印小票" on the stored row: negative quantity and amounts.
        const SalesBill bill = billForConsumption(r.number, QStringLiteral("张丽"), QStringLiteral("1001"));
        EXPECT_EQ(bill.paymentLine,
                  toCard ? QStringLiteral("付款金额：￥-90.00(储值卡)") : QStringLiteral("付款金额：￥-90.00(现金)"));
        // An assert, because the next lines index the first element and must not run on an empty
        // list.
        ASSERT_EQ(bill.lines.size(), 1);
        EXPECT_DOUBLE_EQ(bill.lines[0].quantity, -2);
        EXPECT_DOUBLE_EQ(bill.lines[0].amount, -90);
        EXPECT_DOUBLE_EQ(bill.totalAmount, -90);
    }
}

// One item on two lines comes back by both lines' quantities; a service keeps
// no stock either way.
TEST_F(MemberReturnTest, AnItemOnTwoLinesComesBackByBoth) {
    salesdata::member(db, QStringLiteral("1001"), QStringLiteral("普通会员"), 0, 500, 30);
    line(QStringLiteral("0001"), 1, 2);
    line(QStringLiteral("0002"), 1, 1);
    line(QStringLiteral("0001"), 0.5, 1.5);
    // 232.5 is the sum of the discounted lines: 100 + 95 + 50 x 0.5 x 1.5 = 37.5.
    MemberReturn::commit(ticket(QStringLiteral("1001"), 232.5, RefundWay::Cash), QStringLiteral("小王"), kNow);
    // 10 + 2 + 1.5 = 13.5. Updating the stock from just one of the two lines would give 12 or
    // 11.5.
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select [数量] from [商品信息] where [商品编号]='0001'")).toDouble(), 13.5);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select [数量] from [商品信息] where [商品编号]='0002'")).toDouble(), 0);
    // The two lines of 0001 are stored separately and in ticket order. 合计金额 is the total before
    // the rate, 75 on the last line, and 折后金额 the one after it, 37.5.
    EXPECT_EQ(db.rows(QStringLiteral("select [商品编号],[数量],[合计金额],[折后金额] from [消费商品] order by [标记编号]")),
              (QList<QVariantMap>{
                  {{"商品编号", "0001"}, {"数量", -2.0}, {"合计金额", -100.0}, {"折后金额", -100.0}},
                  {{"商品编号", "0002"}, {"数量", -1.0}, {"合计金额", -95.0}, {"折后金额", -95.0}},
                  {{"商品编号", "0001"}, {"数量", -1.5}, {"合计金额", -75.0}, {"折后金额", -37.5}},
              }));
}

TEST_F(MemberReturnTest, PointsTakenBack) {
    salesdata::member(db, QStringLiteral("1001"), QStringLiteral("普通会员"), 0, 500, 3);
    // Makes 0001 an item with its own points, which takes its 50 out of the part counted by
    // amount.
    db.exec(QStringLiteral("insert into [积分商品] ([商品编号],[商品名称],[所得积分]) values ('0001','面霜',4)"));
    line(QStringLiteral("0002"), 1, 1);  // 95 by amount at base 10: 9 points, more than the member holds
    line(QStringLiteral("0001"), 1, 1);  // special goods: 4 per unit
    const Returned r = MemberReturn::commit(ticket(QStringLiteral("1001"), 145, RefundWay::Cash), QStringLiteral("小王"),
                                            kNow);
    // 95 / 10 gives 9 whole points and the special item adds 4. Counting the full 145 by amount
    // would give 14 + 4 = 18.
    EXPECT_EQ(r.pointsTaken, 13);
    // 3 - 13 = -10: the points are not stopped at zero.
    EXPECT_EQ(member(QStringLiteral("1001"))[QStringLiteral("会员积分")].toInt(), -10);
    const auto lines = db.rows(QStringLiteral("select [所得积分] from [消费商品] order by [标记编号]"));
    // Points by amount belong to the consumption as a whole, so this line stores 0; only special
    // goods carry points on their line.
    EXPECT_EQ(lines.value(0).value(QStringLiteral("所得积分")).toInt(), 0);
    EXPECT_EQ(lines.value(1).value(QStringLiteral("所得积分")).toInt(), -4);
    // The walk-in card never had points to give back.
    TicketLines::clear();
    line(QStringLiteral("0002"), 1, 1);
    EXPECT_EQ(
        MemberReturn::commit(ticket(QStringLiteral("0000"), 95, RefundWay::Cash), QStringLiteral("小王"), kNow).pointsTaken,
        0);
}

TEST_F(MemberReturnTest, CashBackTakenBackSoASaleAndItsReturnLeaveTheCardAsItWas) {
    salesdata::member(db, QStringLiteral("1001"), QStringLiteral("普通会员"), 200, 900, 0, 0, QStringLiteral("消费返现"));
    line(QStringLiteral("0001"), 1, 4);
    NewTicket sale;
    sale.card = QStringLiteral("1001");
    sale.memberName = QStringLiteral("张丽");
    sale.discountMethod = QStringLiteral("消费返现");
    sale.date = kNow.date();
    sale.amount = 200;
    sale.pointsBase = 10;
    sale.payment = Payment::single(QStringLiteral("储值卡"), 200);
    Checkout::commitNew(sale, QStringLiteral("小王"), kNow);
    // The sale lifts spending from 900 to 1100, past the step at 1000, so 20 comes back: 200 - 200
    // + 20 = 20.
    EXPECT_DOUBLE_EQ(member(QStringLiteral("1001"))[QStringLiteral("卡内余额")].toDouble(), 20);

    const Returned r = MemberReturn::commit(
        ticket(QStringLiteral("1001"), 200, RefundWay::StoredValue, QStringLiteral("消费返现")), QStringLiteral("小王"), kNow);
    // Going from 1100 down to 900 crosses the step at 1000 again, so the card gets 200 and gives
    // up 20, ending at 200.
    EXPECT_DOUBLE_EQ(r.cashBackTaken, 20);
    // Returns share the day's numbering with sales; the sale above took 001.
    EXPECT_EQ(r.number, QStringLiteral("20250307002"));
    EXPECT_DOUBLE_EQ(member(QStringLiteral("1001"))[QStringLiteral("卡内余额")].toDouble(), 200);
    EXPECT_DOUBLE_EQ(member(QStringLiteral("1001"))[QStringLiteral("累计消费")].toDouble(), 900);
}

TEST_F(MemberReturnTest, RefusedBeforeAnythingIsWritten) {
    salesdata::member(db, QStringLiteral("1001"), QStringLiteral("普通会员"), 10, 1200, 0, 0, QStringLiteral("消费返现"));
    salesdata::member(db, QStringLiteral("1002"), QStringLiteral("普通会员"), 10, 100, 0, 0, QStringLiteral("不优惠"), false,
                      QStringLiteral("不可用"));
    line(QStringLiteral("0001"), 1, 1);
    struct Case {
        const char* card;
        double amount;
        double base;
        RefundWay way;
        const char* text;
    };
    // The fields of each case are otherwise acceptable, so the expected text shows which check
    // refused it.
    const Case cases[] = {
        {"1002", 50, 10, RefundWay::Cash, "该会员卡不可用，不能退货！"},
        {"1001", 0, 10, RefundWay::Cash, "退货金额必须大于零！"},
        {"1001", -5, 10, RefundWay::StoredValue, "退货金额必须大于零！"},
        {"1001", 50, 0, RefundWay::Cash, "积分基数不能是零！"},
        // 1200 less 400 crosses a step: 20 back from a card holding 10.
        {"1001", 400, 10, RefundWay::Cash, "卡内余额不足，不能退货！"},
    };
    const std::string before = db.dumpAll();
    for (const Case& c : cases) {
        ReturnTicket t = ticket(QString::fromLatin1(c.card), c.amount, c.way, QStringLiteral("消费返现"));
        t.pointsBase = c.base;
        try {
            MemberReturn::commit(t, QStringLiteral("小王"), kNow);
            ADD_FAILURE() << "booked: " << c.text;
        } catch (const common::Refused& r) {
            EXPECT_EQ(r.text(), QString::fromUtf8(c.text));
        }
        // Checked after every case, so one that wrote something is caught at once and cannot
        // disturb those after it.
        EXPECT_EQ(db.dumpAll(), before) << c.text;
    }
    // The thousandth consumption of the day.
    db.exec(QStringLiteral("insert into [会员消费] ([消费编号],[消费日期]) values ('20250307999','2025-03-07 09:00:00')"));
    // There is a single row in the table, so it is the number ending in 999 that exhausts the day,
    // not a count of rows.
    try {
        MemberReturn::commit(ticket(QStringLiteral("1001"), 50, RefundWay::Cash), QStringLiteral("小王"), kNow);
        ADD_FAILURE() << "booked a thousandth consumption";
    } catch (const common::Refused& r) {
        EXPECT_EQ(r.text(), QStringLiteral("该日期的消费单已满999笔，不能再增加消费！"));
    }
    // With the 999 row gone the next return gets a number again and runs on as far as the trigger.
    db.exec(QStringLiteral("delete from [会员消费]"));

    // A failure at the last statement leaves every table as it was.
    db.exec(QStringLiteral("create trigger fail before update on [会员信息] begin select raise(abort, '磁盘已满'); end"));
    // Taken after the setup statements, so it holds exactly the state that the failed commit must
    // leave.
    const std::string again = db.dumpAll();
    EXPECT_THROW(
        MemberReturn::commit(ticket(QStringLiteral("1001"), 50, RefundWay::StoredValue), QStringLiteral("小王"), kNow),
        data::DbError);
    EXPECT_EQ(db.dumpAll(), again);
}

}  // namespace
