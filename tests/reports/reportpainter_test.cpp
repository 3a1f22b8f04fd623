/*
 * Exports sample reports straight to PDF files in a temporary folder and reads them back with the
 * PDF tools, with no preview or printer between. A receipt must give one page as long as its
 * content, while a statistics list must break over A4 pages. The checks cover page size, page
 * count, title, fonts and the lines of text. An export that cannot be written must return false.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "reports/reportpainter.h"
#include "support/PdfTools.h"
#include "support/Printers.h"
#include "support/SampleReports.h"
#include "support/screenfixture.h"

using namespace reports;
using support::pdfFonts;
using support::pdfInfo;
using support::pdfLines;

namespace {

using ReportPdf = support::OwnWindowsTest;

// In points, 58 mm is 164.4 and 84 mm is 238.1, which gives the 164 x 238 expected below.
TEST_F(ReportPdf, ReceiptOnItsRollWithChineseText) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bill.pdf"));
    ASSERT_TRUE(exportPdf(support::sampleReceipt(3), path));

    // 58 x 84 mm; Qt's PDF writer gives page boxes in whole points.
    EXPECT_EQ(pdfInfo(path, QStringLiteral("Page size")), QStringLiteral("164 x 238 pts"));
    EXPECT_EQ(pdfInfo(path, QStringLiteral("Pages")), QStringLiteral("1"));
    EXPECT_EQ(pdfInfo(path, QStringLiteral("Title")), QStringLiteral("顾客消费单"));
    // Read back as printed: 禾, 金, 目 and 水 come out as ideographs, not as
    // the radicals that share their glyphs.
    EXPECT_EQ(pdfLines(path), (QStringList{"禾朗美容院", "销 售 单", "会员姓名：张三(1001)", "销售时间：2025-03-07 14:30",
                                           "付款金额：￥60.00(现金)", "消费项目 数量 金额", "项目1 1 10.00", "项目2 1 20.00",
                                           "项目3 1 30.00", "合计： 3 60.00", "谢谢光临，欢迎再次惠顾！",
                                           "电话：0571-88886666", "地址：杭州市西湖区文三路100号"}));
    EXPECT_EQ(pdfFonts(path), (QStringList{"NotoSansCJKsc-Bold", "NotoSansCJKsc-Regular"}));

    // Writes to the same path again, so the export has to replace the earlier file. Seven more
    // items at 6 mm each lengthen the page from 84 to 126 mm, or 357 points.
    ASSERT_TRUE(exportPdf(support::sampleReceipt(10), path));
    EXPECT_EQ(pdfInfo(path, QStringLiteral("Page size")), QStringLiteral("164 x 357 pts"));  // 58 x 126 mm
}

// The 100 rows must be split without loss or repetition: 42 + 45 + 13.
TEST_F(ReportPdf, LongSheetPagesWithHeaderOnEachAndSummaryLast) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.pdf"));
    ReportDocument doc = support::sampleStatistics(100);
    ASSERT_TRUE(exportPdf(doc, path));

    EXPECT_EQ(pdfInfo(path, QStringLiteral("Page size")), QStringLiteral("595 x 842 pts (A4)"));
    EXPECT_EQ(pdfInfo(path, QStringLiteral("Pages")), QStringLiteral("3"));
    const QStringList first = pdfLines(path, 1, 1);
    // The first page also carries the title and the filter line above the column heading, so it
    // holds three rows fewer than the second.
    ASSERT_EQ(first.size(), 3 + 42);
    EXPECT_EQ(first.mid(0, 4), (QStringList{"会员消费汇总表", "会员类型：所有类型 消费日期：2025-03-01 至 2025-03-31",
                                            "会员卡号 会员姓名 消费次数 消费总额", "K1 会员1 1 10.5"}));
    EXPECT_EQ(first.back(), QStringLiteral("K42 会员42 1 10.5"));
    const QStringList second = pdfLines(path, 2, 2);
    ASSERT_EQ(second.size(), 1 + 45);
    EXPECT_EQ(second.front(), QStringLiteral("会员卡号 会员姓名 消费次数 消费总额"));
    EXPECT_EQ(second[1], QStringLiteral("K43 会员43 1 10.5"));
    EXPECT_EQ(second.back(), QStringLiteral("K87 会员87 1 10.5"));
    const QStringList last = pdfLines(path, 3, 3);
    // Column heading, the 13 rows left over, and the summary, which must not appear before the
    // last row.
    ASSERT_EQ(last.size(), 1 + 13 + 1);
    EXPECT_EQ(last[1], QStringLiteral("K88 会员88 1 10.5"));
    // Record count, then the column sums: 100 times 1 visit and 100 times 10.5.
    EXPECT_EQ(last.back(), QStringLiteral("记录数：100 100 1050"));

    // Turns the same document to landscape; the lower page holds fewer rows, so a fourth page is
    // needed.
    doc.paper = Paper::a4(Orientation::Landscape);
    ASSERT_TRUE(exportPdf(doc, path));
    EXPECT_EQ(pdfInfo(path, QStringLiteral("Page size")), QStringLiteral("842 x 595 pts (A4)"));
    EXPECT_EQ(pdfInfo(path, QStringLiteral("Pages")), QStringLiteral("4"));
}

TEST_F(ReportPdf, RefusesAFileItCannotWrite) {
    QTemporaryDir dir;
    // The folder "missing" is never created inside the temporary one, so the file cannot be
    // opened.
    EXPECT_FALSE(exportPdf(support::sampleReceipt(1), dir.filePath(QStringLiteral("missing/bill.pdf"))));
}

}  // namespace
