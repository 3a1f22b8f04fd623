/*
 * Lays a finished sales bill out as a report document, top to bottom in the order of the calls:
 * titles, three columns with a row for each goods line, and the closing lines.
 */
#include "sales/SalesBillReport.h"

namespace sales {

using namespace reports;

ReportDocument salesBillDocument(const SalesBill& b) {
    ReportDocument d;
    d.name = QStringLiteral("顾客消费单");
    // The length follows the lines already in the bill: five lines give 66 + 5 * 6 = 96 mm.
    d.paper = Paper::rollOf(58, b.lengthMm(), 3);
    d.copies = b.copies;
    d.addTitle(b.shopName, Align::Center, boldFont(10));
    d.addTitle(QStringLiteral("销 售 单"), Align::Center, boldFont(10));
    d.addTitle(b.memberLine);
    d.addTitle(b.timeLine);
    d.addTitle(b.paymentLine);
    d.addTitle(Line::dottedRule());
    d.addColumn(QStringLiteral("消费项目"), 0)
        .addColumn(QStringLiteral("数量"), 10, Align::Right)
        .addColumn(QStringLiteral("金额"), 14, Align::Right, 2);
    for (const SalesBillLine& l : b.lines) d.addRow({l.name, l.quantity, l.amount});
    d.addSummary(Line::dottedRule());
    // The sums name columns by position from 0, so 1 is the quantity and 2 the amount; reordering
    // the columns above means changing these too.
    d.addSummary(Line::of({Piece::at(0, QStringLiteral("合计：")), Piece::sum(1), Piece::sum(2)}));
    d.addSummary(QStringLiteral("谢谢光临，欢迎再次惠顾！"), Align::Center);
    d.addSummary(b.phoneLine);
    d.addSummary(b.addressLine);
    return d;
}

}  // namespace sales
