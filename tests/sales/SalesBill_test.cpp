/*
 * Checks the sales bill built from its two sources: billForTicket reads the lines of the current
 * ticket, and billForConsumption reads a booked consumption by its number. The source rows are
 * written with plain SQL, so no sale has to be booked first. The bill is then turned into a
 * document and laid out, to check page count, paper size and printed texts. Each test creates its
 * TestDb before asking for a bill, because those functions take no database argument.
 */
#include <gtest/gtest.h>

#include "reports/ReportLayout.h"
#include "sales/SalesBill.h"
#include "sales/SalesBillReport.h"
#include "support/TestDb.h"

namespace {

// An update without a condition: it relies on 用户信息 already holding a row in a new TestDb, since it
// would change nothing in an empty table.
void setShop(support::TestDb& db) {
    db.exec(QStringLiteral("update [用户信息] set [用户名称]='丽人坊',[联系电话]='021-5555',[联系地址]='和平路8号'"));
}

// Stores the discounted unit price and the line total already worked out, for example 10 x 0.85 =
// 8.5 and 8.5 x 3 = 25.5. Every line gets the same goods number, so lines are told apart by name.
void addTicketLine(support::TestDb& db, const QString& name, double price, double rate, double qty) {
    db.exec(QStringLiteral("insert into [临时消费商品] ([商品编号],[商品名称],[单价],[打折率],[数量],[折后单价],[合计金额]) "
                           "values ('x',:n,:p,:r,:q,:d,:t)"),
            {{QStringLiteral("n"), name},
             {QStringLiteral("p"), price},
             {QStringLiteral("r"), rate},
             {QStringLiteral("q"), qty},
             {QStringLiteral("d"), price * rate},
             {QStringLiteral("t"), price * rate * qty}});
}

TEST(SalesBill, TicketTextsLinesAndLength) {
    support::TestDb db;
    setShop(db);
    addTicketLine(db, QStringLiteral("洗剪吹"), 10.0, 0.85, 3);
    addTicketLine(db, QStringLiteral("护发素"), 26.8, 1.0, 1);
    addTicketLine(db, QStringLiteral("焗油"), 3.5, 1.0, 1);
    // The 55.8 for the payment line is passed in and matches the lines, 25.5 + 26.8 + 3.5, while
    // totalAmount is checked separately below. The 33 seconds are there to show that the printed
    // time stops at the minute.
    const auto b = sales::billForTicket(QStringLiteral("张三"), QStringLiteral("1001"),
                                        QDateTime(QDate(2025, 3, 7), QTime(14, 5, 33)), 55.8, QStringLiteral("现金"), 2);
    EXPECT_EQ(b.shopName, QStringLiteral("丽人坊"));
    EXPECT_EQ(b.memberLine, QStringLiteral("会员姓名：张三(1001)"));
    EXPECT_EQ(b.timeLine, QStringLiteral("销售时间：2025-03-07 14:05"));
    EXPECT_EQ(b.paymentLine, QStringLiteral("付款金额：￥55.80(现金)"));
    EXPECT_EQ(b.phoneLine, QStringLiteral("电话：021-5555"));
    EXPECT_EQ(b.addressLine, QStringLiteral("地址：和平路8号"));
    ASSERT_EQ(b.lines.size(), 3);
    EXPECT_EQ(b.lines[0].name, QStringLiteral("洗剪吹"));
    EXPECT_DOUBLE_EQ(b.lines[0].amount, 25.5);
    // The sum of the quantities, 3 + 1 + 1, not the number of lines.
    EXPECT_DOUBLE_EQ(b.totalQuantity, 5);
    EXPECT_DOUBLE_EQ(b.totalAmount, 55.8);
    EXPECT_EQ(b.copies, 2);
    // The lengths expected in these tests fit 66 mm plus 6 mm for each line: 66 + 3 x 6 = 84, with
    // 72 for one line and 126 for ten.
    EXPECT_DOUBLE_EQ(b.lengthMm(), 84.0);
    // As laid out: one page of the roll, its content inside the 84 mm.
    const reports::Layout laid = reports::layOut(sales::salesBillDocument(b));
    EXPECT_EQ(laid.pages.size(), 1);
    EXPECT_EQ(laid.sizeMm, QSizeF(58, 84));
    // The whole list is compared, so the order of the texts counts as well as their wording.
    // Quantities print without decimals here, amounts always with two.
    EXPECT_EQ(laid.pages[0].texts(), (QStringList{"丽人坊",
                                                  "销 售 单",
                                                  "会员姓名：张三(1001)",
                                                  "销售时间：2025-03-07 14:05",
                                                  "付款金额：￥55.80(现金)",
                                                  "消费项目",
                                                  "数量",
                                                  "金额",
                                                  "洗剪吹",
                                                  "3",
                                                  "25.50",
                                                  "护发素",
                                                  "1",
                                                  "26.80",
                                                  "焗油",
                                                  "1",
                                                  "3.50",
                                                  "合计：",
                                                  "5",
                                                  "55.80",
                                                  "谢谢光临，欢迎再次惠顾！",
                                                  "电话：021-5555",
                                                  "地址：和平路8号"}));
}

TEST(SalesBill, TenLinesMakeA126MillimetreRoll) {
    support::TestDb db;
    for (int i = 0; i < 10; ++i) addTicketLine(db, QStringLiteral("项目%1").arg(i), 1, 1, 1);
    // Name, card and time are left empty and no shop data is set, as only the ten lines matter
    // here: 66 + 10 x 6 = 126.
    const auto b = sales::billForTicket({}, {}, QDateTime(), 10, QStringLiteral("现金"), 1);
    EXPECT_DOUBLE_EQ(b.lengthMm(), 126.0);
    const reports::Layout laid = reports::layOut(sales::salesBillDocument(b));
    EXPECT_EQ(laid.pages.size(), 1);
    EXPECT_EQ(laid.sizeMm, QSizeF(58, 126));
}

// Reprints show what was stored: a settled held bill shows its method and
// full amount; a return shows negative quantities and amounts.
TEST(SalesBill, ReprintsShowTheStoredConsumption) {
    support::TestDb db;
    setShop(db);
    // Amount and quantity carry the same sign in both cases, so a return has a negative pair.
    const struct {
        const char* number;
        double amount;
        const char* method;
        double qty;
        const char* payment;
    } cases[] = {
        {"20250307001", 120, "现金", 2, "付款金额：￥120.00(现金)"},
        {"20250307002", -45.5, "储值卡", -1, "付款金额：￥-45.50(储值卡)"},
    };
    // The first consumption stays in the tables during the second pass, so finding exactly one
    // line then also shows that the bill picks its rows by number.
    for (const auto& c : cases) {
        db.exec(QStringLiteral("insert into [会员消费] ([消费编号],[会员卡号],[消费日期],[消费金额],[付款方式]) "
                               "values (:b,'1001','2025-03-07 09:30:00',:a,:m)"),
                {{QStringLiteral("b"), QString::fromLatin1(c.number)},
                 {QStringLiteral("a"), c.amount},
                 {QStringLiteral("m"), QString::fromUtf8(c.method)}});
        db.exec(QStringLiteral("insert into [消费商品] ([消费编号],[商品名称],[单价],[数量],[折扣率],[折后金额]) "
                               "values (:b,'精油',:p,:q,1,:a)"),
                {{QStringLiteral("b"), QString::fromLatin1(c.number)},
                 {QStringLiteral("p"), c.amount / c.qty},
                 {QStringLiteral("q"), c.qty},
                 {QStringLiteral("a"), c.amount}});
        // Name and card come from the caller; time, method, amount and lines come from the stored
        // rows.
        const auto b = sales::billForConsumption(QString::fromLatin1(c.number), QStringLiteral("张三"),
                                                 QStringLiteral("1001"));
        EXPECT_EQ(b.paymentLine, QString::fromUtf8(c.payment));
        EXPECT_EQ(b.timeLine, QStringLiteral("销售时间：2025-03-07 09:30"));
        ASSERT_EQ(b.lines.size(), 1);
        EXPECT_DOUBLE_EQ(b.lines[0].quantity, c.qty);
        EXPECT_DOUBLE_EQ(b.lines[0].amount, c.amount);
        EXPECT_DOUBLE_EQ(b.totalAmount, c.amount);
        EXPECT_DOUBLE_EQ(b.lengthMm(), 72.0);
    }
}

}  // namespace
