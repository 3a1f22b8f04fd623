/*
 * Prices the lines of a ticket and keeps them in the working set until they are booked. A line's
 * rate comes from the member's level and the item's floor, LineAmounts turns it into a unit price
 * and a total, and append stores it and returns its key. That key then serves to read, reprice or
 * remove the line, and it ties commission rows to it. TicketTotals follows the changes without
 * reading the lines again. At booking, forBooking hands out the lines together with their
 * catalogue items; in the other direction, refill loads a stored consumption back into the working
 * set.
 */
#include "sales/TicketLines.h"

#include <QHash>
#include <algorithm>
#include <cmath>

#include "data/Amount.h"
#include "data/Connection.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "common/Refusal.h"
#include "data/Sql.h"
#include "members/CardLevels.h"
#include "sales/SaleRows.h"

namespace sales {

using data::Money::roundCents;

Rates Rates::forLevel(const QString& level) {
    const auto row = members::CardLevels::row(level);
    Rates r;
    // A level without a row leaves the rates at their defaults.
    if (!row) return r;
    r.service = row->value(QStringLiteral("服务折扣")).toDouble();
    r.product = row->value(QStringLiteral("产品折扣")).toDouble();
    return r;
}

// The item of a row of [商品信息]; only the columns used are converted.
static Goods goodsOf(const data::sql::RowView& r) {
    Goods g;
    g.number = r.value(QStringLiteral("商品编号")).toString();
    g.name = r.value(QStringLiteral("商品名称")).toString();
    g.category = r.value(QStringLiteral("所属类别")).toString();
    g.price = r.value(QStringLiteral("预售单价")).toDouble();
    g.minDiscount = r.value(QStringLiteral("最低折扣")).toDouble();  // empty counts as 0: no floor
    g.stock = r.value(QStringLiteral("数量")).toDouble();
    g.commissionType = r.value(QStringLiteral("提成类别")).toInt();
    g.commissionValue = r.value(QStringLiteral("提成比例/金额")).toDouble();
    return g;
}

// A picker reads this row for every line it adds: the statement stays prepared.
static std::optional<Goods> readGoods(const QString& sql, const QString& value) {
    return data::sql::first(sql, {{QStringLiteral("v"), value}}, [](const data::sql::RowView& r) { return goodsOf(r); });
}

std::optional<Goods> Goods::byNumber(const QString& number) {
    return readGoods(QStringLiteral("select * from [商品信息] where [商品编号]=:v order by [编号]"), number);
}
std::optional<Goods> Goods::byBarcode(const QString& barcode) {
    return readGoods(QStringLiteral("select * from [商品信息] where [商品条码]=:v order by [编号]"), barcode);
}

double lineRate(const std::optional<Goods>& goods, const Rates& rates) {
    // A line without a catalogue item takes the product rate. The item's floor then wins over a
    // deeper member discount: a rate of 0.8 on an item with a minimum of 0.9 gives 0.9.
    const double rate = goods && goods->isService() ? rates.service : rates.product;
    if (goods && goods->minDiscount > rate) return goods->minDiscount;
    return rate;
}

// A product beyond what an amount box shows is left as it is, unrounded:
// appending such a line is refused with a message, where rounding it would
// fail outside any command.
static double roundedIfBookable(double x) { return std::abs(x) <= data::kAmountCeiling ? roundCents(x) : x; }

LineAmounts LineAmounts::atRate(double price, double rate, double quantity) {
    // The total is taken from the unrounded product, not from the rounded unit price: 3.33 at 0.8
    // shows 2.66 a piece, but ten pieces cost 26.64 and not 26.60.
    return {roundedIfBookable(price * rate), roundedIfBookable(price * rate * quantity)};
}

LineAmounts LineAmounts::atUnitPrice(double unitPrice, double quantity) {
    // Here the unit price is the given figure and stays as it is; only the total is rounded.
    return {unitPrice, roundedIfBookable(unitPrice * quantity)};
}

double LineAmounts::unitPriceOf(double price, double rate) { return rate * price; }

double LineAmounts::listTotal(double price, double quantity) {
    return data::Money::fromCents(data::Money::toCents(price * quantity));
}

std::optional<double> LineAmounts::rateOf(double price, double unitPrice) {
    // A price that is zero in cents has no meaningful rate, and dividing by it is avoided; callers
    // must handle the empty result.
    if (data::Money::toCents(price) == 0) return std::nullopt;
    return unitPrice / price;
}

bool belowMinimum(double rate, double minDiscount) { return rate + 0.0001 < minDiscount; }

void TicketTotals::add(double lineQuantity, double lineTotal) {
    quantity += lineQuantity;
    // Brought back to the cent after each step, so that a long run of adding and removing lines
    // leaves no remainder in the amount.
    amount = data::Money::cents(amount + lineTotal);
}

void TicketTotals::remove(double lineQuantity, double lineTotal) {
    quantity -= lineQuantity;
    amount = data::Money::cents(amount - lineTotal);
}

// The quantity stays, since a new price changes only the line's amount.
void TicketTotals::reprice(double oldTotal, double newTotal) { amount = data::Money::cents(amount - oldTotal + newTotal); }

void TicketLines::removeLines() { data::sql::execute(QStringLiteral("delete from [临时消费商品]")); }

void TicketLines::removeCommissions() { data::sql::execute(QStringLiteral("delete from [临时员工提成]")); }

void TicketLines::removeCommissionsOf(qint64 key) {
    data::sql::execute(QStringLiteral("delete from [临时员工提成] where [标记编号]=:bjbh"), {{QStringLiteral("bjbh"), key}});
}

void TicketLines::clear() {
    // One transaction for both deletes, so commission rows cannot be left behind pointing at lines
    // that are gone.
    data::Transaction t(dm().mainADOC);
    removeCommissions();
    removeLines();
    t.commit();
}

static void insertLine(const QString& goodsNumber, const QString& name, double price, double rate, double quantity,
                       double unitPrice, double total) {
    data::sql::execute(
        QStringLiteral("insert into [临时消费商品] ([商品编号],[商品名称],[单价],[打折率],[数量],[折后单价],[合计金额]) "
                       "values(:spbh,:spmc,:dj,:dzl,:sl,:zhdj,:hjje)"),
        {{QStringLiteral("spbh"), goodsNumber},
         {QStringLiteral("spmc"), name},
         {QStringLiteral("dj"), price},
         {QStringLiteral("dzl"), rate},
         {QStringLiteral("sl"), quantity},
         {QStringLiteral("zhdj"), unitPrice},
         {QStringLiteral("hjje"), total}});
}

qint64 TicketLines::append(const QString& goodsNumber, const QString& name, double price, double rate, double quantity,
                           const LineAmounts& amounts) {
    // A line takes back goods with a negative quantity, but never more money
    // than one amount box can show.
    if (!data::Money::isAmount(amounts.total, true) || !data::Money::isAmount(amounts.unitPrice, true))
        throw common::Refused(QStringLiteral("商品金额不能超过") + data::Money::fixed2(data::kAmountCeiling) +
                              QStringLiteral("！"));
    insertLine(goodsNumber, name, price, rate, quantity, amounts.unitPrice, amounts.total);
    // Must directly follow the insert, as another insert on this connection would change the id.
    // The key returned is the line's [编号].
    return dm().mainADOC.lastInsertId();
}

std::optional<TicketLines::Line> TicketLines::line(qint64 key) {
    const auto row = data::sql::row(QStringLiteral("select * from [临时消费商品] where [编号]=:bh"),
                                    {{QStringLiteral("bh"), key}});
    if (!row) return std::nullopt;
    return Line{row->value(QStringLiteral("商品编号")).toString(), row->value(QStringLiteral("商品名称")).toString(),
                row->value(QStringLiteral("单价")).toDouble(),     row->value(QStringLiteral("打折率")).toDouble(),
                row->value(QStringLiteral("折后单价")).toDouble(), row->value(QStringLiteral("合计金额")).toDouble()};
}

void TicketLines::remove(qint64 key) {
    data::Transaction t(dm().mainADOC);
    // The commission rows carry the line's key as [标记编号] and go with it in the same transaction.
    removeCommissionsOf(key);
    data::sql::execute(QStringLiteral("delete from [临时消费商品] where [编号]=:bh"), {{QStringLiteral("bh"), key}});
    t.commit();
}

double TicketLines::reprice(qint64 key, double rate, double unitPrice) {
    const QVariantMap k{{QStringLiteral("bh"), key}};
    // The quantity is taken from the stored row, so the caller gives only the rate and the unit
    // price. The new total is returned because TicketTotals::reprice needs it beside the old one.
    const double quantity =
        data::sql::scalar(QStringLiteral("select [数量] from [临时消费商品] where [编号]=:bh"), k).toDouble();
    const double total = unitPrice * quantity;
    data::sql::execute(
        QStringLiteral("update [临时消费商品] set [打折率]=:dzl,[折后单价]=:zhdj,[合计金额]=:hjje where [编号]=:bh"),
        {{QStringLiteral("dzl"), rate},
         {QStringLiteral("zhdj"), unitPrice},
         {QStringLiteral("hjje"), total},
         {QStringLiteral("bh"), key}});
    return total;
}

TicketTotals TicketLines::refill(const QString& consumptionNumber) {
    // The stored lines are read before the working set is emptied; the delete and the inserts then
    // share one transaction, so a failure cannot leave a half-filled ticket.
    const QList<QVariantMap> lines = SaleRows::lines(consumptionNumber);
    TicketTotals totals;
    data::Transaction t(dm().mainADOC);
    removeLines();
    for (const QVariantMap& l : lines) {
        const double price = l.value(QStringLiteral("单价")).toDouble();
        const double rate = l.value(QStringLiteral("折扣率")).toDouble();
        const double quantity = l.value(QStringLiteral("数量")).toDouble();
        const double total = l.value(QStringLiteral("折后金额")).toDouble();
        // The booked row has no discounted unit price, so it is worked out again from price and
        // rate. The total is taken as booked, which keeps the amount the customer was charged even
        // where the product would round differently.
        insertLine(l.value(QStringLiteral("商品编号")).toString(), l.value(QStringLiteral("商品名称")).toString(), price,
                   rate, quantity, roundCents(price * rate), total);
        totals.quantity += quantity;
        totals.amount += total;
    }
    t.commit();
    return totals;
}

QList<QVariantMap> TicketLines::rows() {
    return data::sql::rows(QStringLiteral("select * from [临时消费商品] order by [编号]"));
}

QList<TicketLines::Booking> TicketLines::forBooking() {
    // Each line's item and special-points row are found by a lookup of the
    // line's number, as a read of that number alone finds them (the item's
    // number is unique; the first special-points row counts); the items'
    // rows then come by their keys. A join would leave the server to guess
    // the size of the working set and read the whole catalogue.
    static const QString linesSql = QStringLiteral(
        "select l.[编号],l.[商品编号],l.[商品名称],l.[单价],l.[打折率],l.[数量],l.[合计金额],"
        "(select g.[编号] from [商品信息] g where g.[商品编号]=l.[商品编号] order by g.[编号] limit 1) as [商品.编号],"
        "(select s.[编号] from [积分商品] s where s.[商品编号]=l.[商品编号] order by s.[编号] limit 1) as [积分.编号],"
        "(select s.[所得积分] from [积分商品] s where s.[商品编号]=l.[商品编号] order by s.[编号] limit 1) as [积分.所得积分] "
        "from [临时消费商品] l order by l.[编号]");
    QList<Booking> out;
    QList<qint64> keys;
    data::sql::forEach(linesSql, {}, [&](const data::sql::RowView& r) {
        Booking b;
        b.key = r.value(QStringLiteral("编号")).toLongLong();
        b.goodsNumber = r.value(QStringLiteral("商品编号")).toString();
        b.name = r.value(QStringLiteral("商品名称")).toString();
        b.price = r.value(QStringLiteral("单价")).toDouble();
        b.rate = r.value(QStringLiteral("打折率")).toDouble();
        b.quantity = r.value(QStringLiteral("数量")).toDouble();
        b.total = r.value(QStringLiteral("合计金额")).toDouble();
        // A line whose number is no longer in the catalogue has no item key. It is still booked,
        // with its goods left empty, and then moves no stock.
        if (const QVariant item = r.value(QStringLiteral("商品.编号")); !item.isNull()) {
            b.goodsKey = item.toLongLong();
            // An item on several lines is fetched once.
            if (!keys.contains(b.goodsKey)) keys.append(b.goodsKey);
        }
        // The row's key decides, not its points: a special-points row with empty points still
        // counts, with 0 a unit, and keeps the line out of the ordinary points.
        if (!r.value(QStringLiteral("积分.编号")).isNull())
            b.specialPerUnit = r.value(QStringLiteral("积分.所得积分")).toLongLong();
        out.append(b);
        return true;
    });
    // Up to 64 keys a statement, in places counted by eights (the last key
    // again in the spare ones), so that few texts are ever prepared.
    QHash<qint64, Goods> items;
    constexpr qsizetype kMost = 64, kStep = 8;
    // 70 different items take two statements, one with 64 keys and one with the remaining 6.
    for (qsizetype from = 0; from < keys.size(); from += kMost) {
        const QList<qint64> group = keys.mid(from, kMost);
        // Rounds up to the next multiple of 8: 6 keys take 8 places, 10 take 16. At most eight
        // different statement texts can arise.
        const qsizetype places = (group.size() + kStep - 1) / kStep * kStep;
        QString sql = QStringLiteral("select * from [商品信息] where [编号] in (");
        QVariantMap params;
        for (qsizetype i = 0; i < places; ++i) {
            const QString name = QStringLiteral("k%1").arg(i);
            sql += (i ? QStringLiteral(",:") : QStringLiteral(":")) + name;
            // Past the end of the group the index stays on the last key. Repeating a key inside
            // the in-list brings no extra row.
            params.insert(name, group.value(std::min(i, group.size() - 1)));
        }
        sql += QLatin1Char(')');
        data::sql::forEach(sql, params, [&items](const data::sql::RowView& r) {
            // Rows come back in no set order, so they are stored by key and matched to their lines
            // afterwards.
            items.insert(r.value(QStringLiteral("编号")).toLongLong(), goodsOf(r));
            return true;
        });
    }
    // Each line receives its own copy of the item, with the stock as read here. Lines sharing an
    // item do not see each other's moves, which is why SaleRows::bookTicketLines carries the
    // running stock itself.
    for (Booking& b : out)
        if (const auto it = items.constFind(b.goodsKey); it != items.cend()) b.goods = *it;
    return out;
}

int TicketLines::count() { return data::sql::scalar(QStringLiteral("select count(*) from [临时消费商品]")).toInt(); }

}  // namespace sales
