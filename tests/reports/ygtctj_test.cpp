/*
 * Tests the commission statistics, where a summary grid has one row per employee and a detail grid
 * lists the lines of the selected one. A query fills both grids, while a click on a summary row
 * rereads only the detail. The fixture's rows are chosen so that the place of rounding, the match
 * of ticket and line number, and the end of the date range each change the result.
 */
#include <QLineEdit>

#include "reports/ygtctj.h"
#include "statsfixture.h"

namespace {

using stats_test::StatsTest;

class CommissionStats : public StatsTest {
protected:
    // The rows must be in the tables before prepare(), which gets the form ready but runs no
    // query.
    void SetUp() override {
        StatsTest::SetUp();
        // 王丽: a percentage row of 12.5 x 1 at 1 % (0.125) and an amount row
        // of 2 x 3 yuan; 李娜: two percentage rows whose halves meet; a row of
        // the next day. Line 1 exists under two tickets.
        exec(
            "insert into [员工提成] ([员工姓名],[提成比例],[日期],[消费编号],[会员卡号],[会员姓名],[数量],[消费金额],[提成类别],[标记编号]) values "
            "('王丽',1,'2026-12-21 00:00:00','X1','0012','张三',1,12.5,1,1),"
            "('李娜',1,'2026-12-21 00:00:00','X1','0012','张三',1,12.5,1,2),"
            "('王丽',3,'2026-12-21 00:00:00','X2','1203','李四',2,40,2,1),"
            "('李娜',1,'2026-12-21 00:00:00','X2','1203','李四',1,12.5,1,9),"
            "('王丽',10,'2026-12-22 00:00:00','X3','1203','李四',1,100,1,1)");
        exec(
            "insert into [消费商品] ([消费编号],[标记编号],[商品名称]) values ('X1',1,'洗发'),('X2',1,'烫发'),('X1',2,'护理')");
        ygtctjForm->prepare();
    }
};

TEST_F(CommissionStats, SummaryRoundsTheRunningTotalAndDetailNamesTheLine) {
    EXPECT_EQ(rows(ygtctjForm->summaryGrid), 0);
    ASSERT_TRUE(ygtctjForm->query());
    // Rounding after each row, with halves going to the even digit, makes the difference: 李娜 would
    // get 0.25 if her two 0.125 were added first. 王丽 gets 0.12 + 6 = 6.12 on services of 12.5 + 2
    // x 40 = 92.5.
    EXPECT_EQ(db.rows(QStringLiteral("select * from [员工提成汇总]")),
              (QList<QVariantMap>{{{"员工姓名", "王丽"}, {"服务总额", 92.5}, {"提成金额", 6.12}},
                                  // 0.125 -> 0.12, then 0.12 + 0.125 = 0.245 -> 0.24
                                  {{"员工姓名", "李娜"}, {"服务总额", 25.0}, {"提成金额", 0.24}}}));
    EXPECT_EQ(
        db.rows(QStringLiteral("select [消费项目],[提成类型],[消费总额],[提成比例],[提成金额] from [员工提成明细]")),
        (QList<QVariantMap>{
            {{"消费项目", "洗发"}, {"提成类型", "按比例提成"}, {"消费总额", 12.5}, {"提成比例", 1.0}, {"提成金额", 0.12}},
            {{"消费项目", "烫发"}, {"提成类型", "按金额提成"}, {"消费总额", 80.0}, {"提成比例", 0.0}, {"提成金额", 6.0}}}));

    // A click on 李娜: her line of ticket X2 has no sale line 9.
    ASSERT_EQ(rows(ygtctjForm->summaryGrid), 2);
    ygtctjForm->summaryGrid->selectRow(1);
    ASSERT_TRUE(ygtctjForm->showDetail());
    // The line without a sale stays in the list with an empty name; dropping it would make the
    // detail disagree with the summary.
    EXPECT_EQ(column(ygtctjForm->detailGrid, QStringLiteral("消费项目")), (QStringList{QStringLiteral("护理"), QString()}));

    // New dates without "查询": a click lists the new range, the summary stays.
    ygtctjForm->toBox->setText(QStringLiteral("2026-12-22"));
    ygtctjForm->summaryGrid->selectRow(0);
    ASSERT_TRUE(ygtctjForm->showDetail());
    // The third line comes from the 22nd: 10 % of 100.
    EXPECT_EQ(column(ygtctjForm->detailGrid, QStringLiteral("提成金额")),
              (QStringList{QStringLiteral("0.12"), QStringLiteral("6"), QStringLiteral("10")}));
    EXPECT_EQ(column(ygtctjForm->summaryGrid, QStringLiteral("提成金额")),
              (QStringList{QStringLiteral("6.12"), QStringLiteral("0.24")}));
    // Puts back the range the summary was made for, so that the printed period and totals belong
    // together.
    ygtctjForm->toBox->setText(QStringLiteral("2026-12-21"));

    ygtctjForm->printButton->click();
    const QStringList texts = reportTexts(previews.last());
    // The sheet totals both employees: 92.5 + 25 = 117.5 and 6.12 + 0.24 = 6.36.
    for (const char* t : {"员工提成统计表", "统计时间：2026-12-21 至 2026-12-21", "记录数：2", "117.5", "6.36"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
}

TEST_F(CommissionStats, NameFilterAndBadDatesKeepBothGrids) {
    // Part of a name is enough to match, and the detail follows to the one employee left.
    ygtctjForm->nameEdit->setText(QStringLiteral("娜"));
    ASSERT_TRUE(ygtctjForm->query());
    EXPECT_EQ(column(ygtctjForm->summaryGrid, QStringLiteral("员工姓名")), QStringList{QStringLiteral("李娜")});
    EXPECT_EQ(column(ygtctjForm->detailGrid, QStringLiteral("会员姓名")),
              (QStringList{QStringLiteral("张三"), QStringLiteral("李四")}));

    ygtctjForm->toBox->setText(QStringLiteral("2026-12-32"));
    // A date that does not exist makes the query fail before either grid is touched, so the
    // earlier result stays on view.
    EXPECT_FALSE(ygtctjForm->query());
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("“2026-12-32”不是有效的日期！")});
    EXPECT_EQ(column(ygtctjForm->summaryGrid, QStringLiteral("员工姓名")), QStringList{QStringLiteral("李娜")});
    EXPECT_EQ(column(ygtctjForm->detailGrid, QStringLiteral("会员姓名")).size(), 2);

    // Rows of the "to" day count whole; nobody matches "赵".
    ygtctjForm->toBox->setText(QStringLiteral("2026-12-22"));
    ygtctjForm->nameEdit->setText(QStringLiteral("王"));
    ASSERT_TRUE(ygtctjForm->query());
    // With the 22nd included the sum is 0.12 + 6 + 10 = 16.12.
    EXPECT_EQ(column(ygtctjForm->summaryGrid, QStringLiteral("提成金额")), QStringList{QStringLiteral("16.12")});
    ygtctjForm->nameEdit->setText(QStringLiteral("赵"));
    // Finding nobody is still a successful query, so unlike the bad date it empties both grids.
    ASSERT_TRUE(ygtctjForm->query());
    EXPECT_EQ(rows(ygtctjForm->summaryGrid), 0);
    EXPECT_EQ(rows(ygtctjForm->detailGrid), 0);
    ygtctjForm->printButton->click();
    EXPECT_TRUE(reportTexts(previews.last()).contains(QStringLiteral("记录数：0")));
}

}  // namespace
