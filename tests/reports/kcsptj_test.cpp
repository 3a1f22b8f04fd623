/*
 * Tests the stock, goods consumption, recharge and exchange statistics, each in one test on the
 * shared fixture. Every test inserts rows on the default day and on the day after, prepares the
 * window, and then compares grids, criteria and printed totals. The rows of the later day carry
 * conspicuous amounts, so a wrong upper bound would show in the sums. Printing reuses the current
 * result of a page, so criteria are cleared before a full list is printed.
 */
#include <QComboBox>
#include <QLineEdit>

#include "reports/hycztj.h"
#include "reports/kcsptj.h"
#include "statsfixture.h"

namespace {

using stats_test::StatsTest;

TEST_F(StatsTest, StockValuesMovementsAndReturns) {
    exec("insert into [商品类别] ([类别名称]) values ('产品类')");  // after the seeded 服务类
    // Stock is valued at the purchase price and not the sale price: 3 × 20 = 60, 1 × 30 = 30 and 0
    // × 0 = 0.
    exec(
        "insert into [商品信息] ([商品编号],[商品名称],[预售单价],[进货单价],[数量],[所属类别]) values "
        "('P1','洗发水',35,20,3,'产品类'),('P2','护发素',50,30,1,'产品类'),('S1','洗发',10,0,0,'服务类')");
    // A purchase of 5 and a return of 2 on the "to" day; one the day after.
    exec(
        "insert into [商品进退单] ([日期],[商品编号],[数量],[操作员]) values "
        "('2026-12-21 00:00:00','P1',5,'超级用户'),('2026-12-21 00:00:00','P1',-2,'超级用户'),('2026-12-22 00:00:00','P2',9,'超级用户')");
    kcsptjForm->prepare();
    reports::StatsPage* stock = kcsptjForm->page(0);
    EXPECT_EQ(column(stock->grid, QStringLiteral("库存总价")),
              (QStringList{QStringLiteral("60"), QStringLiteral("30"), QStringLiteral("0")}));
    // Entry 0 stands for no restriction and entry 1 is the seeded category, so the one added above
    // comes third.
    EXPECT_EQ(stock->list(QStringLiteral("商品类别："))->itemText(2), QStringLiteral("产品类"));
    stock->list(QStringLiteral("商品类别："))->setCurrentText(QStringLiteral("产品类"));
    // The text may stand anywhere in the name: 洗发水 contains it, 护发素 does not.
    stock->text(QStringLiteral("商品名称："))->setText(QStringLiteral("发水"));
    stock->query();
    EXPECT_EQ(column(stock->grid, QStringLiteral("商品编号")), QStringList{QStringLiteral("P1")});
    // Both criteria are taken back so that the printout covers the three items again.
    stock->list(QStringLiteral("商品类别："))->setCurrentIndex(0);
    stock->text(QStringLiteral("商品名称："))->clear();
    stock->query();
    stock->printButton->click();
    QStringList texts = reportTexts(previews.last());
    EXPECT_EQ(previews.last().name, QStringLiteral("商品库存情况表"));
    EXPECT_TRUE(texts.contains(QStringLiteral("记录数：3")));
    EXPECT_TRUE(texts.contains(QStringLiteral("90")));  // 60 + 30 + 0

    reports::StatsPage* moves = kcsptjForm->page(1);
    EXPECT_EQ(column(moves->grid, QStringLiteral("进货数量")), (QStringList{QStringLiteral("5"), QStringLiteral("-2")}));
    // Movements are valued at the item's purchase price of 20, and a return keeps its minus sign:
    // 5 × 20 = 100 and -2 × 20 = -40. The printed totals are therefore net, 3 pieces and 60.
    EXPECT_EQ(column(moves->grid, QStringLiteral("进货总价")), (QStringList{QStringLiteral("100"), QStringLiteral("-40")}));
    moves->printButton->click();
    texts = reportTexts(previews.last());
    EXPECT_EQ(previews.last().name, QStringLiteral("商品进退货情况表"));
    for (const char* t : {"统计时间：2026-12-21 至 2026-12-21", "记录数：2", "3", "60"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
}

TEST_F(StatsTest, GoodsConsumptionSumsPerItemOverTheDay) {
    // The three tickets of the day add up to 1 + 2 + 1 = 4 pieces and 10.1 + 20.2 + 0.1 = 30.4.
    // These fractions have no exact binary form, so the check also covers that the sum is shown
    // without stray digits.
    exec(
        "insert into [消费商品] ([消费编号],[消费日期],[商品编号],[商品名称],[所属类别],[数量],[折后金额]) values "
        "('A','2026-12-21 09:00:00','S1','洗发','服务类',1,10.1),('B','2026-12-21 12:00:00','S1','洗发','服务类',2,20.2),"
        "('C','2026-12-21 23:59:59','S1','洗发','服务类',1,0.1),('D','2026-12-22 00:00:00','S1','洗发','服务类',9,90)");
    spxftjForm->prepare();
    reports::StatsPage* summary = spxftjForm->page(0);
    EXPECT_EQ(column(summary->grid, QStringLiteral("消费数量")), QStringList{QStringLiteral("4")});
    EXPECT_EQ(column(summary->grid, QStringLiteral("合计金额")), QStringList{QStringLiteral("30.4")});
    // The second page lists single sales, so the item that fills one summary line appears three
    // times here.
    EXPECT_EQ(rows(spxftjForm->page(1)->grid), 3);
    spxftjForm->page(1)->printButton->click();
    EXPECT_EQ(previews.last().name, QStringLiteral("商品消费明细表"));
    EXPECT_TRUE(reportTexts(previews.last()).contains(QStringLiteral("30.4")));
}

TEST_F(StatsTest, RechargeTypesAndExchangesByCardOrName) {
    // The first two rows fall within the day and give 100 + 50 = 150 paid and 120 + 50 = 170
    // credited; the third starts at the next midnight.
    exec(
        "insert into [会员充值] ([会员卡号],[会员姓名],[交费日期],[付款方式],[交费金额],[实际到账],[充值类型]) values "
        "('0012','张三','2026-12-21 08:00:00','现金',100,120,'储值充值'),"
        "('0012','张三','2026-12-21 23:59:59','微信',50,50,'计次充值'),"
        "('0012','张三','2026-12-22 00:00:00','现金',70,70,'储值充值')");
    exec(
        "insert into [兑换商品记录] ([会员卡号],[会员姓名],[兑换日期],[商品编号],[商品名称],[兑换数量],[兑换分数]) values "
        "('0012','张三','2026-12-21 00:00:00','G1','毛巾',2,200),('1203','李小四','2026-12-21 00:00:00','G1','毛巾',1,100),"
        "('1203','李小四','2026-12-22 00:00:00','G1','毛巾',7,700)");
    hycztjForm->prepare();
    reports::StatsPage* topUps = hycztjForm->page(0);
    EXPECT_EQ(rows(topUps->grid), 2);
    topUps->printButton->click();
    QStringList texts = reportTexts(previews.last());
    for (const char* t : {"会员充值统计表", "充值时间：2026-12-21 至 2026-12-21", "记录数：2", "150", "170"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
    topUps->list(QStringLiteral("交费类型："))->setCurrentText(QStringLiteral("计次充值"));
    topUps->query();
    EXPECT_EQ(column(topUps->grid, QStringLiteral("付款方式")), QStringList{QStringLiteral("微信")});

    dhsptjForm->prepare();
    reports::StatsPage* exchanges = dhsptjForm->page(0);
    EXPECT_EQ(rows(exchanges->grid), 2);
    // The card criterion also searches the member's name: 小 is found in one name, 001 in card 0012
    // and 12 in both card numbers, while 赵 occurs nowhere.
    for (const auto& [typed, expected] : {std::pair{"小", 1}, std::pair{"001", 1}, std::pair{"12", 2}, std::pair{"赵", 0}}) {
        exchanges->text(QStringLiteral("会员卡号："))->setText(QString::fromUtf8(typed));
        exchanges->query();
        EXPECT_EQ(rows(exchanges->grid), expected) << typed;
    }
    // The last round left no rows, so the criterion is cleared and queried again before printing.
    // The quantities are then 2 + 1 = 3.
    exchanges->text(QStringLiteral("会员卡号："))->clear();
    exchanges->query();
    exchanges->printButton->click();
    texts = reportTexts(previews.last());
    for (const char* t : {"兑换商品统计表", "兑换时间：2026-12-21 至 2026-12-21", "记录数：2", "数量合计：3"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
}

}  // namespace
