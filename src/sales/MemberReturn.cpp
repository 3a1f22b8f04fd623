/*
 * Books a member's return inside one transaction: it reads the member's row, passes the refusals,
 * works out the new balance and spending, and only then writes. The goods lines are booked first,
 * because the points they give back go into the negative consumption row and into the member's new
 * points. Money is added and compared in whole cents. The figures written to the member's row are
 * the same ones handed back to the caller.
 */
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
    // The payment part that is filled must match the method text above, so both hang on toCard.
    if (toCard)
        e.payment.storedValue = -t.amount;
    else
        e.payment.cash = -t.amount;
    SaleRows::insertConsumption(e);
}

// The member's balance, spending and points after the return.
void bookMemberTotals(const Returned& r, const QString& card) {
    // These are finished figures, not increments: they hold because commit read the member's row
    // inside the same transaction.
    data::sql::execute(
        QStringLiteral("update [会员信息] set [卡内余额]=:knje,[累计消费]=:ljxf,[会员积分]=:hyjf where [会员卡号]=:hykh"),
        {{"knje", r.balance}, {"ljxf", r.spending}, {"hyjf", r.points}, {"hykh", card}});
}

}  // namespace

Returned MemberReturn::commit(const ReturnTicket& t, const QString& operatorName, const QDateTime& now) {
    data::Transaction tx(dm().mainADOC);

    const MemberRow m = MemberRow::read(t.card);
    if (!m.found || m.state != QStringLiteral("可用")) throw common::Refused(kCannotReturnLostCard, common::MsgIcon::Warning);
    // Compared in cents, so an amount of 0.004 counts as zero and is refused.
    if (toCents(t.amount) <= 0) throw common::Refused(kReturnNotPositive, common::MsgIcon::Warning);
    const bool earns = pointsApply(t.card);
    if (earns && toCents(t.pointsBase) <= 0) throw common::Refused(kPointsBaseZero, common::MsgIcon::Warning);
    const std::optional<QString> number = ConsumptionNumber::next(now.date());
    if (!number) throw common::Refused(kDayFull, common::MsgIcon::Warning);
    // The walk-in card is paid in cash even when the ticket asks for stored value.
    const bool toCard = t.way == RefundWay::StoredValue && t.card != kWalkInCard;

    Returned r;
    r.number = *number;
    // The steps the returned spending had crossed paid cash back; it goes with it.
    r.cashBackTaken = cashBackTakenBackFor(t.discountMethod, m.spending, t.amount);
    // With 50.00 on the card, a return of 30.00 and 5.00 of cash-back to take, the balance becomes
    // 75.00 onto the card and 45.00 when paid in cash. A cash return can therefore still be
    // refused below for a short balance.
    r.balance = fromCents(toCents(m.balance) + (toCard ? toCents(t.amount) : 0) - toCents(r.cashBackTaken));
    if (toCents(r.balance) < 0) throw common::Refused(kReturnBalanceShort, common::MsgIcon::Warning);
    r.spending = fromCents(toCents(m.spending) - toCents(t.amount));

    const QString date = data::DateText::fromDateTime(now);
    const LinePoints lines = SaleRows::bookTicketLines(
        {r.number, t.card, t.memberName, t.discountMethod, t.level, date, operatorName, /*returned=*/true, earns});
    // Both counts of the lines stay 0 when the card does not earn, so nothing is taken then.
    r.pointsTaken = lines.special;
    if (earns) r.pointsTaken += data::Money::truncUnits(fromCents(lines.eligibleCents), t.pointsBase);
    bookReturnConsumption(r, t, date, toCard, operatorName);
    r.points = m.points - r.pointsTaken;
    bookMemberTotals(r, t.card);
    tx.commit();
    return r;
}

}  // namespace sales
