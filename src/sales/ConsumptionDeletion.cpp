#include "sales/ConsumptionDeletion.h"

#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "sales/Checkout.h"
#include "sales/TicketLines.h"

namespace sales {

using data::Money::fromCents;
using data::Money::toCents;

ConsumptionRow ConsumptionRow::read(const QString& number) {
    data::Dataset q(dm().mainADOC, QStringLiteral("xfbhxx"),
                    QStringLiteral("select * from [会员消费] where [消费编号]=:xfbh"));
    q.setParam(QStringLiteral("xfbh"), number);
    q.open();
    ConsumptionRow c;
    if (q.isEmpty()) return c;
    c.found = true;
    c.number = number;
    c.card = q.field(QStringLiteral("会员卡号")).toString();
    c.method = q.field(QStringLiteral("付款方式")).toString();
    c.state = q.field(QStringLiteral("结帐状态")).toString();
    c.amount = q.field(QStringLiteral("消费金额")).toDouble();
    return c;
}

bool ConsumptionDeletion::asksRefundWay(const ConsumptionRow& c) {
    return c.found && !c.held() && c.card != kWalkInCard && toCents(c.amount) != 0;
}

Reversed ConsumptionDeletion::remove(const QString& number, RefundWay way) {
    data::Connection& c = dm().mainADOC;
    data::Transaction tx(c);

    data::Dataset row(c, QStringLiteral("xfbhxx"), QStringLiteral("select * from [会员消费] where [消费编号]=:xfbh"));
    row.setParam(QStringLiteral("xfbh"), number);
    row.open();
    if (row.isEmpty()) return {};
    const QString card = row.field(QStringLiteral("会员卡号")).toString();
    const double amount = row.field(QStringLiteral("消费金额")).toDouble();
    const qint64 earned = row.field(QStringLiteral("所得积分")).toLongLong();
    const qint64 uses = row.field(QStringLiteral("消费次数")).toLongLong();
    const bool held = row.field(QStringLiteral("结帐状态")).toString() == QStringLiteral("挂单");
    // Only a count consumption spent uses; a cash sale of the same service did not.
    const bool countConsumption = row.field(QStringLiteral("付款方式")).toString() == QStringLiteral("计次消费") && uses > 0;
    row.close();

    const MemberRow m = MemberRow::read(card);
    if (m.found && card != kWalkInCard && m.state != QStringLiteral("可用")) throw common::Refused(kCannotDeleteLostCard, common::MsgIcon::Warning);

    Reversed r;
    const bool toCard = way == RefundWay::StoredValue && !held && card != kWalkInCard && toCents(amount) != 0;
    // The cash-back the sale paid goes with its spending, whatever the refund way.
    r.cashBackTaken = held ? 0 : cashBackTakenBackFor(m.discountMethod, m.spending, amount);
    r.balance = fromCents(toCents(m.balance) + (toCard ? toCents(amount) : 0) - toCents(r.cashBackTaken));
    r.spending = fromCents(toCents(m.spending) - toCents(amount));
    r.points = m.points - earned;
    r.remaining = m.remaining + (countConsumption ? uses : 0);
    c.execute(QStringLiteral("update [会员信息] set [卡内余额]=:knye,[累计消费]=:ljxf,[会员积分]=:hyjf,[剩余次数]=:sycs "
                             "where [会员卡号]=:hykh"),
              {{"knye", r.balance}, {"ljxf", r.spending}, {"hyjf", r.points}, {"sycs", r.remaining}, {"hykh", card}});

    data::Dataset lines(c, QStringLiteral("xfspxfbh"),
                        QStringLiteral("select * from [消费商品] where [消费编号]=:xfbh order by rowid"));
    lines.setParam(QStringLiteral("xfbh"), number);
    lines.open();
    for (lines.first(); !lines.eof(); lines.next()) {
        const QString goodsNumber = lines.field(QStringLiteral("商品编号")).toString();
        const double quantity = lines.field(QStringLiteral("数量")).toDouble();
        const std::optional<Goods> g = Goods::byNumber(goodsNumber);
        if (g && !g->isService())
            c.execute(QStringLiteral("update [商品信息] set [数量]=:sl where [商品编号]=:spbh"),
                      {{"sl", g->stock + quantity}, {"spbh", goodsNumber}});
        if (countConsumption)
            c.execute(QStringLiteral("update [会员计次充值] set [可用次数]=[可用次数]+:sl where [会员卡号]=:hykh and "
                                     "[服务编号]=:fwbh"),
                      {{"sl", quantity}, {"hykh", card}, {"fwbh", goodsNumber}});
    }
    lines.close();

    const QVariantMap key{{"xfbh", number}};
    c.execute(QStringLiteral("delete from [消费商品] where [消费编号]=:xfbh"), key);
    c.execute(QStringLiteral("delete from [员工提成] where [消费编号]=:xfbh"), key);
    if (held) c.execute(QStringLiteral("delete from [挂帐单] where [挂帐单号]=:xfbh"), key);
    c.execute(QStringLiteral("delete from [会员消费] where [消费编号]=:xfbh"), key);
    tx.commit();
    return r;
}

}  // namespace sales
