/*
 * Tests the path from report data to positioned page items. Values are formatted and summed by the
 * document, columnEdges turns column widths into positions, and layOut places texts and frames on
 * pages. Roll paper gives one page that grows with the content, while sheets split the rows over
 * pages and repeat the header. Positions are in millimetres from the paper's top left corner, so
 * expected values are built from margins, row heights and font sizes.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>

#include "reports/ReportDocument.h"
#include "reports/ReportLayout.h"
#include "support/Printers.h"
#include "support/SampleReports.h"

using namespace reports;
using support::sampleReceipt;
using support::sampleStatistics;

namespace {

// One value with its expected text; decimals of -1 prints as many digits as the value needs, 0 or
// more fixes the count.
struct FormatCase {
    QVariant value;
    int decimals;
    QString text;
};

class FormatValue : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatValue, PrintsTheValueAsTheReportShowsIt) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(formatValue(c.value, c.decimals), c.text);
}

// Ties go to the even digit: 0.125 gives 0.12, 0.135 gives 0.14 and 2.5 gives 2. Numeric text is
// rounded like a number when decimals are fixed, but stays as written with -1, which keeps the
// zeros of 0001.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatValue,
    ::testing::Values(
        FormatCase{QVariant(), -1, QString()}, FormatCase{QVariant(300.0), -1, QStringLiteral("300")},
        FormatCase{QVariant(12.5), -1, QStringLiteral("12.5")}, FormatCase{QVariant(0.1 + 0.2), -1, QStringLiteral("0.3")},
        FormatCase{QVariant(-3), -1, QStringLiteral("-3")}, FormatCase{QVariant(12.5), 2, QStringLiteral("12.50")},
        FormatCase{QVariant(0.125), 2, QStringLiteral("0.12")}, FormatCase{QVariant(0.135), 2, QStringLiteral("0.14")},
        FormatCase{QVariant(-26.8), 2, QStringLiteral("-26.80")}, FormatCase{QVariant(2.5), 0, QStringLiteral("2")},
        FormatCase{QVariant(QStringLiteral("52.5")), 2, QStringLiteral("52.50")},
        FormatCase{QVariant(QStringLiteral("0001")), -1, QStringLiteral("0001")},
        FormatCase{QVariant(QStringLiteral("洗发")), 2, QStringLiteral("洗发")},
        FormatCase{QVariant(QDateTime(QDate(2025, 3, 7), QTime(9, 5))), -1, QStringLiteral("2025-03-07 09:05:00")},
        FormatCase{QVariant(QDate(2025, 3, 7)), -1, QStringLiteral("2025-03-07")}));

// A width of 0 marks the column that takes what the fixed ones leave; the amount column also fixes
// two decimals, which its sums follow.
ReportDocument threeColumns() {
    ReportDocument d;
    d.addColumn(QStringLiteral("消费项目"), 26).addColumn(QStringLiteral("数量"), 10, Align::Right);
    d.addColumn(QStringLiteral("金额"), 0, Align::Right, 2);
    return d;
}

TEST(ReportSums, AddInExactDecimalsAndSkipText) {
    ReportDocument d = threeColumns();
    d.addRow({QStringLiteral("洗发"), 1, 3.5});
    d.addRow({QStringLiteral("护理"), 2.5, 26.8});
    d.addRow({QStringLiteral("退货"), -1, -0.1});
    d.addRow({QStringLiteral("备注行"), QVariant(), QStringLiteral("无")});
    d.addRow({QStringLiteral("短行")});
    // 1 + 2.5 - 1 = 2.5. The empty value and the row too short to reach this column add nothing.
    EXPECT_DOUBLE_EQ(d.sum(1), 2.5);
    EXPECT_EQ(d.pieceText(Piece::sum(1)), QStringLiteral("2.5"));
    EXPECT_EQ(d.pieceText(Piece::sum(2, QStringLiteral("金额合计："))), QStringLiteral("金额合计：30.20"));
    // A column holding text alone still sums to a printable 0.
    EXPECT_EQ(d.pieceText(Piece::sum(0)), QStringLiteral("0"));
    EXPECT_EQ(d.cellText(1, 2), QStringLiteral("26.80"));
    // A cell beyond the end of a short row reads as empty text.
    EXPECT_EQ(d.cellText(4, 2), QString());
}

TEST(ReportColumns, ShareTheRestOrShrinkToThePaper) {
    ReportDocument d = threeColumns();
    d.paper = Paper::rollOf(58, 84, 3);
    // 58 mm less two 3 mm margins leaves 52; the fixed 26 and 10 leave 16 for the last column,
    // which ends at 55.
    EXPECT_EQ(columnEdges(d), (QList<double>{3, 29, 39, 55}));

    d.columns[2].widthMm = 0;
    d.addColumn(QStringLiteral("备注"), 0);
    // Two open columns share those 16 mm equally, 8 each, so the new edge lies at 47.
    EXPECT_EQ(columnEdges(d), (QList<double>{3, 29, 39, 47, 55}));

    d.columns = {{QStringLiteral("甲"), 78}, {QStringLiteral("乙"), 26}};  // 104 mm on 52 mm of paper
    // Widths beyond the paper shrink in proportion: 78 and 26 are halved to 39 and 13.
    EXPECT_EQ(columnEdges(d), (QList<double>{3, 42, 55}));
}

// Returns the first text item that equals the text exactly, or null. The pointer leads into the
// page, so the layout must outlive it, and callers check for null before reading it.
const Item* findText(const Page& p, const QString& text) {
    for (const Item& i : p.items)
        if (i.kind == Item::Kind::Text && i.text == text) return &i;
    return nullptr;
}

TEST(RollLayout, IsOnePageOfTheReportsLength) {
    // Seven more lines at 6 mm each add 42 mm, taking the length from 84 to 126.
    for (const auto& [lines, length] : {std::pair{3, 84.0}, std::pair{10, 126.0}}) {
        const Layout l = layOut(sampleReceipt(lines));
        ASSERT_EQ(l.pages.size(), 1);
        EXPECT_TRUE(l.roll);
        EXPECT_EQ(l.sizeMm, QSizeF(58, length)) << lines;
    }
    const Layout l = layOut(sampleReceipt(3));
    const Page& p = l.pages[0];
    EXPECT_EQ(p.texts(), (QStringList{"禾朗美容院",
                                      "销 售 单",
                                      "会员姓名：张三(1001)",
                                      "销售时间：2025-03-07 14:30",
                                      "付款金额：￥60.00(现金)",
                                      "消费项目",
                                      "数量",
                                      "金额",
                                      "项目1",
                                      "1",
                                      "10.00",
                                      "项目2",
                                      "1",
                                      "20.00",
                                      "项目3",
                                      "1",
                                      "30.00",
                                      "合计：",
                                      "3",
                                      "60.00",
                                      "谢谢光临，欢迎再次惠顾！",
                                      "电话：0571-88886666",
                                      "地址：杭州市西湖区文三路100号"}));

    // Title: 2 x 10 pt (5.2917 mm) + 3 x 9 pt (4.7625 mm) + rule 2 mm below the 3 mm margin.
    const double headerTop = 3 + 2 * (10 * 25.4 / 72 * 1.5) + 3 * (9 * 25.4 / 72 * 1.5) + 2;
    // The quantity column runs from 31 to 41 mm; its text box is narrower by the padding on both
    // sides.
    const Item* caption = findText(p, QStringLiteral("数量"));
    ASSERT_NE(caption, nullptr);
    EXPECT_NEAR(caption->rectMm.top(), headerTop, 1e-9);
    EXPECT_NEAR(caption->rectMm.left(), 31 + kCellPaddingMm, 1e-9);
    EXPECT_NEAR(caption->rectMm.width(), 10 - 2 * kCellPaddingMm, 1e-9);
    EXPECT_EQ(caption->align, Align::Right);
    const Item* third = findText(p, QStringLiteral("30.00"));
    ASSERT_NE(third, nullptr);
    // Below the header line of 9 pt text, two rows of 6 mm come before the third.
    EXPECT_NEAR(third->rectMm.top(), headerTop + 9 * 25.4 / 72 * 1.5 + 2 * 6, 1e-9);
    EXPECT_NEAR(third->rectMm.height(), 6, 1e-9);

    // "合计：" keeps to its own column because the next one holds the sum.
    const Item* total = findText(p, QStringLiteral("合计："));
    ASSERT_NE(total, nullptr);
    EXPECT_NEAR(total->rectMm.right(), 31 - kCellPaddingMm, 1e-9);
    const Item* thanks = findText(p, QStringLiteral("谢谢光临，欢迎再次惠顾！"));
    ASSERT_NE(thanks, nullptr);
    EXPECT_EQ(thanks->align, Align::Center);
    // The closing line spans the full width between the margins, 3 to 55 mm, and is centred there.
    EXPECT_NEAR(thanks->rectMm.left(), 3 + kCellPaddingMm, 1e-9);
    EXPECT_NEAR(thanks->rectMm.right(), 55 - kCellPaddingMm, 1e-9);
}

TEST(RollLayout, GrowsInsteadOfCuttingOff) {
    ReportDocument d = sampleReceipt(3);
    // Twenty extra lines cannot fit in the 84 mm of the three-line receipt, so the paper has to
    // lengthen.
    for (int i = 0; i < 20; ++i) d.addSummary(QStringLiteral("附加%1").arg(i));
    const Layout l = layOut(d);
    ASSERT_EQ(l.pages.size(), 1);
    const Item* lastLine = findText(l.pages[0], QStringLiteral("附加19"));
    ASSERT_NE(lastLine, nullptr);
    EXPECT_GT(l.sizeMm.height(), 84);
    // The page ends one 3 mm margin below the lowest line.
    EXPECT_NEAR(l.sizeMm.height(), lastLine->rectMm.bottom() + 3, 1e-9);
}

// First card number on each page and how many rows it holds.
std::vector<std::pair<QString, int>> rowsPerPage(const Layout& l) {
    // Rows are recognised by card numbers starting with K. A page holding just the summary gives
    // an empty first number and a count of 0.
    std::vector<std::pair<QString, int>> out;
    for (const Page& p : l.pages) {
        QString first;
        int n = 0;
        for (const QString& t : p.texts())
            if (t.startsWith(QLatin1Char('K'))) {
                if (n++ == 0) first = t;
            }
        out.emplace_back(first, n);
    }
    return out;
}

// Rows and summary lines to lay out, with the first card and row count expected on each resulting
// page.
struct PagingCase {
    int rows;
    int summaryLines;
    std::vector<std::pair<QString, int>> pages;
};

class SheetPaging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(SheetPaging, SplitsRowsAndEndsWithTheSummary) {
    const PagingCase& c = GetParam();
    const ReportDocument d = sampleStatistics(c.rows, c.summaryLines);
    const Layout l = layOut(d);
    EXPECT_FALSE(l.roll);
    EXPECT_EQ(l.sizeMm, QSizeF(210, 297));
    EXPECT_EQ(rowsPerPage(l), c.pages);
    const QString count = QStringLiteral("记录数：%1").arg(c.rows);
    for (int i = 0; i < l.pages.size(); ++i) {
        const QStringList t = l.pages[i].texts();
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(t.count(QStringLiteral("会员消费汇总表")), i == 0 ? 1 : 0);
        EXPECT_EQ(t.count(QStringLiteral("消费总额")), 1);  // the header repeats on every page
        // Each summary line carries the same record count text, so counting it shows that the
        // block is whole and on the last page alone.
        EXPECT_EQ(t.count(count), i == l.pages.size() - 1 ? c.summaryLines : 0);
        // 287 mm is the A4 height of 297 less the 10 mm bottom margin.
        for (const Item& it : l.pages[i].items) EXPECT_LE(it.rectMm.bottom(), 287 + 1e-9) << it.text.toStdString();
    }
    const Page& last = l.pages.back();
    // The summary covers the whole report, not its last page: 100 rows give 100 and 1050 although
    // that page holds 13 rows.
    EXPECT_NE(findText(last, QStringLiteral("%1").arg(c.rows)), nullptr);
    EXPECT_NE(findText(last, formatValue(10.5 * c.rows)), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, SheetPaging,
                         ::testing::Values(PagingCase{0, 1, {{QString(), 0}}},
                                           PagingCase{42, 1, {{"K1", 42}, {QString(), 0}}}, PagingCase{41, 1, {{"K1", 41}}},
                                           PagingCase{100, 1, {{"K1", 42}, {"K43", 45}, {"K88", 13}}},
                                           PagingCase{87, 1, {{"K1", 42}, {"K43", 45}, {QString(), 0}}},
                                           // Three summary lines stay together: 15 mm do not fit after 41 rows (278 mm).
                                           PagingCase{41, 3, {{"K1", 41}, {QString(), 0}}}, PagingCase{40, 3, {{"K1", 40}}}));

TEST(SheetLayout, LandscapeSwapsThePaperAndFramesEveryCell) {
    ReportDocument d = sampleStatistics(3);
    d.paper = Paper::a4(Orientation::Landscape);
    d.framed = true;
    const Layout l = layOut(d);
    EXPECT_EQ(l.sizeMm, QSizeF(297, 210));
    int frames = 0;
    for (const Item& i : l.pages[0].items)
        if (i.kind == Item::Kind::Frame) ++frames;
    // Four columns, for the header and three rows, make 16 frames; the summary line has none.
    EXPECT_EQ(frames, 4 * (1 + 3));
    // Landscape makes the width 297 mm, so the last column ends at 287, 10 mm from the edge.
    EXPECT_EQ(columnEdges(d).back(), 287);
    // "记录数：3" runs over the two columns that hold nothing else.
    const Item* count = findText(l.pages[0], QStringLiteral("记录数：3"));
    ASSERT_NE(count, nullptr);
    EXPECT_NEAR(count->rectMm.right(), 90 - kCellPaddingMm, 1e-9);
}

}  // namespace
