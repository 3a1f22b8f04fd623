/*
 * Tests the comprehensive statistics: a set of figures on takings and top-ups, with grids for
 * goods sold and for top-ups. The form is prepared first, then a period is chosen and compute()
 * fills the labels and grids, after which the current tab decides what is printed. Rows placed
 * right at midnight check the edges of each period. The same figures must also reach the recorded
 * preview and the exported workbook.
 */
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include "reports/zhtj.h"
#include "statsfixture.h"
#include "support/PdfTools.h"
#include "support/fakefiles.h"

namespace {

using stats_test::StatsTest;

class Comprehensive : public StatsTest {
protected:
    // Keeps the order of the form's labels, so the comparisons below check position as well as
    // text.
    QStringList figureTexts() const {
        QStringList out;
        for (QLabel* l : zhtjForm->figures) out << l->text();
        return out;
    }
};

// Bill B, one second before midnight, still belongs to the day, and bill C at 00:00:00 of the next
// day does not. B is also held, which decides where its 25 may be counted.
TEST_F(Comprehensive, TakingsOfTheDayByMethodWithHeldBillsApart) {
    // 60 cash + 40 stored settled; a held bill of 25 cash; a ticket of tomorrow.
    exec(
        "insert into [会员消费] ([消费编号],[会员卡号],[消费日期],[消费金额],[现金],[储值卡],[消费次数],[结帐状态]) values "
        "('A','0012','2026-12-21 00:00:00',100,60,40,0,'已结帐'),"
        "('B','0012','2026-12-21 23:59:59',25,25,0,2,'挂单'),"
        "('C','0012','2026-12-22 00:00:00',999,999,0,5,'已结帐')");
    // The first top-up pays 100 and credits 120, so 20 is a gift. The third falls on the next
    // midnight and must stay out.
    exec(
        "insert into [会员充值] ([会员卡号],[交费日期],[付款方式],[交费金额],[实际到账],[充值类型]) values "
        "('0012','2026-12-21 10:00:00','现金',100,120,'储值充值'),"
        "('0012','2026-12-21 11:00:00','微信',30.1,30.1,'计次充值'),"
        "('0012','2026-12-22 00:00:00','现金',500,500,'储值充值')");
    zhtjForm->prepare();
    EXPECT_TRUE(zhtjForm->todayButton->isChecked());
    EXPECT_FALSE(zhtjForm->fromBox->isEnabled());
    // Before a computation the figures carry no unit, which sets them apart from a computed zero
    // such as 0.00元.
    const QStringList blank{"现金消费：0.00",   "储值卡消费：0.00", "信用卡消费：0.00", "微信消费：0.00",
                            "支付宝消费：0.00", "代金券消费：0.00", "现金交费：0.00",   "信用卡交费：0.00",
                            "代金券交费：0.00", "微信交费：0.00",   "支付宝交费：0.00", "交费时赠送：0.00",
                            "计次消费：0.00",   "消费总金额：0.00", "实收现金数：0.00", "挂账总金额：0.00"};
    EXPECT_EQ(figureTexts(), blank);
    EXPECT_EQ(rows(zhtjForm->salesGrid), 0);
    EXPECT_EQ(rows(zhtjForm->topUpGrid), 0);
    // The summary sheet before any statistics prints zeros; the two top-up
    // methods nobody pays by always print with their unit.
    zhtjForm->tabs->setCurrentIndex(2);
    zhtjForm->printButton->click();
    const QStringList before = reportTexts(previews.last());
    // contains() on a list compares whole entries, so a figure with a unit does not match the same
    // figure without one.
    for (const char* t :
         {"现金消费：0.00", "计次消费：0.00", "信用卡交费：0.00元", "代金券交费：0.00元", "统计时间：", "操作员："})
        EXPECT_TRUE(before.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(before.contains(QStringLiteral("信用卡交费：0.00")));

    ASSERT_TRUE(zhtjForm->compute());
    // Cash is 60 + 25 = 85 because the held bill's payment counts, yet total consumption is 100
    // without it and the 25 stands apart. Cash received adds the cash top-up: 85 + 100 = 185. The
    // two counted visits come from the held bill as well.
    EXPECT_EQ(figureTexts(),
              (QStringList{"现金消费：85.00元", "储值卡消费：40.00元", "信用卡消费：0.00元", "微信消费：0.00元",
                           "支付宝消费：0.00元", "代金券消费：0.00元", "现金交费：100.00元", "信用卡交费：0.00元",
                           "代金券交费：0.00元", "微信交费：30.10元", "支付宝交费：0.00元", "交费时赠送：20.00元",
                           "计次消费：2次", "消费总金额：100.00元", "实收现金数：185.00元", "挂账总金额：25.00元"}));
    EXPECT_EQ(zhtjForm->periodLabel->text(), QStringLiteral("统计时间：2026-12-21 至 2026-12-21"));
    EXPECT_EQ(zhtjForm->operatorLabel->text(), QStringLiteral("操作员：超级用户"));
    EXPECT_EQ(rows(zhtjForm->topUpGrid), 2);

    zhtjForm->printButton->click();
    const QStringList sheet = reportTexts(previews.last());
    EXPECT_EQ(previews.last().name, QStringLiteral("综合统计数据"));
    // The printing time is the fixture's fixed clock, which lets it be compared exactly.
    for (const char* t : {"综合统计数据", "统计时间：2026-12-21 至 2026-12-21", "操作员：超级用户", "实收现金数：185.00元",
                          "打印时间：2026-12-21 10:00:00"})
        EXPECT_TRUE(sheet.contains(QString::fromUtf8(t))) << t;

    // The figures export as numbers beside their captions.
    support::FakeFiles files;
    const QString path = db.dir() + QStringLiteral("/综合.xlsx");
    files.answer(path);
    zhtjForm->exportButton->click();
    // The sixteen figures and two more rows, one of them the period.
    EXPECT_EQ(msgs.texts().last(), QStringLiteral("导出完成，共 18 条记录。"));
    const QString xml = support::xlsxSheetXml(path);
    for (const char* t : {"<t>统计时间</t>", "<t>2026-12-21 至 2026-12-21</t>", "<t>实收现金数</t>", "<v>185</v>",
                          "<t>微信交费</t>", "<v>30.1</v>", "<t>计次消费</t>", "<v>2</v>"})
        EXPECT_TRUE(xml.contains(QString::fromUtf8(t))) << t << xml.toStdString();
    // Units belong to the labels and the printed sheet; in the workbook they would turn the
    // numbers into text.
    EXPECT_FALSE(xml.contains(QStringLiteral("元")));
}

// The two sales lie one second apart on either side of the month's start, so each period below
// must find exactly one of them.
TEST_F(Comprehensive, PeriodsAndTheirPrintedLines) {
    exec(
        "insert into [消费商品] ([消费编号],[消费日期],[商品编号],[商品名称],[数量],[折后金额]) values "
        "('A','2026-12-01 00:00:00','S1','洗发',1,10),('B','2026-11-30 23:59:59','S1','洗发',1,10)");
    zhtjForm->prepare();
    zhtjForm->monthButton->setChecked(true);
    ASSERT_TRUE(zhtjForm->compute());
    // The month runs from its first day to today, not to its last day.
    EXPECT_EQ(zhtjForm->periodLabel->text(), QStringLiteral("统计时间：2026-12-01 至 2026-12-21"));
    EXPECT_EQ(rows(zhtjForm->salesGrid), 1);
    zhtjForm->tabs->setCurrentIndex(0);
    zhtjForm->printButton->click();
    EXPECT_EQ(previews.last().name, QStringLiteral("商品消费明细表"));
    EXPECT_TRUE(reportTexts(previews.last()).contains(QStringLiteral("统计时间：2026-12-01 至 2026-12-21")));

    zhtjForm->rangeButton->setChecked(true);
    // The date boxes open only with the free range; the fixed periods set their own dates.
    EXPECT_TRUE(zhtjForm->fromBox->isEnabled());
    zhtjForm->fromBox->setText(QStringLiteral("2026-11-30"));
    zhtjForm->toBox->setText(QStringLiteral("2026-11-30"));
    ASSERT_TRUE(zhtjForm->compute());
    // Again one row, but now the sale of 23:59:59, so the last day of a range counts to its end.
    EXPECT_EQ(rows(zhtjForm->salesGrid), 1);
    zhtjForm->tabs->setCurrentIndex(1);
    zhtjForm->printButton->click();
    EXPECT_EQ(previews.last().name, QStringLiteral("会员充值统计表"));
    // The top-up sheet has its own wording for the period, and prints with a count of 0 when
    // nothing was found.
    EXPECT_TRUE(reportTexts(previews.last()).contains(QStringLiteral("充值时间：2026-11-30 至 2026-11-30")));
    EXPECT_TRUE(reportTexts(previews.last()).contains(QStringLiteral("记录数：0")));

    zhtjForm->toBox->setText(QStringLiteral("2026-11-31"));
    // November has 30 days, so compute() refuses and the label keeps the last valid period.
    EXPECT_FALSE(zhtjForm->compute());
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("“2026-11-31”不是有效的日期！")});
    EXPECT_EQ(zhtjForm->periodLabel->text(), QStringLiteral("统计时间：2026-11-30 至 2026-11-30"));
}

}  // namespace
