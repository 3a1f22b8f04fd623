// Report rules: the printed statistics lists and their columns.
#pragma once
#include <QList>
#include <QString>

#include "reports/ReportDocument.h"

namespace data {
class Dataset;
}

namespace reports {

// A column of a printed statistics list: its caption, the field it prints
// and, for money and quantity columns, a total under it in the summary band.
struct ListColumn {
    QString caption;
    QString field;
    bool summed = false;
    QString sumPrefix;  // e.g. "金额合计：" before the total

    // A column printing the field of its caption's name, or another field.
    static ListColumn plain(const QString& caption, const QString& field = {});
    static ListColumn total(const QString& caption, const QString& field = {}, const QString& prefix = {});
};
// Columns whose captions are their fields' names.
QList<ListColumn> plainColumns(const QStringList& captions);

// The statistics list report: A4 portrait, the title centred, under it the
// criteria line on the left and the date line on the right (either may be
// empty), the column header on every page, one line per row the data set
// shows (its filter applies), and the summary "记录数：" + count with the
// totals. Values print in their stored form.
ReportDocument listReport(const QString& title, const QString& criteriaLine, const QString& dateLine,
                          const QList<ListColumn>& columns, data::Dataset& ds);

// The lists two screens print: the goods consumption lines "商品消费明细表"
// and the top-ups "会员充值统计表".
QList<ListColumn> goodsLineColumns();
QList<ListColumn> topUpColumns();
inline const QString kGoodsLinesTitle = QStringLiteral("商品消费明细表");
inline const QString kTopUpTitle = QStringLiteral("会员充值统计表");
ReportDocument goodsLinesReport(const QString& dateLine, data::Dataset& ds);
ReportDocument topUpReport(const QString& dateLine, data::Dataset& ds);

// "记录数：" + n
QString recordCountText(int n);

}  // namespace reports
