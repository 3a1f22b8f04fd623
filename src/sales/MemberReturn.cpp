#include "sales/MemberReturn.h"

#include "data/Connection.h"
#include "data/DateText.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "data/Sql.h"
#include "points/PointsAccrual.h"
#include "sales/Checkout.h"
#include "sales/ConsumptionNumber.h"
#include "sales/SaleRows.h"
#include "sales/TicketLines.h"

namespace sales {

using data::Money::fromCents;
using data::Money::toCents;

bool MemberReturn::pointsApply(const QString& card) {
    return points::PointsAccrual::consumptionEarns(card, points::PointsSettings::load());
}

namespace {

// The goods rows [消费商品] of the working set [临时消费商品] as negative lines,
// each line's stock raised; the points the lines had earned, to take back.
qint64 bookReturnedLines(const QString& number, const ReturnTicket& t, const QString& date, bool earns,
                         const QString& operatorName) {
    qint64 pointsTaken = 0;
    qint64 eligibleCents = 0;
    for (const QVariantMap& line : TicketLines::rows()) {
        const QString goodsNumber = line.value(QStringLiteral("商品编号")).toString();
        const double quantity = line.value(QStringLiteral("数量")).toDouble();
        const double price = line.value(QStringLiteral("单价")).toDouble();
        const double lineTotal = line.value(QStringLiteral("合计金额")).toDouble();
        std::optional<qint64> perUnit;
        if (earns) perUnit = points::PointsAccrual::specialPointsPerUnit(goodsNumber);
        const std::optional<Goods> g = Goods::byNumber(goodsNumber);
        SaleRows::raiseStock(g, quantity);
        SaleLineRow l;
        l.number = number;
        l.card = t.card;
        l.name = t.memberName;
        l.discountMethod = t.discountMethod;
        l.level = t.level;
        l.date = date;
        l.goodsNumber = goodsNumber;
        l.goodsName = line.value(QStringLiteral("商品名称")).toString();
        l.price = price;
        l.quantity = -quantity;
        l.total = -LineAmounts::listTotal(price, quantity);
        l.rate = line.value(QStringLiteral("打折率")).toDouble();
        l.discounted = -lineTotal;
        l.points = perUnit ? -*perUnit : 0;
        l.operatorName = operatorName;
        l.mark = line.value(QStringLiteral("编号"));
        l.category = g ? g->category : QString();
        SaleRows::insertLine(l);
        if (perUnit)
            pointsTaken += points::PointsAccrual::specialLinePoints(*perUnit, quantity);
        else if (earns)
            eligibleCents += toCents(lineTotal);
    }
    if (earns) pointsTaken += data::Money::truncUnits(fromCents(eligibleCents), t.pointsBase);
    return pointsTaken;
}

// The negative consumption row [会员消费], paid back in cash or onto the card.
void bookReturnConsumption(const Returned& r, const ReturnTicket& t, const QString& date, bool toCard,
                           const QString& operatorName) {
    ConsumptionEntry e;
    e.number = r.number;
    e.card = t.card;
    e.name = t.memberName;
    e.level = t.level;
    e.date = date;
    e.amount = -t.amount;
    e.points = -r.pointsTaken;
    e.operatorName = operatorName;
    e.remark = t.remark;
    e.method = toCard ? QStringLiteral("储值卡") : QStringLiteral("现金");
    e.state = QStringLiteral("已结帐");
    if (toCard)
        e.payment.storedValue = -t.amount;
    else
        e.payment.cash = -t.amount;
    SaleRows::insertConsumption(e);
}

// The member's balance, spending and points after the return.
void bookMemberTotals(const Returned& r, const QString& card) {
    data::sql::execute(
        QStringLiteral("update [会员信息] set [卡内余额]=:knje,[累计消费]=:ljxf,[会员积分]=:hyjf where [会员卡号]=:hykh"),
        {{"knje", r.balance}, {"ljxf", r.spending}, {"hyjf", r.points}, {"hykh", card}});
}

}  // namespace

Returned MemberReturn::commit(const ReturnTicket& t, const QString& operatorName, const QDateTime& now) {
    data::Transaction tx(dm().mainADOC);

    const MemberRow m = MemberRow::read(t.card);
    if (!m.found || m.state != QStringLiteral("可用")) throw common::Refused(kCannotReturnLostCard, common::MsgIcon::Warning);
    if (toCents(t.amount) <= 0) throw common::Refused(kReturnNotPositive, common::MsgIcon::Warning);
    const bool earns = pointsApply(t.card);
    if (earns && toCents(t.pointsBase) <= 0) throw common::Refused(kPointsBaseZero, common::MsgIcon::Warning);
    const std::optional<QString> number = ConsumptionNumber::next(now.date());
    if (!number) throw common::Refused(kDayFull, common::MsgIcon::Warning);
    const bool toCard = t.way == RefundWay::StoredValue && t.card != kWalkInCard;

    Returned r;
    r.number = *number;
    // The steps the returned spending had crossed paid cash back; it goes with it.
    r.cashBackTaken = cashBackTakenBackFor(t.discountMethod, m.spending, t.amount);
    r.balance = fromCents(toCents(m.balance) + (toCard ? toCents(t.amount) : 0) - toCents(r.cashBackTaken));
    if (toCents(r.balance) < 0) throw common::Refused(kReturnBalanceShort, common::MsgIcon::Warning);
    r.spending = fromCents(toCents(m.spending) - toCents(t.amount));

    const QString date = data::DateText::fromDateTime(now);
    r.pointsTaken = bookReturnedLines(r.number, t, date, earns, operatorName);
    bookReturnConsumption(r, t, date, toCard, operatorName);
    r.points = m.points - r.pointsTaken;
    bookMemberTotals(r, t.card);
    tx.commit();
    return r;
}

}  // namespace sales
