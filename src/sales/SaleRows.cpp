/*
 * Turns the working set of a ticket into booked rows and removes them again. bookTicketLines walks
 * the lines once: it moves the stock of each item, writes the goods row and adds up what the line
 * earns. The caller uses that result to work out the points before it writes the consumption row
 * with insertConsumption. Commission rows are copied straight from their own working set, and they
 * meet the goods rows through the [标记编号] both carry.
 */
#include "sales/SaleRows.h"

#include <QHash>

#include "data/Connection.h"
#include "data/DateText.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "data/Sql.h"
#include "goods/StockMovement.h"
#include "points/PointsAccrual.h"

namespace sales {

// Every line of a sale comes here: its values are bound by position, in the
// order the statement names them, with no map built and searched per line.
void SaleRows::insertLine(const SaleLineRow& l) {
    data::sql::Prepared st(
        QStringLiteral("insert into [消费商品] ([消费编号],[会员卡号],[会员姓名],[优惠方式],[会员卡等级],[消费日期],"
                       "[商品编号],[商品名称],[单价],[数量],[合计金额],[折扣率],[折后金额],[所得积分],[操作员],"
                       "[标记编号],[所属类别]) values(:xfbh,:hykh,:hyxm,:yhfs,:hydj,:xfrq,:spbh,:spmc,:dj,:sl,"
                       ":hjje,:zkl,:zhje,:sdjf,:czy,:bjbh,:sslb)"));
    // The order here must follow the column list and the placeholders above. A new column has to
    // go into the same place in all three, or values land in the wrong columns without an error of
    // their own.
    const QVariant values[] = {l.number,      l.card,      l.name,         l.discountMethod, l.level,   l.date,
                               l.goodsNumber, l.goodsName, l.price,        l.quantity,       l.total,   l.rate,
                               l.discounted,  l.points,    l.operatorName, l.mark,           l.category};
    int place = 0;
    // Places count from 1, hence the increment before the bind.
    for (const QVariant& v : values) st.bind(++place, v);
    st.send();
}

LinePoints SaleRows::bookTicketLines(const TicketBooking& b) {
    using data::Money::toCents;
    // A return writes its quantities and amounts as negatives of the working set's values; what it
    // earns is still counted without this sign, and MemberReturn subtracts it.
    const double sign = b.returned ? -1 : 1;
    LinePoints earned;
    QHash<qint64, double> stockNow;  // by the item's key, once moved
    for (TicketLines::Booking& line : TicketLines::forBooking()) {
        std::optional<qint64> perUnit;
        // Left empty when the consumption does not earn, so such a line adds neither special
        // points nor eligible amount.
        if (b.earns) perUnit = line.specialPerUnit;
        std::optional<Goods>& goods = line.goods;
        if (goods) {
            // Each line carries its own copy of the item, read before any stock moved. With 10 in
            // stock and lines of 2 and 3, the first sets 8 and the second must start from 8 to set
            // 5; from its own copy it would set 7 and lose the first move.
            if (const auto it = stockNow.constFind(line.goodsKey); it != stockNow.cend()) goods->stock = *it;
            if (b.returned)
                raiseStock(goods, line.quantity);
            else
                lowerStock(goods, line.quantity);
            // The same sum that was just written: a sale takes the quantity off, and a return,
            // with sign -1, adds it.
            if (!goods->isService()) stockNow.insert(line.goodsKey, goods->stock - sign * line.quantity);
        }
        SaleLineRow l;
        l.number = b.number;
        l.card = b.card;
        l.name = b.name;
        l.discountMethod = b.discountMethod;
        l.level = b.level;
        l.date = b.date;
        l.goodsNumber = line.goodsNumber;
        l.goodsName = line.name;
        l.price = line.price;
        l.quantity = sign * line.quantity;
        // A sale keeps the list amount as multiplied; a return's is to the cent.
        l.total = b.returned ? -LineAmounts::listTotal(line.price, line.quantity) : line.price * line.quantity;
        l.rate = line.rate;
        l.discounted = sign * line.total;
        // The row keeps the points of one unit, not of the whole quantity; the quantity enters
        // only in the sum for the ticket below.
        l.points = perUnit ? static_cast<qint64>(sign) * *perUnit : 0;
        l.operatorName = b.operatorName;
        l.mark = line.key;
        l.category = goods ? goods->category : QString();
        insertLine(l);
        // A line counts on one side only. An item with special points, even 0 of them, adds
        // nothing to the amount that earns ordinary points.
        if (perUnit)
            earned.special += points::PointsAccrual::specialLinePoints(*perUnit, line.quantity);
        else if (b.earns)
            earned.eligibleCents += toCents(line.total);
    }
    return earned;
}

QList<QVariantMap> SaleRows::lines(const QString& number) {
    return data::sql::rows(QStringLiteral("select * from [消费商品] where [消费编号]=:xfbh order by rowid"),
                           {{QStringLiteral("xfbh"), number}});
}

void SaleRows::insertConsumption(const ConsumptionEntry& r) {
    const Payment& p = r.payment;
    data::sql::send(
        QStringLiteral("insert into [会员消费] ([消费编号],[会员卡号],[会员姓名],[会员卡等级],[消费日期],[消费金额],"
                       "[所得积分],[操作员],[消费备注],[付款方式],[结帐状态],[储值卡],[现金],[信用卡],[消费次数],"
                       "[支付宝],[微信],[代金券]) values(:xfbh,:hykh,:hyxm,:hykjb,:xfrq,:xfje,:sdjf,:czy,:xfbz,"
                       ":skfs,:jzzt,:czk,:xj,:xyk,:xfcs,:zfb,:wx,:djq)"),
        {{QStringLiteral("xfbh"), r.number},
         {QStringLiteral("hykh"), r.card},
         {QStringLiteral("hyxm"), r.name},
         {QStringLiteral("hykjb"), r.level},
         {QStringLiteral("xfrq"), r.date},
         {QStringLiteral("xfje"), r.amount},
         {QStringLiteral("sdjf"), r.points},
         {QStringLiteral("czy"), r.operatorName},
         {QStringLiteral("xfbz"), r.remark.trimmed()},
         {QStringLiteral("skfs"), r.method},
         {QStringLiteral("jzzt"), r.state},
         {QStringLiteral("czk"), p.storedValue},
         {QStringLiteral("xj"), p.cash},
         {QStringLiteral("xyk"), p.credit},
         {QStringLiteral("xfcs"), r.uses},
         {QStringLiteral("zfb"), p.alipay},
         {QStringLiteral("wx"), p.wechat},
         {QStringLiteral("djq"), p.voucher}});
}

void SaleRows::lowerStock(const std::optional<Goods>& goods, double quantity) {
    if (!goods || goods->isService()) return;
    // setStock receives the new level, not a difference, so goods->stock must be the current
    // figure when this is called.
    goods::StockMovement::setStock(goods->number, goods->stock - quantity);
}

void SaleRows::raiseStock(const std::optional<Goods>& goods, double quantity) {
    if (!goods || goods->isService()) return;
    goods::StockMovement::setStock(goods->number, goods->stock + quantity);
}

void SaleRows::deleteSale(const QString& number, bool heldBill) {
    const QVariantMap key{{QStringLiteral("xfbh"), number}};
    // The consumption row goes last, after the rows that carry its number. The held bill is stored
    // under that same number, so one key serves all three.
    data::sql::execute(QStringLiteral("delete from [消费商品] where [消费编号]=:xfbh"), key);
    if (heldBill) deleteHeldBill(number);
    data::sql::execute(QStringLiteral("delete from [会员消费] where [消费编号]=:xfbh"), key);
}

void SaleRows::deleteHeldBill(const QString& number) {
    data::sql::execute(QStringLiteral("delete from [挂帐单] where [挂帐单号]=:gzdh"), {{QStringLiteral("gzdh"), number}});
}

void SaleRows::bookCommission(const QString& number, const QString& card, const QString& name, const QDate& day) {
    // The rows are copied inside the database by one statement, so an empty working set books
    // nothing. [标记编号] is taken over unchanged because bookTicketLines stores the same line key as
    // the mark of the goods row.
    data::sql::send(
        QStringLiteral("insert into [员工提成] ([员工姓名],[提成比例],[日期],[消费编号],[会员卡号],[会员姓名],[数量],"
                       "[消费金额],[提成类别],[标记编号]) select [员工姓名],[提成比例],:rq,:xfbh,:hykh,:hyxm,[数量],"
                       "[消费金额],[提成类别],[标记编号] from [临时员工提成] order by rowid"),
        {{QStringLiteral("rq"), data::DateText::fromDate(day)},
         {QStringLiteral("xfbh"), number},
         {QStringLiteral("hykh"), card},
         {QStringLiteral("hyxm"), name}});
}

}  // namespace sales
