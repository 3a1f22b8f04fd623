/*
 * Deletes a booked consumption and reverses what it did to the member, the stock and the
 * commission, in one transaction. remove reads the sale and the member, works out the new totals,
 * writes them, walks the sale's lines and deletes the rows last. asksRefundWay tells beforehand
 * whether the choice of refund can matter.
 */
#include "sales/ConsumptionDeletion.h"

#include "data/Connection.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "data/Sql.h"
#include "sales/Checkout.h"
#include "sales/SaleRows.h"
#include "sales/TicketLines.h"

namespace sales {

using data::Money::fromCents;
using data::Money::toCents;

// An unknown number gives a row with found false instead of an error, so callers test found before
// using the rest.
ConsumptionRow ConsumptionRow::read(const QString& number) {
    const auto row = data::sql::row(QStringLiteral("select * from [会员消费] where [消费编号]=:xfbh"),
                                    {{QStringLiteral("xfbh"), number}});
    ConsumptionRow c;
    if (!row) return c;
    c.found = true;
    c.number = number;
    c.card = row->value(QStringLiteral("会员卡号")).toString();
    c.method = row->value(QStringLiteral("付款方式")).toString();
    c.state = row->value(QStringLiteral("结帐状态")).toString();
    c.amount = row->value(QStringLiteral("消费金额")).toDouble();
    c.points = row->value(QStringLiteral("所得积分")).toLongLong();
    c.uses = row->value(QStringLiteral("消费次数")).toLongLong();
    c.remark = row->value(QStringLiteral("消费备注")).toString();
    c.date = row->value(QStringLiteral("消费日期"));
    return c;
}

// The same conditions as toCard in remove, apart from the chosen way; the two must change
// together.
bool ConsumptionDeletion::asksRefundWay(const ConsumptionRow& c) {
    return c.found && !c.held() && c.card != kWalkInCard && toCents(c.amount) != 0;
}

Reversed ConsumptionDeletion::remove(const QString& number, RefundWay way) {
    data::Transaction tx(dm().mainADOC);

    const ConsumptionRow row = ConsumptionRow::read(number);
    // Leaves without a commit, and nothing has been written yet.
    if (!row.found) return {};
    const QString card = row.card;
    const double amount = row.amount;
    const qint64 earned = row.points;
    const qint64 uses = row.uses;
    const bool held = row.held();
    // Only a count consumption spent uses; a cash sale of the same service did not.
    const bool countConsumption = row.method == QStringLiteral("计次消费") && uses > 0;

    const MemberRow m = MemberRow::read(card);
    // Thrown before the first write. The walk-in card and a card without a member row are let
    // through.
    if (m.found && card != kWalkInCard && m.state != QStringLiteral("可用"))
        throw common::Refused(kCannotDeleteLostCard, common::MsgIcon::Warning);

    Reversed r;
    const bool toCard = way == RefundWay::StoredValue && !held && card != kWalkInCard && toCents(amount) != 0;
    // The cash-back the sale paid goes with its spending, whatever the refund way.
    r.cashBackTaken = held ? 0 : cashBackTakenBackFor(m.discountMethod, m.spending, amount);
    // With a balance of 80, spending of 430.50, a sale of 180.50 refunded to the card and 20 cash
    // back taken, the balance becomes 240.50 and spending 250. Cash back is worked from m.spending
    // while it still includes the sale.
    r.balance = fromCents(toCents(m.balance) + (toCard ? toCents(amount) : 0) - toCents(r.cashBackTaken));
    r.spending = fromCents(toCents(m.spending) - toCents(amount));
    r.points = m.points - earned;
    r.remaining = m.remaining + (countConsumption ? uses : 0);
    data::sql::execute(
        QStringLiteral("update [会员信息] set [卡内余额]=:knye,[累计消费]=:ljxf,[会员积分]=:hyjf,[剩余次数]=:sycs "
                       "where [会员卡号]=:hykh"),
        {{"knye", r.balance}, {"ljxf", r.spending}, {"hyjf", r.points}, {"sycs", r.remaining}, {"hykh", card}});

    // The lines must be read before deleteSale below. For a count consumption each line's quantity
    // also goes back to that service's own count, besides the total in r.remaining.
    for (const QVariantMap& line : SaleRows::lines(number)) {
        const QString goodsNumber = line.value(QStringLiteral("商品编号")).toString();
        const double quantity = line.value(QStringLiteral("数量")).toDouble();
        SaleRows::raiseStock(Goods::byNumber(goodsNumber), quantity);
        if (countConsumption)
            data::sql::execute(QStringLiteral("update [会员计次充值] set [可用次数]=[可用次数]+:sl where [会员卡号]=:hykh and "
                                              "[服务编号]=:fwbh"),
                               {{"sl", quantity}, {"hykh", card}, {"fwbh", goodsNumber}});
    }

    data::sql::execute(QStringLiteral("delete from [员工提成] where [消费编号]=:xfbh"), {{QStringLiteral("xfbh"), number}});
    SaleRows::deleteSale(number, held);
    tx.commit();
    return r;
}

}  // namespace sales
