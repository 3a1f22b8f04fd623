#include "reports/Comprehensive.h"

#include "data/Connection.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "data/Sql.h"

namespace reports {

namespace {

const QStringList& captions() {
    static const QStringList c{QStringLiteral("现金消费："),  QStringLiteral("储值卡消费："), QStringLiteral("信用卡消费："),
                               QStringLiteral("微信消费："),  QStringLiteral("支付宝消费："), QStringLiteral("代金券消费："),
                               QStringLiteral("现金交费："),  QStringLiteral("信用卡交费："), QStringLiteral("代金券交费："),
                               QStringLiteral("微信交费："),  QStringLiteral("支付宝交费："), QStringLiteral("交费时赠送："),
                               QStringLiteral("计次消费："),  QStringLiteral("消费总金额："), QStringLiteral("实收现金数："),
                               QStringLiteral("挂账总金额：")};
    return c;
}

// A sum over no rows counts as 0.
qint64 sumOf(const QString& sql, const Bounds& b, const QVariantMap& more = {}) {
    QVariantMap p{{QStringLiteral("time1"), b.time1}, {QStringLiteral("time2"), b.time2}};
    p.insert(more);
    return data::sql::scalar(sql, p).toLongLong();
}

qint64 saleCents(const QString& column, const Bounds& b) {
    return sumOf(QStringLiteral("select sum(cast(round([") + column +
                     QStringLiteral("]*100) as integer)) from [会员消费] where [消费日期]>=:time1 and [消费日期]<=:time2"),
                 b);
}

qint64 topUpCents(const QString& method, const Bounds& b) {
    return sumOf(
        QStringLiteral(
            "select sum(cast(round([交费金额]*100) as integer)) from [会员充值] where [交费日期]>=:time1 and [交费日期]<=:time2 and [付款方式]=:fkfs"),
        b, {{QStringLiteral("fkfs"), method}});
}

qint64 totalCents(const QString& state, const Bounds& b) {
    return sumOf(
        QStringLiteral(
            "select sum(cast(round([消费金额]*100) as integer)) from [会员消费] where [消费日期]>=:time1 and [消费日期]<=:time2 and [结帐状态]=:jzzt"),
        b, {{QStringLiteral("jzzt"), state}});
}

QString yuan(qint64 cents) { return data::Money::fixed2(data::Money::fromCents(cents)) + QStringLiteral("元"); }

}  // namespace

Bounds periodBounds(Period p, const QDate& today, const QDate& from, const QDate& to) {
    switch (p) {
    case Period::Today: return wholeDays(today, today);
    case Period::Month: return wholeDays(QDate(today.year(), today.month(), 1), today);
    case Period::Range: break;
    }
    return wholeDays(from, to);
}

Takings takings(const Bounds& b) {
    Takings t;
    t.cashSale = saleCents(QStringLiteral("现金"), b);
    t.storedSale = saleCents(QStringLiteral("储值卡"), b);
    t.creditSale = saleCents(QStringLiteral("信用卡"), b);
    t.wechatSale = saleCents(QStringLiteral("微信"), b);
    t.alipaySale = saleCents(QStringLiteral("支付宝"), b);
    t.voucherSale = saleCents(QStringLiteral("代金券"), b);
    t.countUses = sumOf(
        QStringLiteral("select sum([消费次数]) from [会员消费] where [消费日期]>=:time1 and [消费日期]<=:time2"), b);
    t.settled = totalCents(QStringLiteral("已结帐"), b);
    t.held = totalCents(QStringLiteral("挂单"), b);
    t.cashTopUp = topUpCents(QStringLiteral("现金"), b);
    t.wechatTopUp = topUpCents(QStringLiteral("微信"), b);
    t.alipayTopUp = topUpCents(QStringLiteral("支付宝"), b);
    t.bonus = sumOf(
        QStringLiteral(
            "select sum(cast(round(([实际到账]-[交费金额])*100) as integer)) from [会员充值] where [交费日期]>=:time1 and [交费日期]<=:time2 and [充值类型]=:czlx"),
        b, {{QStringLiteral("czlx"), QStringLiteral("储值充值")}});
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
    for (int i = 0; i < captions().size(); ++i) out.append({captions()[i], values[i]});
    return out;
}

QList<QVariantList> figureRows(const Takings& t) {
    const QList<qint64> cents{
        t.cashSale, t.storedSale,  t.creditSale,  t.wechatSale, t.alipaySale, t.voucherSale, t.cashTopUp,   0,
        0,          t.wechatTopUp, t.alipayTopUp, t.bonus,      -1,           t.settled,     t.cashTaken(), t.held};
    QList<QVariantList> out;
    for (int i = 0; i < captions().size(); ++i) {
        QString caption = captions()[i];
        caption.chop(1);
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
    QStringList out = shown;
    for (const int fixed : {7, 8})
        if (fixed < out.size()) out[fixed] = captions()[fixed] + yuan(0);
    return out;
}

}  // namespace reports
