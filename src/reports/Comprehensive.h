// Report rules: the takings of the comprehensive statistics.
#pragma once
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "reports/StatsRange.h"

namespace reports {

// The period of the comprehensive statistics.
enum class Period { Today, Month, Range };
// Today: today..today; Month: the 1st of this month..today; Range: from..to.
Bounds periodBounds(Period p, const QDate& today, const QDate& from = {}, const QDate& to = {});

// The takings of a period, summed in whole cents: one pass over the
// period's tickets and one over its top-ups, so the figures also agree with
// each other when a sale is booked meanwhile. The payment-method sums count
// every ticket, settled or held; only the settled and held totals separate
// them.
struct Takings {
    qint64 cashSale = 0, storedSale = 0, creditSale = 0, wechatSale = 0, alipaySale = 0, voucherSale = 0;
    qint64 cashTopUp = 0, wechatTopUp = 0, alipayTopUp = 0, bonus = 0;  // cents
    qint64 countUses = 0;
    qint64 settled = 0, held = 0;  // cents
    qint64 cashTaken() const { return cashSale + cashTopUp; }
};
Takings takings(const Bounds& b);
// The two statements, over :time1 and :time2: the tickets', the top-ups'.
const QStringList& takingsStatements();

// The figures in their layout order (rows of three), caption and text:
// "现金消费：" "60.00元" ... "计次消费：" "3次". Before any statistics every
// value reads "0.00".
QList<QPair<QString, QString>> figureTexts(const Takings& t);
QList<QPair<QString, QString>> blankFigureTexts();

// The texts the summary sheet prints for the figures shown: as shown, except
// the two top-up methods nobody pays by, which always print
// "信用卡交费：0.00元" and "代金券交费：0.00元".
QStringList sheetFigureTexts(const QStringList& shown);

// The figures as exported rows: the caption without its colon and the value
// as a number (yuan, or the count of uses), in layout order.
QList<QVariantList> figureRows(const Takings& t);

}  // namespace reports
