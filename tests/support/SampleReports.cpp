/*
 * Builds the two report documents that tests lay out and print: a till receipt on a roll and an A4
 * list. Both are filled by fixed rules from the counts passed in, so a test can work out
 * beforehand the heights, page breaks and sums it expects. Nothing is kept between calls; each
 * call returns a document of its own.
 */
#include "support/SampleReports.h"

#include "data/Money.h"

namespace support {

using namespace reports;

ReportDocument sampleReceipt(int lines) {
    ReportDocument d;
    d.name = QStringLiteral("顾客消费单");
    // The roll gets longer with the rows: 5 lines give 66 + 30 = 96 mm. The 6 has to stay in step
    // with rowHeightMm below.
    d.paper = Paper::rollOf(58, 66 + 6 * lines, 3);
    d.addColumn(QStringLiteral("消费项目"), 0).addColumn(QStringLiteral("数量"), 10, Align::Right);
    d.addColumn(QStringLiteral("金额"), 14, Align::Right, 2);
    d.rowHeightMm = 6;
    for (int i = 1; i <= lines; ++i) d.addRow({QStringLiteral("项目%1").arg(i), 1, 10.0 * i});
    d.addTitle(QStringLiteral("禾朗美容院"), Align::Center, boldFont(10));
    d.addTitle(QStringLiteral("销 售 单"), Align::Center, boldFont(10));
    d.addTitle(QStringLiteral("会员姓名：张三(1001)"));
    d.addTitle(QStringLiteral("销售时间：2025-03-07 14:30"));
    // sum(2) is worked out here and becomes plain text, so the rows must already be in; three
    // lines give 10 + 20 + 30 = 60.
    d.addTitle(QStringLiteral("付款金额：￥") + data::Money::fixed2(d.sum(2)) + QStringLiteral("(现金)"));
    d.addTitle(Line::dottedRule());
    d.addSummary(Line::dottedRule());
    d.addSummary(Line::of({Piece::at(0, QStringLiteral("合计：")), Piece::sum(1), Piece::sum(2)}));
    d.addSummary(QStringLiteral("谢谢光临，欢迎再次惠顾！"), Align::Center);
    d.addSummary(QStringLiteral("电话：0571-88886666"));
    d.addSummary(QStringLiteral("地址：杭州市西湖区文三路100号"));
    return d;
}

ReportDocument sampleStatistics(int rows, int summaryLines) {
    ReportDocument d;
    d.name = QStringLiteral("会员消费汇总表");
    d.paper = Paper::a4();
    Line title = Line::text(QStringLiteral("会员消费汇总表"), Align::Center, boldFont(16));
    title.heightMm = 10;
    d.addTitle(title);
    Line criteria = Line::leftRight(QStringLiteral("会员类型：所有类型"),
                                    QStringLiteral("消费日期：2025-03-01 至 2025-03-31"));
    criteria.heightMm = 5;
    d.addTitle(criteria);
    d.addColumn(QStringLiteral("会员卡号"), 40).addColumn(QStringLiteral("会员姓名"), 40);
    d.addColumn(QStringLiteral("消费次数"), 30, Align::Right).addColumn(QStringLiteral("消费总额"), 0, Align::Right);
    d.headerHeightMm = 7;
    d.rowHeightMm = 6;
    for (int r = 1; r <= rows; ++r) d.addRow({QStringLiteral("K%1").arg(r), QStringLiteral("会员%1").arg(r), 1, 10.5});
    // The summary lines are identical copies; a count of 0 adds none.
    for (int s = 0; s < summaryLines; ++s) {
        Line l = Line::of({Piece::at(0, QStringLiteral("记录数：%1").arg(rows)), Piece::sum(2), Piece::sum(3)});
        l.heightMm = 5;
        d.addSummary(l);
    }
    return d;
}

}  // namespace support
