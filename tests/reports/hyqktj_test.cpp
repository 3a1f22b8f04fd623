/*
 * Tests the member statistics window: its filtered list with the printout, and its bar chart. The
 * fixture stores three members beside the walk-in card, gives that card blank details, and
 * prepares the window last so that it opens on this data. The first test runs combinations of
 * criteria through the list page and prints the last result. The second switches the chart between
 * groupings and compares the bars as short texts.
 */
#include <QComboBox>
#include <QTabWidget>

#include "reports/barchart.h"
#include "reports/hyqktj.h"
#include "statsfixture.h"

namespace {

using stats_test::StatsTest;

class MemberStats : public StatsTest {
protected:
    void SetUp() override {
        StatsTest::SetUp();
        exec(
            "insert into [会员信息] ([会员卡号],[会员姓名],[会员卡等级],[优惠方式],[加入日期],[出生日期],[单位职业]) values "
            "('0012','张三','金卡','折扣','2026-12-20 00:00:00','1980-05-01 00:00:00','银行'),"
            "('1203','李四','普通会员','折扣','2026-12-21 00:00:00','1975-02-03 00:00:00','银行'),"
            "('2001','王五','普通会员','无','2026-12-22 00:00:00','1980-11-11 00:00:00','学校')");
        // The walk-in card of every database takes part like any member.
        exec("update [会员信息] set [加入日期]='2020-01-01 00:00:00',[出生日期]='',[单位职业]='' where [会员卡号]='0000'");
        hyqktjForm->prepare();
    }
    // Flattens each bar to "label:count", so order, label and number are compared in one step; a
    // bar with a blank label reads ":1".
    QStringList bars() const {
        QStringList out;
        for (const reports::ChartBar& b : hyqktjForm->chart->bars())
            out << b.label + QLatin1Char(':') + QString::number(b.count);
        return out;
    }
};

TEST_F(MemberStats, OpensOnEveryMemberAndFiltersByJoinDateLevelAndText) {
    reports::StatsPage* page = hyqktjForm->page(0);
    EXPECT_TRUE(page->fromBox->text().isEmpty());
    // Three inserted members and the walk-in card.
    EXPECT_EQ(column(page->grid, QStringLiteral("会员卡号")).size(), 4);
    // Both ends of the join range are inclusive, and an empty end leaves that side open. In the
    // third case the range admits 0012 and 1203, and the level then leaves 1203. In the last, "12"
    // is found anywhere in the card number, so 0012 and 1203 match while 2001 does not.
    const struct {
        const char* from;
        const char* to;
        const char* level;
        const char* card;
        QStringList cards;
    } cases[] = {
        {"2026-12-21", "", "所有名称", "", {"1203", "2001"}},
        {"", "2026-12-21", "所有名称", "", {"0000", "0012", "1203"}},
        {"2026-12-20", "2026-12-21", "普通会员", "", {"1203"}},
        {"", "", "所有名称", "12", {"0012", "1203"}},
    };
    // Each round sets every criterion again, so nothing carries over from the round before.
    for (const auto& c : cases) {
        setRange(page, QString::fromUtf8(c.from), QString::fromUtf8(c.to));
        page->list(QStringLiteral("会员等级："))->setCurrentText(QString::fromUtf8(c.level));
        page->text(QStringLiteral("会员卡号："))->setText(QString::fromUtf8(c.card));
        ASSERT_TRUE(page->query());
        EXPECT_EQ(column(page->grid, QStringLiteral("会员卡号")), c.cards) << c.from << c.to << c.level << c.card;
    }
    // Prints the result of the last case, hence the two records expected below.
    page->printButton->click();
    const reports::ReportDocument& doc = previews.last();
    EXPECT_EQ(doc.name, QStringLiteral("会员情况统计表"));
    EXPECT_EQ(doc.columns.size(), 10);
    EXPECT_EQ(doc.title.size(), 2);  // the title and a space: no criteria or date line
    EXPECT_TRUE(reportTexts(doc).contains(QStringLiteral("记录数：2")));
}

TEST_F(MemberStats, ChartsReplaceTheirBarsUnderTheChosenTitle) {
    EXPECT_EQ(hyqktjForm->chart->title(), QStringLiteral("会员情况统计"));
    EXPECT_TRUE(hyqktjForm->chart->bars().isEmpty());
    hyqktjForm->chartChoice->setCurrentText(QStringLiteral("按出生日期"));
    hyqktjForm->chartButton->click();
    EXPECT_EQ(hyqktjForm->chart->title(), QStringLiteral("按出生日期"));
    // Birth dates are grouped by year: 1980 occurs twice, and the walk-in card's empty date is
    // counted as 未填 after the years.
    EXPECT_EQ(bars(), (QStringList{QStringLiteral("1975:1"), QStringLiteral("1980:2"), QStringLiteral("未填:1")}));
    // The grouping is also stored in a table, with one row for each of the three bars.
    EXPECT_EQ(db.count(QStringLiteral("出生日期统计")), 3);
    EXPECT_NE(reports::BarChart::colourOf(0), reports::BarChart::colourOf(1));
    EXPECT_NE(reports::BarChart::colourOf(1), reports::BarChart::colourOf(2));

    hyqktjForm->chartChoice->setCurrentText(QStringLiteral("按会员卡等级"));
    hyqktjForm->chartButton->click();
    EXPECT_EQ(bars(), (QStringList{QStringLiteral("无卡客户:1"), QStringLiteral("普通会员:2"), QStringLiteral("金卡:1")}));
    hyqktjForm->chartChoice->setCurrentText(QStringLiteral("按职业单位"));
    hyqktjForm->chartButton->click();
    // A blank occupation keeps its empty label here, unlike a blank birth date, which gets a
    // caption of its own.
    EXPECT_EQ(bars(), (QStringList{QStringLiteral(":1"), QStringLiteral("学校:1"), QStringLiteral("银行:2")}));

    // Reopening resets the chart.
    hyqktjForm->prepare();
    EXPECT_EQ(hyqktjForm->chart->title(), QStringLiteral("会员情况统计"));
    EXPECT_TRUE(hyqktjForm->chart->bars().isEmpty());
}

}  // namespace
