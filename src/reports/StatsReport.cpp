/*
 * Builds a printable list from a data set and a list of column descriptions. listReport adds the
 * titles and the columns first, then the rows, and only then works out the column widths and the
 * summary, because both depend on the rows already in the document. The goods and top-up reports
 * are the same builder called with fixed titles and columns.
 */
#include "reports/StatsReport.h"

#include <algorithm>

#include "data/Dataset.h"
#include "reports/DatasetRows.h"

namespace reports {

namespace {

// Width of a text in half-width characters: ideographs count two.
int textWidth(const QString& t) {
    // Under this count "单价" is 4 wide and "12.50" is 5.
    int w = 0;
    for (QChar c : t) w += c.unicode() >= 0x2E80 ? 2 : 1;
    return w;
}

// The paper's width shared by the columns in proportion to their widest
// text, so a full date stands whole beside a short amount.
void fitColumns(ReportDocument& doc) {
    const double usable = doc.paper.width() - doc.paper.marginsMm.left - doc.paper.marginsMm.right;
    QList<int> weights;
    int total = 0;
    for (int c = 0; c < doc.columns.size(); ++c) {
        // The floor of 4 keeps a column with a short caption and short or no values from shrinking
        // to a sliver.
        int w = std::max(4, textWidth(doc.columns[c].caption));
        for (int r = 0; r < doc.rows.size(); ++r) w = std::max(w, textWidth(doc.cellText(r, c)));
        // The extra unit leaves some air beside the widest text.
        weights << w + 1;
        total += w + 1;
    }
    // The widths add up to the usable width: weights 11 and 5 on 160 mm give 110 and 50 mm. With
    // no columns total stays 0, but then the loop never divides by it.
    for (int c = 0; c < doc.columns.size(); ++c) doc.columns[c].widthMm = usable * weights[c] / total;
}

}  // namespace

ListColumn ListColumn::plain(const QString& caption, const QString& field) {
    return {caption, field.isEmpty() ? caption : field, false, {}};
}

ListColumn ListColumn::total(const QString& caption, const QString& field, const QString& prefix) {
    return {caption, field.isEmpty() ? caption : field, true, prefix};
}

QList<ListColumn> plainColumns(const QStringList& captions) {
    QList<ListColumn> out;
    for (const QString& c : captions) out << ListColumn::plain(c);
    return out;
}

QList<ListColumn> goodsLineColumns() {
    return {ListColumn::plain(QStringLiteral("消费日期")), ListColumn::plain(QStringLiteral("商品编号")),
            ListColumn::plain(QStringLiteral("商品名称")), ListColumn::plain(QStringLiteral("单价")),
            ListColumn::total(QStringLiteral("数量")),     ListColumn::plain(QStringLiteral("折扣率")),
            ListColumn::total(QStringLiteral("折后金额")), ListColumn::plain(QStringLiteral("操作员"))};
}

QList<ListColumn> topUpColumns() {
    // The level column is the one whose caption differs from its field, so it names both.
    return {ListColumn::plain(QStringLiteral("会员卡号")),
            ListColumn::plain(QStringLiteral("会员姓名")),
            ListColumn::plain(QStringLiteral("会员等级"), QStringLiteral("会员卡等级")),
            ListColumn::plain(QStringLiteral("交费日期")),
            ListColumn::plain(QStringLiteral("付款方式")),
            ListColumn::total(QStringLiteral("交费金额")),
            ListColumn::total(QStringLiteral("实际到账")),
            ListColumn::plain(QStringLiteral("操作员"))};
}

ReportDocument goodsLinesReport(const QString& dateLine, data::Dataset& ds) {
    return listReport(kGoodsLinesTitle, {}, dateLine, goodsLineColumns(), ds);
}

ReportDocument topUpReport(const QString& dateLine, data::Dataset& ds) {
    return listReport(kTopUpTitle, {}, dateLine, topUpColumns(), ds);
}

QString recordCountText(int n) { return QStringLiteral("记录数：") + QString::number(n); }

ReportDocument listReport(const QString& title, const QString& criteriaLine, const QString& dateLine,
                          const QList<ListColumn>& columns, data::Dataset& ds) {
    ReportDocument doc;
    doc.name = title;
    doc.paper = Paper::a4();
    doc.addTitle(title, Align::Center, boldFont(16));
    // The line is left out only when both texts are empty; with one of them the other side stays
    // blank.
    if (!criteriaLine.isEmpty() || !dateLine.isEmpty()) doc.addTitle(Line::leftRight(criteriaLine, dateLine));
    doc.addTitle(Line::space(2));
    doc.headerFont = boldFont(9);
    QStringList fields;
    for (const ListColumn& c : columns) {
        // Width 0 is a placeholder that fitColumns replaces once the rows are known.
        doc.addColumn(c.caption, 0);
        fields << c.field;
    }
    appendRows(doc, ds, fields);
    fitColumns(doc);
    // Counts the rows in the document, so it has to come after appendRows. The totals that follow
    // take the index of their own column.
    QList<Piece> summary{Piece::at(0, recordCountText(static_cast<int>(doc.rows.size())))};
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].summed) summary << Piece::sum(i, columns[i].sumPrefix, Align::Left);
    doc.addSummary(Line::solidRule());
    doc.addSummary(Line::of(summary));
    return doc;
}

}  // namespace reports
