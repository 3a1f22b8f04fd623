/*
 * Adds up the money of a period by kind and turns the result into captioned figures for display,
 * printing and export. periodBounds() gives the range, takings() runs two aggregate statements
 * over it and fills a Takings, and the formatting functions lay that out. They match captions and
 * values purely by position, so captions(), both value lists and the fixed positions 7, 8 and 12
 * have to change together.
 */
#include "reports/Comprehensive.h"

#include "data/Connection.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "data/Sql.h"

namespace reports {

namespace {

// The order is the layout order, counted from 0. Each caption ends in one full-width colon, which
// figureRows() cuts off as a single character.
const QStringList& captions() {
    static const QStringList c{QStringLiteral("现金消费："),  QStringLiteral("储值卡消费："), QStringLiteral("信用卡消费："),
                               QStringLiteral("微信消费："),  QStringLiteral("支付宝消费："), QStringLiteral("代金券消费："),
                               QStringLiteral("现金交费："),  QStringLiteral("信用卡交费："), QStringLiteral("代金券交费："),
                               QStringLiteral("微信交费："),  QStringLiteral("支付宝交费："), QStringLiteral("交费时赠送："),
                               QStringLiteral("计次消费："),  QStringLiteral("消费总金额："), QStringLiteral("实收现金数："),
                               QStringLiteral("挂账总金额：")};
    return c;
}

QString yuan(qint64 cents) { return data::Money::fixed2(data::Money::fromCents(cents)) + QStringLiteral("元"); }

}  // namespace

Bounds periodBounds(Period p, const QDate& today, const QDate& from, const QDate& to) {
    switch (p) {
    case Period::Today: return wholeDays(today, today);
    // Ends today, not at the end of the month: on 17 March the range is 1 to 17 March.
    case Period::Month: return wholeDays(QDate(today.year(), today.month(), 1), today);
    case Period::Range: break;
    }
    // Reached for Range, the one period that reads from and to.
    return wholeDays(from, to);
}

// Each amount is rounded to whole cents before it is summed, so floating-point errors cannot build
// up. The round matters too: 19.99*100 comes out just below 1999, and the cast alone would cut it
// to 1998. The bonus is the money credited beyond the money paid, on stored-value top-ups only:
// paying 100 and receiving 120 adds 2000 cents. The column aliases must match the names takings()
// looks up.
const QStringList& takingsStatements() {
    // Conditional sums: a ticket or top-up not of the kind adds nothing.
    static const QStringList statements{
        QStringLiteral("select sum(cast(round([现金]*100) as integer)) as [现金],"
                       "sum(cast(round([储值卡]*100) as integer)) as [储值卡],"
                       "sum(cast(round([信用卡]*100) as integer)) as [信用卡],"
                       "sum(cast(round([微信]*100) as integer)) as [微信],"
                       "sum(cast(round([支付宝]*100) as integer)) as [支付宝],"
                       "sum(cast(round([代金券]*100) as integer)) as [代金券],"
                       "sum([消费次数]) as [消费次数],"
                       "sum(case when [结帐状态]='已结帐' then cast(round([消费金额]*100) as integer) end) as [已结帐],"
                       "sum(case when [结帐状态]='挂单' then cast(round([消费金额]*100) as integer) end) as [挂单] "
                       "from [会员消费] where [消费日期]>=:time1 and [消费日期]<=:time2"),
        QStringLiteral("select sum(case when [付款方式]='现金' then cast(round([交费金额]*100) as integer) end) as [现金],"
                       "sum(case when [付款方式]='微信' then cast(round([交费金额]*100) as integer) end) as [微信],"
                       "sum(case when [付款方式]='支付宝' then cast(round([交费金额]*100) as integer) end) as [支付宝],"
                       "sum(case when [充值类型]='储值充值' then cast(round(([实际到账]-[交费金额])*100) as integer) end) "
                       "as [赠送] from [会员充值] where [交费日期]>=:time1 and [交费日期]<=:time2")};
    return statements;
}

Takings takings(const Bounds& b) {
    // Pairs a column alias with the field it fills, so one loop serves both statements. A misspelt
    // alias raises no error; its field just stays 0.
    struct Figure {
        qint64 Takings::*field;
        const char* column;
    };
    // The columns of each statement's one row, in its order.
    static const QList<Figure> sales{
        {&Takings::cashSale, "现金"},      {&Takings::storedSale, "储值卡"}, {&Takings::creditSale, "信用卡"},
        {&Takings::wechatSale, "微信"},    {&Takings::alipaySale, "支付宝"}, {&Takings::voucherSale, "代金券"},
        {&Takings::countUses, "消费次数"}, {&Takings::settled, "已结帐"},    {&Takings::held, "挂单"}};
    static const QList<Figure> topUps{{&Takings::cashTopUp, "现金"},
                                      {&Takings::wechatTopUp, "微信"},
                                      {&Takings::alipayTopUp, "支付宝"},
                                      {&Takings::bonus, "赠送"}};
    const QVariantMap range{{QStringLiteral("time1"), b.time1}, {QStringLiteral("time2"), b.time2}};
    Takings t;
    // The index picks the statement and its column list together: 0 for the tickets, 1 for the
    // top-ups.
    for (int i = 0; i < 2; ++i) {
        // An aggregate always gives its one row; a sum over no rows is null, which counts as 0.
        const QVariantMap row = data::sql::row(takingsStatements()[i], range).value_or(QVariantMap());
        for (const Figure& f : i == 0 ? sales : topUps) t.*f.field = row.value(QString::fromUtf8(f.column)).toLongLong();
    }
    return t;
}

QList<QPair<QString, QString>> figureTexts(const Takings& t) {
    // No top-up is paid by credit card or voucher.
    const QStringList values{yuan(t.cashSale),
                             yuan(t.storedSale),
                             yuan(t.creditSale),
                             yuan(t.wechatSale),
                             yuan(t.alipaySale),
                             yuan(t.voucherSale),
                             yuan(t.cashTopUp),
                             yuan(0),
                             yuan(0),
                             yuan(t.wechatTopUp),
                             yuan(t.alipayTopUp),
                             yuan(t.bonus),
                             QString::number(t.countUses) + QStringLiteral("次"),
                             yuan(t.settled),
                             yuan(t.cashTaken()),
                             yuan(t.held)};
    QList<QPair<QString, QString>> out;
    // Walks the captions, so the value list must hold at least as many entries.
    for (int i = 0; i < captions().size(); ++i) out.append({captions()[i], values[i]});
    return out;
}

QList<QVariantList> figureRows(const Takings& t) {
    // The -1 at position 12 only keeps the later entries in place; the loop puts the count of uses
    // there instead.
    const QList<qint64> cents{
        t.cashSale, t.storedSale,  t.creditSale,  t.wechatSale, t.alipaySale, t.voucherSale, t.cashTopUp,   0,
        0,          t.wechatTopUp, t.alipayTopUp, t.bonus,      -1,           t.settled,     t.cashTaken(), t.held};
    QList<QVariantList> out;
    for (int i = 0; i < captions().size(); ++i) {
        QString caption = captions()[i];
        caption.chop(1);
        // The count stays a whole number; only money is converted from cents to yuan.
        const QVariant value = i == 12 ? QVariant(t.countUses) : QVariant(data::Money::fromCents(cents[i]));
        out.append({caption, value});
    }
    return out;
}

QList<QPair<QString, QString>> blankFigureTexts() {
    QList<QPair<QString, QString>> out;
    for (const QString& c : captions()) out.append({c, QStringLiteral("0.00")});
    return out;
}

QStringList sheetFigureTexts(const QStringList& shown) {
    // Positions 7 and 8 are overwritten whatever they showed, so even the blank "0.00" gains its
    // unit. A shorter list is accepted, and positions it lacks are skipped.
    QStringList out = shown;
    for (const int fixed : {7, 8})
        if (fixed < out.size()) out[fixed] = captions()[fixed] + yuan(0);
    return out;
}

}  // namespace reports
