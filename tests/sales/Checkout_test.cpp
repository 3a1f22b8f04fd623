/*
 * Exercises the till against a test database: numbering sales, pricing lines, booking a ticket,
 * earning points, paying cash back, and holding, settling or deleting a bill. A booking test seeds
 * members and goods, puts lines into the working set with TicketLines, then hands a NewTicket to
 * Checkout::commitNew and reads the tables back. The ticket carries the amount, the payment and
 * the member's texts, while the lines come from the working set, so lines have to be appended
 * before the commit. Refusals are caught as common::Refused, and a dump of the database taken
 * beforehand must match one taken afterwards.
 */
#include <gtest/gtest.h>

#include <limits>

#include "SalesData.h"
#include "data/DbError.h"
#include "data/Money.h"
#include "sales/Checkout.h"
#include "sales/TicketLines.h"
#include "support/Fakes.h"

using namespace sales;

namespace {

// The date the tickets use and the day the fake clock shows. The expected numbers such as
// 20250307001 and the expected timestamps are written out from it, so changing it means changing
// those literals too.
const QDate kToday(2025, 3, 7);

// GoogleTest builds a new fixture for each test, so rows, lines and sale numbers do not carry over
// from one test to the next. That is why the first sale for kToday can be expected to end in 001.
class CheckoutTest : public ::testing::Test {
protected:
    // Booked by 小王 at the moment the clock shows.
    static Booked commit(const NewTicket& t) { return Checkout::commitNew(t, QStringLiteral("小王"), common::clock().now()); }

    // Prices a catalogue item and appends it to the working set. The rate comes from lineRate, so
    // an item's minimum discount can lift it above the rate passed in. A failed ASSERT_TRUE
    // returns from this helper only, and the calling test then runs on without the line; lines for
    // numbers outside the catalogue have to be appended directly.
    void addLine(const QString& goodsNumber, double quantity, const Rates& rates = {}) {
        const auto g = Goods::byNumber(goodsNumber);
        ASSERT_TRUE(g.has_value());
        const double rate = lineRate(g, rates);
        TicketLines::append(g->number, g->name, g->price, rate, quantity, LineAmounts::atRate(g->price, rate, quantity));
    }
    // Builds a paid ticket with fixed texts; tests change single fields afterwards. The amount is
    // independent of the lines in the working set, just as an operator may overtype it. The remark
    // has blanks around it on purpose, so that a booked sale can show they are trimmed.
    NewTicket ticket(const QString& card, double amount, const Payment& p) {
        NewTicket t;
        t.card = card;
        t.memberName = QStringLiteral("张丽");
        t.discountMethod = QStringLiteral("不优惠");
        t.level = QStringLiteral("普通会员");
        t.date = kToday;
        t.amount = amount;
        t.pointsBase = 10;
        t.remark = QStringLiteral("  老顾客 ");
        t.payment = p;
        return t;
    }
    // If the card has no row, value(0) gives an empty map whose fields read as 0 or as empty text,
    // so a check that expects 0 does not by itself prove that the row exists.
    QVariantMap memberRow(const QString& card) {
        return db.rows(QStringLiteral("select * from [会员信息] where [会员卡号]=:k"), {{"k", card}}).value(0);
    }

    support::TestDb db;
    // Supplies the 10:15:30 that the booked timestamps are compared with. A ticket has a date but
    // no time of its own.
    support::FakeClock clock{QDateTime(kToday, QTime(10, 15, 30))};
};

// A number is the day as yyyyMMdd plus a three-digit counter, one above the highest already used
// for that day. With 041 stored for 6 March the next is 042, while 8 March, with no sales, starts
// at 001.
TEST_F(CheckoutTest, ConsumptionNumberFollowsTheDayOfTheDateBox) {
    EXPECT_EQ(ConsumptionNumber::next(kToday), QStringLiteral("20250307001"));
    db.exec(QStringLiteral("insert into [会员消费] ([消费编号],[消费日期]) values ('20250307001','2025-03-07 00:00:00')"));
    db.exec(QStringLiteral("insert into [会员消费] ([消费编号],[消费日期]) values ('20250306041','2025-03-06 23:59:59')"));
    EXPECT_EQ(ConsumptionNumber::next(kToday), QStringLiteral("20250307002"));
    EXPECT_EQ(ConsumptionNumber::next(kToday.addDays(-1)), QStringLiteral("20250306042"));
    EXPECT_EQ(ConsumptionNumber::next(kToday.addDays(1)), QStringLiteral("20250308001"));
    // This row is earlier in the day than the one numbered 041, yet it decides the result: the
    // highest number counts, not the latest time. After 999 the three digits are used up, so next
    // returns nullopt instead of a longer number.
    db.exec(QStringLiteral("insert into [会员消费] ([消费编号],[消费日期]) values ('20250306999','2025-03-06 12:00:00')"));
    EXPECT_EQ(ConsumptionNumber::next(kToday.addDays(-1)), std::nullopt);

    // The thousandth sale of a day is refused before anything is written.
    salesdata::goods(db, QStringLiteral("0001"), QStringLiteral("洗面奶"), 10);
    addLine(QStringLiteral("0001"), 1);
    NewTicket t = ticket(QStringLiteral("0000"), 10, Payment::single(QStringLiteral("现金"), 10));
    // The ticket is dated on the full day while the clock still shows the day after, so the
    // refusal depends on the ticket's date and not on the current one.
    t.date = kToday.addDays(-1);
    // Comparing whole dumps catches a write to any table the dump covers, without having to name
    // the tables a sale touches.
    const std::string before = db.dumpAll();
    try {
        commit(t);
        // Reached only if commit did not throw. ADD_FAILURE records the error and lets the test go
        // on to the dump comparison.
        ADD_FAILURE() << "booked a thousandth sale";
    } catch (const common::Refused& r) {
        // Compares the whole refusal, not just its text, so a change of icon or of the second
        // value fails here as well.
        EXPECT_EQ(r.refusal(),
                  common::refuse(QStringLiteral("该日期的消费单已满999笔，不能再增加消费！"), -1, common::MsgIcon::Warning));
    }
    EXPECT_EQ(db.dumpAll(), before);
}

// Checks the price arithmetic by itself, without booking. The rate of a line is the level's
// service or product rate, raised to the item's minimum discount where that is higher; the amounts
// are then rounded to cents.
TEST_F(CheckoutTest, LineRateAndAmounts) {
    salesdata::level(db, QStringLiteral("金卡"), 0.7, 0.8, 1000, 2000);
    salesdata::goods(db, QStringLiteral("0001"), QStringLiteral("啤酒"), 10, QStringLiteral("饮品"), 5, 0.9);
    // Here the minimum discount of 0.5 lies below the product rate of 0.8, so it has no effect.
    // The item before it, with 0.9, is the opposite case.
    salesdata::goods(db, QStringLiteral("0002"), QStringLiteral("面霜"), 10, QStringLiteral("护肤品"), 5, 0.5);
    salesdata::goods(db, QStringLiteral("0003"), QStringLiteral("洗车"), 10, QStringLiteral("服务类"), 0, 0);
    const Rates gold = Rates::forLevel(QStringLiteral("金卡"));
    EXPECT_DOUBLE_EQ(gold.service, 0.7);
    EXPECT_DOUBLE_EQ(gold.product, 0.8);
    EXPECT_DOUBLE_EQ(lineRate(QStringLiteral("0001"), gold), 0.9);  // minimum discount above the rate
    EXPECT_DOUBLE_EQ(lineRate(QStringLiteral("0002"), gold), 0.8);
    EXPECT_DOUBLE_EQ(lineRate(QStringLiteral("0003"), gold), 0.7);  // a service takes the service rate
    EXPECT_DOUBLE_EQ(lineRate(QStringLiteral("9999"), gold), 0.8);  // unknown goods count as products
    // No such level was seeded. An unknown level gives full price, a rate of 1 for services and
    // products alike, rather than an error or a rate of 0.
    const Rates none = Rates::forLevel(QStringLiteral("钻石卡"));
    EXPECT_DOUBLE_EQ(lineRate(QStringLiteral("0003"), none), 1);
    EXPECT_DOUBLE_EQ(lineRate(QStringLiteral("0002"), none), 1);

    const LineAmounts a = LineAmounts::atRate(10.00, 0.85, 3);
    EXPECT_DOUBLE_EQ(a.unitPrice, 8.50);
    EXPECT_DOUBLE_EQ(a.total, 25.50);
    // The total is rounded from the unrounded product, not built from the rounded unit price:
    // 19.90 x 0.88 x 3 = 52.536 gives 52.54, whereas 17.51 x 3 would give 52.53.
    const LineAmounts b = LineAmounts::atRate(19.90, 0.88, 3);
    EXPECT_DOUBLE_EQ(b.unitPrice, 17.51);
    EXPECT_DOUBLE_EQ(b.total, 52.54);
    // 0.25, 0.5 and their product are exact in binary, so this is a true tie and not a value that
    // rounding error has pushed to one side.
    EXPECT_DOUBLE_EQ(LineAmounts::atRate(0.25, 0.5, 1).total, 0.12);  // 0.125: the half goes to the even cent
    EXPECT_DOUBLE_EQ(LineAmounts::atUnitPrice(16.00, 2.5).total, 40.00);
    // The comparison has a small tolerance: 0.74995 is under 0.75 by 0.00005 and still passes, so
    // a rate worked back from rounded prices is not turned down for a tiny difference.
    EXPECT_TRUE(belowMinimum(0.70, 0.75));
    EXPECT_FALSE(belowMinimum(0.74995, 0.75));
}

// Follows one paid sale through the tables it writes. It mixes a discounted product with a service
// that has special points and commission, so that each rule applies to one line and leaves the
// other alone.
TEST_F(CheckoutTest, NewTicketBooksGoodsStockMemberAndCommission) {
    salesdata::pointsSettings(db, true, 10, 0, 1, true);
    salesdata::member(db, QStringLiteral("1001"), QStringLiteral("普通会员"), 500, 200, 40, 3.5);
    salesdata::goods(db, QStringLiteral("0001"), QStringLiteral("精华 液"), 10.00, QStringLiteral("护肤品"), 8);
    salesdata::goods(db, QStringLiteral("0002"), QStringLiteral("洗车"), 100.00, QStringLiteral("服务类"), 0);
    db.exec(QStringLiteral("insert into [积分商品] ([商品编号],[商品名称],[所得积分]) values ('0002','洗车',5)"));
    // The order in Rates is service, then product. The item is a product, so it takes 0.85 and
    // comes to 10.00 x 3 x 0.85 = 25.50.
    addLine(QStringLiteral("0001"), 3, Rates{1, 0.85});
    addLine(QStringLiteral("0002"), 2);
    // The service was appended last, so the highest key is its line. Commission rows point to a
    // line by this key rather than by goods number, which keeps two lines of the same item apart.
    const qint64 serviceKey = db.scalar(QStringLiteral("select max([编号]) from [临时消费商品]")).toLongLong();
    db.exec(QStringLiteral("insert into [临时员工提成] ([员工姓名],[提成比例],[数量],[消费金额],[提成类别],[标记编号]) "
                           "values ('王芳',6,2,100,1,:k),('李娜',4,2,100,1,:k)"),
            {{"k", serviceKey}});

    // 225.50 of goods, the operator typed 220 into the amount box.
    const Booked b = commit(ticket(QStringLiteral("1001"), 220, Payment::single(QStringLiteral("储值卡"), 220)));
    EXPECT_EQ(b.number, QStringLiteral("20250307001"));
    // Special goods 5 x 2 = 10; by amount: lines 25.50 + remainder 3.50 = 29.00 -> 2 points, 9.00 left.
    EXPECT_EQ(b.salePoints, 12);

    const auto goodsRows = db.rows(QStringLiteral("select * from [消费商品] order by [标记编号]"));
    ASSERT_EQ(goodsRows.size(), 2);
    // The first line keeps both the full total, 10 x 3 = 30, and the discounted 25.50. Its points
    // column is 0 because it has no special points; what it earns by amount appears only in the
    // points of the sale.
    const QVariantMap& g = goodsRows[0];
    EXPECT_EQ(g[QStringLiteral("消费编号")].toString(), QStringLiteral("20250307001"));
    EXPECT_EQ(g[QStringLiteral("会员卡号")].toString(), QStringLiteral("1001"));
    EXPECT_EQ(g[QStringLiteral("会员姓名")].toString(), QStringLiteral("张丽"));
    EXPECT_EQ(g[QStringLiteral("优惠方式")].toString(), QStringLiteral("不优惠"));
    EXPECT_EQ(g[QStringLiteral("会员卡等级")].toString(), QStringLiteral("普通会员"));
    EXPECT_EQ(g[QStringLiteral("消费日期")].toString(), QStringLiteral("2025-03-07 10:15:30"));
    EXPECT_EQ(g[QStringLiteral("商品名称")].toString(), QStringLiteral("精华 液"));
    EXPECT_DOUBLE_EQ(g[QStringLiteral("单价")].toDouble(), 10);
    EXPECT_DOUBLE_EQ(g[QStringLiteral("数量")].toDouble(), 3);
    EXPECT_DOUBLE_EQ(g[QStringLiteral("合计金额")].toDouble(), 30);
    EXPECT_DOUBLE_EQ(g[QStringLiteral("折扣率")].toDouble(), 0.85);
    EXPECT_DOUBLE_EQ(g[QStringLiteral("折后金额")].toDouble(), 25.50);
    EXPECT_EQ(g[QStringLiteral("所得积分")].toInt(), 0);
    EXPECT_EQ(g[QStringLiteral("操作员")].toString(), QStringLiteral("小王"));
    EXPECT_EQ(g[QStringLiteral("所属类别")].toString(), QStringLiteral("护肤品"));
    // The line stores the points per unit, 5, and not the 5 x 2 = 10 it earns.
    EXPECT_EQ(goodsRows[1][QStringLiteral("所得积分")].toInt(), 5);
    // The booked line keeps the key it had in the working set, so commission rows that refer to
    // that key still match after the sale is booked.
    EXPECT_EQ(goodsRows[1][QStringLiteral("标记编号")].toLongLong(), serviceKey);

    // Stock of the product only.
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select [数量] from [商品信息] where [商品编号]='0001'")).toDouble(), 5);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select [数量] from [商品信息] where [商品编号]='0002'")).toDouble(), 0);

    const auto sale = db.rows(QStringLiteral("select * from [会员消费]"));
    ASSERT_EQ(sale.size(), 1);
    const QVariantMap& s = sale[0];
    // The typed amount of 220 is booked, not the 225.50 the lines add up to.
    EXPECT_DOUBLE_EQ(s[QStringLiteral("消费金额")].toDouble(), 220);
    EXPECT_EQ(s[QStringLiteral("所得积分")].toInt(), 12);
    EXPECT_EQ(s[QStringLiteral("消费备注")].toString(), QStringLiteral("老顾客"));
    EXPECT_EQ(s[QStringLiteral("付款方式")].toString(), QStringLiteral("储值卡"));
    EXPECT_EQ(s[QStringLiteral("结帐状态")].toString(), QStringLiteral("已结帐"));
    EXPECT_DOUBLE_EQ(s[QStringLiteral("储值卡")].toDouble(), 220);
    for (const char* col : {"现金", "信用卡", "微信", "支付宝", "代金券"})
        EXPECT_DOUBLE_EQ(s[QString::fromUtf8(col)].toDouble(), 0) << col;
    EXPECT_EQ(s[QStringLiteral("消费次数")].toInt(), 0);
    EXPECT_EQ(s[QStringLiteral("会员卡等级")].toString(), QStringLiteral("普通会员"));

    // Balance 500 - 220 = 280, spending 200 + 220 = 420, points 40 + 12 = 52. Spending follows the
    // typed amount, while the points by amount came from the line total.
    const auto m = memberRow(QStringLiteral("1001"));
    EXPECT_DOUBLE_EQ(m[QStringLiteral("卡内余额")].toDouble(), 280);
    EXPECT_DOUBLE_EQ(m[QStringLiteral("累计消费")].toDouble(), 420);
    EXPECT_EQ(m[QStringLiteral("会员积分")].toInt(), 52);
    EXPECT_DOUBLE_EQ(m[QStringLiteral("积分余额")].toDouble(), 9);
    // The returned Booked must agree with the stored member row, so a caller can show the new
    // figures without reading them again.
    EXPECT_DOUBLE_EQ(b.balance, 280);
    EXPECT_DOUBLE_EQ(b.spending, 420);
    EXPECT_EQ(b.points, 52);

    const auto c = db.rows(QStringLiteral("select * from [员工提成] order by rowid"));
    ASSERT_EQ(c.size(), 2);
    EXPECT_EQ(c[0][QStringLiteral("员工姓名")].toString(), QStringLiteral("王芳"));
    EXPECT_EQ(c[1][QStringLiteral("员工姓名")].toString(), QStringLiteral("李娜"));
    // Commission is dated at midnight of the day, whereas the goods lines carry the time of the
    // sale.
    EXPECT_EQ(c[0][QStringLiteral("日期")].toString(), QStringLiteral("2025-03-07 00:00:00"));
    EXPECT_EQ(c[0][QStringLiteral("消费编号")].toString(), QStringLiteral("20250307001"));
    EXPECT_EQ(c[0][QStringLiteral("会员卡号")].toString(), QStringLiteral("1001"));
    EXPECT_EQ(c[0][QStringLiteral("会员姓名")].toString(), QStringLiteral("张丽"));
    EXPECT_EQ(c[0][QStringLiteral("标记编号")].toLongLong(), serviceKey);
    EXPECT_DOUBLE_EQ(c[0][QStringLiteral("消费金额")].toDouble(), 100);
}

// The lines are read with their items in one statement: an item on two
// lines loses both quantities, a number typed in other case finds its item
// as a read by number does, a number with several special-points rows
// earns by the first, and a number not in the catalogue lowers nothing.
TEST_F(CheckoutTest, EachLineFindsItsItemAndSpecialPointsAsReadAlone) {
    salesdata::pointsSettings(db, true, 10, 0, 1, false);
    salesdata::member(db, QStringLiteral("1001"), QStringLiteral("普通会员"), 0, 0, 0, 0);
    struct Item {
        const char *number, *name, *category;
        double price, stock;
    };
    // AB7 has a fractional stock of 3.25 so that quantities of 1.25 and 1 can be taken from it and
    // leave exactly 1.
    for (const Item& i : {Item{"0001", "面膜", "护肤品", 10, 8}, Item{"AB7", "唇膏", "彩妆", 20, 3.25},
                          Item{"0002", "洗车", "服务类", 50, 0}})
        salesdata::goods(db, QString::fromUtf8(i.number), QString::fromUtf8(i.name), i.price, QString::fromUtf8(i.category),
                         i.stock);
    db.exec(
        QStringLiteral("insert into [积分商品] ([商品编号],[商品名称],[所得积分]) values ('0001','面膜',3),"
                       "('0001','面膜',7),('0002','洗车',null)"));
    // Appends directly instead of through addLine, because 9999 is not in the catalogue and ab7
    // must stay in the case typed. The name is deliberately different from the catalogue's, to
    // show which of the two gets booked.
    const auto append = [](const char* number, double price, double quantity) {
        TicketLines::append(QString::fromUtf8(number), QStringLiteral("行") + QString::fromUtf8(number), price, 1, quantity,
                            LineAmounts::atRate(price, 1, quantity));
    };
    append("0001", 10, 2);
    append("ab7", 20, 1.25);
    append("0002", 50, 1);
    append("0001", 10, 1.5);
    append("9999", 5, 4);
    append("AB7", 20, 1);
    // The lines add up to 150 but 140 is typed, and the expected points come from the lines. The
    // service's 50 yuan earn nothing by amount: its special-points row, even with a null value,
    // takes it out of that sum. Counted in, 115 yuan would give 11 points instead of 6.
    const Booked b = commit(ticket(QStringLiteral("1001"), 140, Payment::single(QStringLiteral("现金"), 140)));
    // 3 x 2 + 3 x 1.5 (cut to 4) of the first row; none for a null per unit;
    // 25 + 20 + 20 yuan of the others by amount: 6 points.
    EXPECT_EQ(b.salePoints, 6 + 4 + 0 + 6);

    // One string per line: number, name, category, quantity, points per unit, discounted amount.
    // Number and name stay as appended, while the category comes from the catalogue and is empty
    // for 9999.
    QStringList lines;
    for (const QVariantMap& r : db.rows(QStringLiteral("select * from [消费商品] order by [标记编号]")))
        lines << QStringList{r[QStringLiteral("商品编号")].toString(), r[QStringLiteral("商品名称")].toString(),
                             r[QStringLiteral("所属类别")].toString(), r[QStringLiteral("数量")].toString(),
                             r[QStringLiteral("所得积分")].toString(), r[QStringLiteral("折后金额")].toString()}
                     .join(QLatin1Char('/'));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("0001/行0001/护肤品/2/3/20"), QStringLiteral("ab7/行ab7/彩妆/1.25/0/25"),
                                  QStringLiteral("0002/行0002/服务类/1/0/50"), QStringLiteral("0001/行0001/护肤品/1.5/3/15"),
                                  QStringLiteral("9999/行9999//4/0/20"), QStringLiteral("AB7/行AB7/彩妆/1/0/20")}));
    const auto stock = [&](const char* number) {
        return db
            .scalar(QStringLiteral("select [数量] from [商品信息] where [商品编号]=:b"), {{"b", QString::fromUtf8(number)}})
            .toDouble();
    };
    // Both lines of an item are taken off: 8 - 2 - 1.5 = 4.5 for 0001, and 3.25 - 1.25 - 1 = 1 for
    // AB7, although one of its lines was typed as ab7.
    EXPECT_DOUBLE_EQ(stock("0001"), 4.5);
    EXPECT_DOUBLE_EQ(stock("AB7"), 1);
    EXPECT_DOUBLE_EQ(stock("0002"), 0);
    // Still three items, so selling 9999 did not add it to the catalogue.
    EXPECT_EQ(db.count(QStringLiteral("商品信息")), 3);
}

// Runs the same 26.80 sale under different points settings, one card for each case, so that a
// card's remainder and points cannot affect the next case.
TEST_F(CheckoutTest, PointsSwitchCarryAndUpgrade) {
    salesdata::level(db, QStringLiteral("银卡"), 0.9, 0.9, 1000, 4999);
    salesdata::goods(db, QStringLiteral("0001"), QStringLiteral("面膜"), 26.80, QStringLiteral("护肤品"), 100);
    struct Case {
        const char* card;
        bool enabled;
        int rule;
        bool carry;
        qint64 points;
        double remainder;
        const char* level;
    };
    // With carrying on, 26.80 + 3.50 = 30.30 gives 3 points at a base of 10 and leaves 0.30. With
    // it off, 26.80 alone gives 2 points.
    const Case cases[] = {
        {"1001", true, 1, true, 3, 0.30, "普通会员"},   // 26.80 + 3.50 carried
        {"1002", true, 1, false, 2, 3.50, "普通会员"},  // not carried: stored remainder stays
        {"1003", true, 0, true, 0, 3.50, "普通会员"},   // points on recharge only
        {"1004", false, 1, true, 0, 3.50, "普通会员"},  // points off
        {"1005", true, 1, true, 3, 0.30, "银卡"},       // 998 + 3 points: upgraded
    };
    for (const Case& c : cases) {
        const QString card = QString::fromLatin1(c.card);
        salesdata::pointsSettings(db, c.enabled, 10, 0, c.rule, c.carry);
        // The last argument switches automatic upgrade on. Card 1005 starts at 998, so its 3
        // points take it to 1001, past the 1000 where the higher level begins; the other cards
        // stay far below.
        salesdata::member(db, card, QStringLiteral("普通会员"), 0, 0, card == QStringLiteral("1005") ? 998 : 0, 3.5,
                          QStringLiteral("不优惠"), true);
        // Leaves exactly one line for this card, whatever the previous round left in the working
        // set.
        TicketLines::clear();
        addLine(QStringLiteral("0001"), 1);
        const Booked b = commit(ticket(card, 26.80, Payment::single(QStringLiteral("现金"), 26.80)));
        const auto m = memberRow(card);
        EXPECT_EQ(b.salePoints, c.points) << c.card;
        EXPECT_EQ(m[QStringLiteral("会员积分")].toLongLong(), (card == QStringLiteral("1005") ? 998 : 0) + c.points)
            << c.card;
        // Compared in cents because 26.80 + 3.50 - 30 in doubles is not exactly 0.30.
        EXPECT_TRUE(data::Money::equalCents(m[QStringLiteral("积分余额")].toDouble(), c.remainder)) << c.card;
        EXPECT_EQ(m[QStringLiteral("会员卡等级")].toString(), QString::fromUtf8(c.level)) << c.card;
        EXPECT_DOUBLE_EQ(m[QStringLiteral("累计消费")].toDouble(), 26.80) << c.card;
    }
    EXPECT_EQ(db.count(QStringLiteral("会员消费")), 5);
    // Sales that earn no points are numbered like the others, so five commits end at 005.
    EXPECT_EQ(db.scalar(QStringLiteral("select max([消费编号]) from [会员消费]")).toString(), QStringLiteral("20250307005"));
}

TEST_F(CheckoutTest, WalkInEarnsNothingButSpends) {
    salesdata::pointsSettings(db, true, 1, 0, 1, true);
    // Card 0000 is already in the test database, so it is updated rather than added. Automatic
    // upgrade is on and the level below starts at 1 point, so a single point earned by mistake
    // would show up as a change of level.
    db.exec(QStringLiteral("update [会员信息] set [自动升级]=1,[累计消费]=50 where [会员卡号]='0000'"));
    salesdata::level(db, QStringLiteral("银卡"), 0.9, 0.9, 1, 4999);
    salesdata::goods(db, QStringLiteral("0001"), QStringLiteral("面膜"), 80, QStringLiteral("护肤品"), 100);
    addLine(QStringLiteral("0001"), 1);
    const Booked b = commit(ticket(QStringLiteral("0000"), 80, Payment::single(QStringLiteral("微信"), 80)));
    EXPECT_EQ(b.salePoints, 0);
    EXPECT_FALSE(b.newLevel.has_value());
    const auto m = memberRow(QStringLiteral("0000"));
    EXPECT_EQ(m[QStringLiteral("会员积分")].toInt(), 0);
    EXPECT_EQ(m[QStringLiteral("会员卡等级")].toString(), QStringLiteral("无卡客户"));
    // Spending still grows, 50 + 80 = 130, even though points and level stay as they were.
    EXPECT_DOUBLE_EQ(m[QStringLiteral("累计消费")].toDouble(), 130);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select [微信] from [会员消费]")).toDouble(), 80);
    EXPECT_EQ(db.scalar(QStringLiteral("select [付款方式] from [会员消费]")).toString(), QStringLiteral("微信"));
}

// F is the spending before the sale, S the sale, T the step and C the cash per step. The result is
// C for each multiple of T passed on the way from F to F + S: 950 + 100 passes 1000 only and gives
// 20, while 0 + 1000 passes 500 and 1000 and gives 40.
TEST_F(CheckoutTest, CashBackOfSpendingSteps) {
    struct Case {
        double F, S, T, C, K;
    };
    const Case cases[] = {
        {420, 100, 500, 20, 20}, {950, 100, 500, 20, 20},   {0, 499.99, 500, 20, 0},  {0, 1000, 500, 20, 40},
        {100, 50, 500, 20, 0},   {499.5, 0.6, 500, 20, 20}, {499.5, 0.4, 500, 20, 0},  // 499.90 is cut to 499 before the step
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(cashBack(c.F, c.S, c.T, c.C), c.K) << c.F << " " << c.S;

    db.exec(
        QStringLiteral("insert into [优惠方式] ([编号],[优惠名称],[优惠种类],[优惠量],[累计消费],[转换现金],[优惠说明],"
                       "[优惠编号]) values ('02','消费返现','消费金额转现金',0,500,20,'累计消费500元，转换现金20元',2)"));
    salesdata::member(db, QStringLiteral("1001"), QStringLiteral("普通会员"), 300, 420, 0, 0, QStringLiteral("消费返现"));
    salesdata::goods(db, QStringLiteral("0001"), QStringLiteral("面膜"), 100, QStringLiteral("护肤品"), 100);
    addLine(QStringLiteral("0001"), 1);
    NewTicket t = ticket(QStringLiteral("1001"), 100, Payment::single(QStringLiteral("储值卡"), 100));
    // The helper sets the method for no discount, so the ticket has to be changed to the method
    // that the member row names.
    t.discountMethod = QStringLiteral("消费返现");
    const Booked b = commit(t);
    EXPECT_DOUBLE_EQ(b.cashBack, 20);
    // 420 + 100 passes 500 once, so 20 comes back onto the card: 300 - 100 + 20 = 220.
    EXPECT_DOUBLE_EQ(memberRow(QStringLiteral("1001"))[QStringLiteral("卡内余额")].toDouble(), 220);
}

// Tests the limit from both sides, one cent above the balance and exactly on it. The second commit
// uses the line that is still there after the refusal, and typing 30.30 for goods of 30.31 is
// accepted.
TEST_F(CheckoutTest, StoredValueUpToTheBalanceExactly) {
    salesdata::member(db, QStringLiteral("1001"), QStringLiteral("普通会员"), 30.30);
    salesdata::goods(db, QStringLiteral("0001"), QStringLiteral("面膜"), 30.31, QStringLiteral("护肤品"), 100);
    addLine(QStringLiteral("0001"), 1);
    const std::string before = db.dumpAll();
    try {
        commit(ticket(QStringLiteral("1001"), 30.31, Payment::single(QStringLiteral("储值卡"), 30.31)));
        ADD_FAILURE() << "one cent over the balance was accepted";
    } catch (const common::Refused& r) {
        EXPECT_EQ(r.refusal(),
                  common::refuse(QStringLiteral("会员卡内余额不足，请选择其它消费方式！"), -1, common::MsgIcon::Warning));
    }
    EXPECT_EQ(db.dumpAll(), before);
    commit(ticket(QStringLiteral("1001"), 30.30, Payment::single(QStringLiteral("储值卡"), 30.30)));
    EXPECT_DOUBLE_EQ(memberRow(QStringLiteral("1001"))[QStringLiteral("卡内余额")].toDouble(), 0);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A line whose total no amount box can show never reaches the working set.
TEST_F(CheckoutTest, ALineBeyondTheCeilingIsRefused) {
    // The negative quantity shows that the ceiling applies to the size of the total, not just to
    // large positive ones. atRate computes such a total without complaint; it is append that
    // refuses it.
    for (const double quantity : {999999.0, -999999.0}) {
        const LineAmounts a = LineAmounts::atRate(99999999.99, 1, quantity);
        try {
            TicketLines::append(QStringLiteral("0001"), QStringLiteral("面膜"), 99999999.99, 1, quantity, a);
            ADD_FAILURE() << quantity;
        } catch (const common::Refused& r) {
            EXPECT_EQ(r.text(), QStringLiteral("商品金额不能超过99999999.99！"));
        }
    }
    EXPECT_EQ(TicketLines::count(), 0);
}

// Whatever its size, a stored-value sale above the balance is refused with
// the balance message, when booked and when a held bill is settled.
TEST_F(CheckoutTest, StoredValueAboveTheBalanceIsRefusedForEverySize) {
    salesdata::member(db, QStringLiteral("1001"), QStringLiteral("普通会员"), 100000);
    salesdata::goods(db, QStringLiteral("0001"), QStringLiteral("面膜"), 60, QStringLiteral("护肤品"), 100);
    addLine(QStringLiteral("0001"), 1);
    // Held with an empty payment, so the bill stays open and the card keeps its full 100000 for
    // the attempts below.
    NewTicket held = ticket(QStringLiteral("1001"), 60, Payment{});
    held.held = HeldBill{QStringLiteral("张女士"), {}, {}, {}};
    const QString number = commit(held).number;
    // Gives the commits below a line to sell, so that the amount is the only thing wrong with
    // them.
    addLine(QStringLiteral("0001"), 1);
    const std::string before = db.dumpAll();
    // NaN compares false with any number, so a check written as amount > balance would let it
    // through. The balance message is also expected for values that are no valid amounts, which
    // means that for stored value the balance is checked before the amount itself.
    for (const double amount : {100000.01, 99999999.99, 1e13, 99999999999999999999.0, 1e300, kInf, kNaN}) {
        // Both paths run against the same open bill for each amount. This works because a refused
        // settlement leaves the bill in place for the next round.
        for (const bool settling : {false, true}) {
            try {
                const Payment p = Payment::single(QStringLiteral("储值卡"), amount);
                if (settling)
                    Checkout::settleHeld(number, QStringLiteral("1001"), p, {});
                else
                    commit(ticket(QStringLiteral("1001"), amount, p));
                ADD_FAILURE() << amount << " was booked";
            } catch (const common::Refused& r) {
                EXPECT_EQ(r.text(), QStringLiteral("会员卡内余额不足，请选择其它消费方式！")) << amount;
            }
        }
    }
    EXPECT_EQ(db.dumpAll(), before);
}

// Amounts that are not amounts never reach a row, whatever the way of paying.
TEST_F(CheckoutTest, AmountsThatAreNotAmountsBookNothing) {
    salesdata::member(db, QStringLiteral("1001"), QStringLiteral("普通会员"), 100000);
    salesdata::goods(db, QStringLiteral("0001"), QStringLiteral("面膜"), 60, QStringLiteral("护肤品"), 100);
    addLine(QStringLiteral("0001"), 1);
    const std::string before = db.dumpAll();
    // Each row spoils one or more inputs and names the message expected. Where amount and payment
    // are both unusable, as with -60 and -60, the message about the amount is the one that
    // appears. 0.001 is refused because it is less than a cent.
    const struct {
        double amount, paid, base;
        const char* refusal;
    } cases[] = {
        {99999999999999999999.0, 99999999999999999999.0, 10, "消费金额不是有效的金额！"},
        {1e300, 60, 10, "消费金额不是有效的金额！"},
        {kInf, 60, 10, "消费金额不是有效的金额！"},
        {kNaN, 60, 10, "消费金额不是有效的金额！"},
        {-60, -60, 10, "消费金额不是有效的金额！"},
        {0.001, 0.001, 10, "消费金额不是有效的金额！"},
        {1e-300, 0, 10, "消费金额不是有效的金额！"},
        {60, -60, 10, "付款金额不是有效的金额！"},
        {60, kNaN, 10, "付款金额不是有效的金额！"},
        {60, 1e20, 10, "付款金额不是有效的金额！"},
        {60, 60, kInf, "积分基数不是有效的金额！"},
        {60, 60, -1, "积分基数不是有效的金额！"},
    };
    for (const auto& c : cases) {
        NewTicket t = ticket(QStringLiteral("1001"), c.amount, Payment::single(QStringLiteral("现金"), c.paid));
        t.pointsBase = c.base;
        try {
            commit(t);
            ADD_FAILURE() << c.amount << " was booked";
        } catch (const common::Refused& r) {
            EXPECT_EQ(r.text(), QString::fromUtf8(c.refusal)) << c.amount << " " << c.paid;
        }
    }
    // A single comparison after the loop is enough, since a write by any one case would still show
    // in the dump.
    EXPECT_EQ(db.dumpAll(), before);
}

// Splits a sale in two: holding it books goods, stock, points, spending and commission at once,
// and settling it later only takes the payment. Nothing counted in the first step may be counted
// again in the second.
TEST_F(CheckoutTest, HeldBillThenSettledWithStoredValue) {
    salesdata::pointsSettings(db, true, 10, 0, 1, false);
    salesdata::member(db, QStringLiteral("1001"), QStringLiteral("普通会员"), 200, 0, 0);
    salesdata::goods(db, QStringLiteral("0001"), QStringLiteral("面膜"), 60, QStringLiteral("护肤品"), 10);
    addLine(QStringLiteral("0001"), 2);
    db.exec(
        QStringLiteral("insert into [临时员工提成] ([员工姓名],[提成比例],[数量],[消费金额],[提成类别],[标记编号]) "
                       "select '王芳',10,2,60,1,max([编号]) from [临时消费商品]"));
    NewTicket t = ticket(QStringLiteral("1001"), 120, Payment{});
    // The customer named on the bill differs from the member's name on the ticket. The bill's name
    // is the one expected in the sale, its goods lines and its commission, while the card number
    // stays the member's.
    t.held = HeldBill{QStringLiteral("张女士"), QStringLiteral("139"), QStringLiteral("西街"), QStringLiteral("月底结")};
    commit(t);

    const auto bill = db.rows(QStringLiteral("select * from [挂帐单]"));
    ASSERT_EQ(bill.size(), 1);
    EXPECT_EQ(bill[0][QStringLiteral("挂帐单号")].toString(), QStringLiteral("20250307001"));
    EXPECT_EQ(bill[0][QStringLiteral("挂帐时间")].toString(), QStringLiteral("2025-03-07 10:15:30"));
    EXPECT_DOUBLE_EQ(bill[0][QStringLiteral("挂帐金额")].toDouble(), 120);
    EXPECT_EQ(bill[0][QStringLiteral("会员卡号")].toString(), QStringLiteral("1001"));
    EXPECT_EQ(bill[0][QStringLiteral("会员姓名")].toString(), QStringLiteral("张女士"));
    EXPECT_EQ(bill[0][QStringLiteral("联系电话")].toString(), QStringLiteral("139"));
    EXPECT_EQ(bill[0][QStringLiteral("联系地址")].toString(), QStringLiteral("西街"));
    EXPECT_EQ(bill[0][QStringLiteral("备注信息")].toString(), QStringLiteral("月底结"));
    const auto sale = db.rows(QStringLiteral("select * from [会员消费]")).value(0);
    EXPECT_EQ(sale[QStringLiteral("结帐状态")].toString(), QStringLiteral("挂单"));
    // A held sale shows cash as its way of paying although nothing is paid; the payment columns
    // checked below, all 0, are what tell the two apart.
    EXPECT_EQ(sale[QStringLiteral("付款方式")].toString(), QStringLiteral("现金"));
    EXPECT_EQ(sale[QStringLiteral("会员姓名")].toString(), QStringLiteral("张女士"));
    for (const char* col : {"储值卡", "现金", "信用卡", "微信", "支付宝", "代金券"})
        EXPECT_DOUBLE_EQ(sale[QString::fromUtf8(col)].toDouble(), 0) << col;
    EXPECT_EQ(db.scalar(QStringLiteral("select [会员姓名] from [消费商品]")).toString(), QStringLiteral("张女士"));
    EXPECT_EQ(db.scalar(QStringLiteral("select [会员姓名] from [员工提成]")).toString(), QStringLiteral("张女士"));
    // The balance is untouched, but spending is already 120, and 120 at a base of 10 has given 12
    // points.
    auto m = memberRow(QStringLiteral("1001"));
    EXPECT_DOUBLE_EQ(m[QStringLiteral("卡内余额")].toDouble(), 200);
    EXPECT_DOUBLE_EQ(m[QStringLiteral("累计消费")].toDouble(), 120);
    EXPECT_EQ(m[QStringLiteral("会员积分")].toInt(), 12);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select [数量] from [商品信息]")).toDouble(), 8);

    // Settling: only the payment and the balance change.
    const std::string goodsBefore = db.dumpTable(QStringLiteral("商品信息")) + db.dumpTable(QStringLiteral("消费商品")) +
                                    db.dumpTable(QStringLiteral("员工提成"));
    // Returns the card's new balance, 200 - 120 = 80. The remark is trimmed here just as it is
    // when a sale is booked.
    const double balance = Checkout::settleHeld(QStringLiteral("20250307001"), QStringLiteral("1001"),
                                                Payment::single(QStringLiteral("储值卡"), 120), QStringLiteral(" 已付 "));
    EXPECT_DOUBLE_EQ(balance, 80);
    EXPECT_EQ(db.count(QStringLiteral("挂帐单")), 0);
    const auto settled = db.rows(QStringLiteral("select * from [会员消费]")).value(0);
    EXPECT_EQ(settled[QStringLiteral("结帐状态")].toString(), QStringLiteral("已结帐"));
    EXPECT_EQ(settled[QStringLiteral("付款方式")].toString(), QStringLiteral("储值卡"));
    EXPECT_EQ(settled[QStringLiteral("消费备注")].toString(), QStringLiteral("已付"));
    EXPECT_DOUBLE_EQ(settled[QStringLiteral("储值卡")].toDouble(), 120);
    m = memberRow(QStringLiteral("1001"));
    EXPECT_DOUBLE_EQ(m[QStringLiteral("卡内余额")].toDouble(), 80);
    // The same spending and points as after holding; adding them again would give 240 and 24.
    EXPECT_DOUBLE_EQ(m[QStringLiteral("累计消费")].toDouble(), 120);
    EXPECT_EQ(m[QStringLiteral("会员积分")].toInt(), 12);
    EXPECT_EQ(db.dumpTable(QStringLiteral("商品信息")) + db.dumpTable(QStringLiteral("消费商品")) +
                  db.dumpTable(QStringLiteral("员工提成")),
              goodsBefore);
    EXPECT_EQ(db.count(QStringLiteral("消费商品")), 1);
    EXPECT_EQ(db.count(QStringLiteral("员工提成")), 1);
}

// Two equal bills are held, then one is settled and the other deleted, which shows that each call
// affects only its own number.
TEST_F(CheckoutTest, HeldBillCombinedSettlementAndDeletion) {
    salesdata::member(db, QStringLiteral("1001"), QStringLiteral("普通会员"), 200);
    salesdata::goods(db, QStringLiteral("0001"), QStringLiteral("面膜"), 60, QStringLiteral("护肤品"), 10);
    for (int i = 0; i < 2; ++i) {
        TicketLines::clear();
        addLine(QStringLiteral("0001"), 2);
        NewTicket t = ticket(QStringLiteral("1001"), 120, Payment{});
        t.held = HeldBill{QStringLiteral("张丽"), {}, {}, {}};
        commit(t);
    }
    // In a combined payment only the stored-value part is charged to the card: 70 in cash and 50
    // from the card make up 120, and the balance goes from 200 to 150.
    Payment p;
    p.method = QStringLiteral("联合");
    p.cash = 70;
    p.storedValue = 50;
    EXPECT_DOUBLE_EQ(Checkout::settleHeld(QStringLiteral("20250307001"), QStringLiteral("1001"), p, {}), 150);
    const auto s = db.rows(QStringLiteral("select * from [会员消费] where [消费编号]='20250307001'")).value(0);
    EXPECT_DOUBLE_EQ(s[QStringLiteral("现金")].toDouble(), 70);
    EXPECT_DOUBLE_EQ(s[QStringLiteral("储值卡")].toDouble(), 50);
    EXPECT_EQ(s[QStringLiteral("付款方式")].toString(), QStringLiteral("联合"));

    Checkout::deleteHeld(QStringLiteral("20250307002"));
    // No bills are left, because settling removed the first and the deletion the second. The
    // settled sale remains as the one row checked next.
    EXPECT_EQ(db.count(QStringLiteral("挂帐单")), 0);
    EXPECT_EQ(db.count(QStringLiteral("会员消费")), 1);
    EXPECT_EQ(db.count(QStringLiteral("消费商品"), QStringLiteral("[消费编号]='20250307002'")), 0);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select [数量] from [商品信息]")).toDouble(), 6);  // stock stays taken
    // Deleting a bill does not take its 120 off the member's spending, so both bills still count:
    // 2 x 120 = 240.
    EXPECT_DOUBLE_EQ(memberRow(QStringLiteral("1001"))[QStringLiteral("累计消费")].toDouble(), 240);
}

// Makes the final write of a commit fail, when all the others have already been made. In SQLite,
// raise(abort) undoes only the failing statement and leaves the transaction open, so an unchanged
// dump shows that the earlier writes were rolled back too.
TEST_F(CheckoutTest, FailureAtTheLastStatementWritesNothing) {
    salesdata::pointsSettings(db, true, 1, 0, 1, true);
    salesdata::level(db, QStringLiteral("银卡"), 0.9, 0.9, 1000, 4999);
    // 995 points with automatic upgrade on: at a base of 10 the 60 yuan sale earns 6 and reaches
    // 1001, which makes the upgrade happen. With too few points the trigger would not fire and the
    // commit would succeed.
    salesdata::member(db, QStringLiteral("1001"), QStringLiteral("普通会员"), 500, 0, 995, 0, QStringLiteral("不优惠"), true);
    salesdata::goods(db, QStringLiteral("0001"), QStringLiteral("面膜"), 60, QStringLiteral("护肤品"), 10);
    addLine(QStringLiteral("0001"), 1);
    db.exec(
        QStringLiteral("insert into [临时员工提成] ([员工姓名],[提成比例],[数量],[消费金额],[提成类别],[标记编号]) "
                       "select '王芳',10,1,60,1,max([编号]) from [临时消费商品]"));
    // The upgrade is the commit's last statement.
    db.exec(
        QStringLiteral("create trigger fail_upgrade before update of [会员卡等级] on [会员信息] "
                       "begin select raise(abort, '磁盘已满'); end"));
    // Taken after the trigger is created, so that the dump describes the state just before the
    // commit.
    const std::string before = db.dumpAll();
    EXPECT_THROW(commit(ticket(QStringLiteral("1001"), 60, Payment::single(QStringLiteral("储值卡"), 60))), data::DbError);
    EXPECT_EQ(db.dumpAll(), before);

    // The same for a settlement failing at its last statement.
    db.exec(QStringLiteral("drop trigger fail_upgrade"));
    // Holding a bill earns points and can upgrade the member as well, so the first trigger has to
    // be gone before this commit. The line added at the start is used again, as none is appended
    // in between.
    NewTicket t = ticket(QStringLiteral("1001"), 60, Payment{});
    t.held = HeldBill{QStringLiteral("张丽"), {}, {}, {}};
    commit(t);
    db.exec(QStringLiteral("create trigger fail_delete before delete on [挂帐单] begin select raise(abort, '磁盘已满'); end"));
    // A new dump is needed because the held sale has changed the database since the first. After
    // the failed settlement the bill must still be open and the balance not charged.
    const std::string held = db.dumpAll();
    EXPECT_THROW(Checkout::settleHeld(QStringLiteral("20250307001"), QStringLiteral("1001"),
                                      Payment::single(QStringLiteral("储值卡"), 60), {}),
                 data::DbError);
    EXPECT_EQ(db.dumpAll(), held);
}

}  // namespace
