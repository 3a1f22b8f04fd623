#include "sales/MemberReturn.h"

#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/DateText.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "points/PointsAccrual.h"
#include "sales/Checkout.h"
#include "sales/ConsumptionNumber.h"
#include "sales/TicketLines.h"

namespace sales {

using data::Money::fromCents;
using data::Money::toCents;

bool MemberReturn::pointsApply(const QString& card) {
    return points::PointsAccrual::consumptionEarns(card, points::PointsSettings::load());
}

Returned MemberReturn::commit(const ReturnTicket& t, const QString& operatorName, const QDateTime& now) {
    data::Connection& c = dm().mainADOC;
    data::Transaction tx(c);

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
    qint64 eligibleCents = 0;
    data::Dataset lines(c, QStringLiteral("tmpxfsp"), QStringLiteral("select * from [临时消费商品] order by [编号]"));
    lines.open();
    for (lines.first(); !lines.eof(); lines.next()) {
        const QString goodsNumber = lines.field(QStringLiteral("商品编号")).toString();
        const double quantity = lines.field(QStringLiteral("数量")).toDouble();
        const double price = lines.field(QStringLiteral("单价")).toDouble();
        const double lineTotal = lines.field(QStringLiteral("合计金额")).toDouble();
        std::optional<qint64> perUnit;
        if (earns) perUnit = points::PointsAccrual::specialPointsPerUnit(goodsNumber);
        const std::optional<Goods> g = Goods::byNumber(goodsNumber);
        if (g && !g->isService())
            c.execute(QStringLiteral("update [商品信息] set [数量]=:sl where [商品编号]=:spbh"),
                      {{"sl", g->stock + quantity}, {"spbh", goodsNumber}});
        c.execute(QStringLiteral("insert into [消费商品] ([消费编号],[会员卡号],[会员姓名],[优惠方式],[会员卡等级],[消费日期],"
                                 "[商品编号],[商品名称],[单价],[数量],[合计金额],[折扣率],[折后金额],[所得积分],[操作员],"
                                 "[标记编号],[所属类别]) values(:xfbh,:hykh,:hyxm,:yhfs,:hydj,:xfrq,:spbh,:spmc,:dj,:sl,"
                                 ":hjje,:zkl,:zhje,:sdjf,:czy,:bjbh,:sslb)"),
                  {{"xfbh", r.number}, {"hykh", t.card}, {"hyxm", t.memberName}, {"yhfs", t.discountMethod},
                   {"hydj", t.level}, {"xfrq", date}, {"spbh", goodsNumber},
                   {"spmc", lines.field(QStringLiteral("商品名称"))}, {"dj", price}, {"sl", -quantity},
                   {"hjje", -fromCents(toCents(price * quantity))}, {"zkl", lines.field(QStringLiteral("打折率"))},
                   {"zhje", -lineTotal}, {"sdjf", perUnit ? -*perUnit : qint64(0)}, {"czy", operatorName},
                   {"bjbh", lines.field(QStringLiteral("编号"))}, {"sslb", g ? g->category : QString()}});
        if (perUnit)
            r.pointsTaken += points::PointsAccrual::specialLinePoints(*perUnit, quantity);
        else if (earns)
            eligibleCents += toCents(lineTotal);
    }
    lines.close();
    if (earns) r.pointsTaken += data::Money::truncUnits(fromCents(eligibleCents), t.pointsBase);

    c.execute(QStringLiteral("insert into [会员消费] ([消费编号],[会员卡号],[会员姓名],[会员卡等级],[消费日期],[消费金额],"
                             "[所得积分],[操作员],[消费备注],[付款方式],[结帐状态],[储值卡],[现金],[信用卡],[消费次数],"
                             "[支付宝],[微信],[代金券]) values(:xfbh,:hykh,:hyxm,:hykjb,:xfrq,:xfje,:sdjf,:czy,:xfbz,"
                             ":skfs,:jzzt,:czk,:xj,0,0,0,0,0)"),
              {{"xfbh", r.number}, {"hykh", t.card}, {"hyxm", t.memberName}, {"hykjb", t.level}, {"xfrq", date},
               {"xfje", -t.amount}, {"sdjf", -r.pointsTaken}, {"czy", operatorName}, {"xfbz", t.remark.trimmed()},
               {"skfs", toCard ? QStringLiteral("储值卡") : QStringLiteral("现金")},
               {"jzzt", QStringLiteral("已结帐")}, {"czk", toCard ? -t.amount : 0.0}, {"xj", toCard ? 0.0 : -t.amount}});

    r.points = m.points - r.pointsTaken;
    c.execute(QStringLiteral("update [会员信息] set [卡内余额]=:knje,[累计消费]=:ljxf,[会员积分]=:hyjf where [会员卡号]=:hykh"),
              {{"knje", r.balance}, {"ljxf", r.spending}, {"hyjf", r.points}, {"hykh", t.card}});
    tx.commit();
    return r;
}

}  // namespace sales
