/*
 * Books sales, settles or discards held bills, and works out the cash back that a sale pays and a
 * reversal takes back. commitNew reads what it needs, refuses what cannot be booked, writes the
 * sale's rows and then the member's totals. A bill to be held takes the same path without a
 * payment; settleHeld adds the payment later, or deleteHeld drops the bill. Commands that write
 * several rows hold a transaction and commit at their end, so a refusal thrown on the way skips
 * the commit. Balances, spending and cash back are worked in whole cents to keep binary fractions
 * out.
 */
#include "sales/Checkout.h"

#include <algorithm>

#include "data/Connection.h"
#include "data/DateText.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "data/Sql.h"
#include "members/CardLevels.h"
#include "points/PointsAccrual.h"
#include "sales/ConsumptionDeletion.h"
#include "sales/SaleRows.h"
#include "sales/TicketLines.h"

namespace sales {

using data::Money::fromCents;
using data::Money::toCents;

// The text is matched exactly. One that matches none of the six is still kept as the method, with
// every part left at zero.
Payment Payment::single(const QString& method, double amount) {
    Payment p;
    p.method = method;
    if (method == QStringLiteral("储值卡"))
        p.storedValue = amount;
    else if (method == QStringLiteral("现金"))
        p.cash = amount;
    else if (method == QStringLiteral("信用卡"))
        p.credit = amount;
    else if (method == QStringLiteral("微信"))
        p.wechat = amount;
    else if (method == QStringLiteral("支付宝"))
        p.alipay = amount;
    else if (method == QStringLiteral("代金券"))
        p.voucher = amount;
    return p;
}

double cashBack(double spentBefore, double saleAmount, double step, double cashPerStep) {
    const qint64 F = toCents(spentBefore), S = toCents(saleAmount), T = toCents(step);
    // A missing or zero step would otherwise divide by zero below.
    if (T <= 0) return 0;
    const qint64 q = F / T;
    // Only spending past the last full step counts, since earlier steps were passed before this
    // sale. With 250 spent, a sale of 180.50, a step of 100 and 10 per step: q = 2, the rest is 50
    // + 180.50 = 230.50, cut to 230, so k = 2 and 20 is paid. The cut changes k only for steps
    // that are not whole yuan: 10.60 against a step of 10.50 becomes 10 and pays nothing.
    const qint64 r = (F - q * T + S) / 100 * 100;  // Trunc to whole yuan
    const qint64 k = r / T;
    return fromCents(k * toCents(cashPerStep));
}

namespace {

// Step and cash per step of a "消费金额转现金" method ([优惠编号] 2), from its row.
std::optional<std::pair<double, double>> cashBackSteps(const std::optional<QVariantMap>& method) {
    // An absent row and any other kind of discount both give nullopt, which the two callers turn
    // into 0.
    if (!method || method->value(QStringLiteral("优惠编号")).toInt() != 2) return std::nullopt;
    return std::pair(method->value(QStringLiteral("累计消费")).toDouble(),
                     method->value(QStringLiteral("转换现金")).toDouble());
}

}  // namespace

// Takes a row already read, so commitNew can fetch it together with its other reads;
// cashBackTakenBackFor looks the row up by the method's name.
double cashBackFor(const std::optional<QVariantMap>& discountMethod, double spentBefore, double saleAmount) {
    const auto steps = cashBackSteps(discountMethod);
    return steps ? cashBack(spentBefore, saleAmount, steps->first, steps->second) : 0;
}

double cashBackTakenBack(double spentBefore, double amountReversed, double step, double cashPerStep) {
    const qint64 F = toCents(spentBefore), S = toCents(amountReversed), T = toCents(step);
    if (T <= 0) return 0;
    // spentBefore here still includes the sale being reversed. With 430.50 spent, 180.50 reversed
    // and a step of 100, 4 - 2 = 2 steps are taken back. The max counts from zero when more is
    // reversed than was spent.
    const qint64 k = F / T - std::max<qint64>(F - S, 0) / T;
    return fromCents(k * toCents(cashPerStep));
}

double cashBackTakenBackFor(const QString& discountMethod, double spentBefore, double amountReversed) {
    const auto steps = cashBackSteps(members::DiscountMethods::row(discountMethod));
    return steps ? cashBackTakenBack(spentBefore, amountReversed, steps->first, steps->second) : 0;
}

// Keys are the placeholder names without their colon. A key given twice keeps the later value.
static QVariantMap params(std::initializer_list<std::pair<const char*, QVariant>> list) {
    QVariantMap m;
    for (const auto& [k, v] : list) m.insert(QString::fromLatin1(k), v);
    return m;
}

// What the boxes handed over is booked as typed or not at all: an amount
// that is not one (NaN, infinite, above the ceiling, negative, finer than a
// cent) is refused before the first write.
static void requireAmounts(const Payment& p) {
    for (const double part : {p.storedValue, p.cash, p.credit, p.wechat, p.alipay, p.voucher})
        if (!data::Money::isAmount(part)) throw common::Refused(QStringLiteral("付款金额不是有效的金额！"));
}

namespace {

// The held bill [挂帐单] under the name typed in the held-bill dialog.
void bookHeldBill(const QString& number, const NewTicket& t, const QDateTime& now) {
    // Called only when t.held is set, as it is dereferenced without a test. The bill gets the
    // number of the consumption row, which lets settleHeld and deleteHeld find both by one number.
    data::sql::send(QStringLiteral("insert into [挂帐单] ([挂帐单号],[挂帐时间],[挂帐金额],[会员卡号],[会员姓名],[联系电话],"
                                   "[联系地址],[备注信息]) values(:gzdh,:gzsj,:gzje,:hykh,:hyxm,:lxdh,:lxdz,:bzxx)"),
                    params({{"gzdh", number},
                            {"gzsj", data::DateText::fromDateTime(now)},
                            {"gzje", t.amount},
                            {"hykh", t.card},
                            {"hyxm", t.held->name},
                            {"lxdh", t.held->phone},
                            {"lxdz", t.held->address},
                            {"bzxx", t.held->remark}}));
}

// The consumption row [会员消费] and the commission rows of the sale.
void bookConsumption(const Booked& b, const NewTicket& t, const QString& name, const QString& saleDate,
                     const QString& operatorName, const QDateTime& now) {
    // b.salePoints must be final by now, as it is written into the row. A held bill gets "现金" and
    // "挂单" with all payment parts zero, until settleHeld overwrites them.
    ConsumptionEntry r;
    r.number = b.number;
    r.card = t.card;
    r.name = name;
    r.level = t.level;
    r.date = saleDate;
    r.amount = t.amount;
    r.points = b.salePoints;
    r.operatorName = operatorName;
    r.remark = t.remark;
    r.method = t.held ? QStringLiteral("现金") : t.payment.method;
    r.state = t.held ? QStringLiteral("挂单") : QStringLiteral("已结帐");
    if (!t.held) r.payment = t.payment;
    SaleRows::insertConsumption(r);
    // Commission is dated by the moment of booking, while the consumption row carries the ticket's
    // date.
    SaleRows::bookCommission(b.number, t.card, name, now.date());
}

// The member's balance, spending and points after the sale, worked from the
// row as it stands now; the remainder of the points carried to the next sale.
void bookMemberTotals(Booked& b, const MemberRow& again, const NewTicket& t, double remainder) {
    // A held bill takes nothing from the card yet, but its spending, points and cash back are
    // booked now. A balance of 100 with 30 paid by card and 10 cash back becomes 80. b.cashBack
    // and b.salePoints must be set before this call.
    const double storedValue = t.held ? 0.0 : t.payment.storedValue;
    b.balance = fromCents(toCents(again.balance) - toCents(storedValue) + toCents(b.cashBack));
    b.spending = fromCents(toCents(t.amount) + toCents(again.spending));
    b.points = again.points + b.salePoints;
    data::sql::send(
        QStringLiteral("update [会员信息] set [卡内余额]=:knje,[累计消费]=:ljxf,[会员积分]=:hyjf,[积分余额]=:jfye "
                       "where [会员卡号]=:hykh"),
        params({{"knje", b.balance}, {"ljxf", b.spending}, {"hyjf", b.points}, {"jfye", remainder}, {"hykh", t.card}}));
}

}  // namespace

Booked Checkout::commitNew(const NewTicket& t, const QString& operatorName, const QDateTime& now) {
    data::Transaction tx(dm().mainADOC);

    // What the commit starts from, read in one trip: the member, the day's
    // last number, the points settings and the discount method.
    const std::vector<std::optional<QVariantMap>> first = data::sql::firstRows(
        {MemberRow::readSelect(t.card), ConsumptionNumber::lastSelect(t.date), points::PointsSettings::loadSelect(),
         members::DiscountMethods::rowSelect(t.discountMethod)});
    // The indexes of first follow the order of the selects above: member, last number, points
    // settings, discount method.
    const MemberRow before = MemberRow::of(first[0]);
    const std::optional<QString> number = ConsumptionNumber::after(first[1], t.date);
    if (!number) throw common::Refused(kDayFull, common::MsgIcon::Warning);
    const points::PointsSettings settings = points::PointsSettings::of(first[2]);
    const bool earns = points::PointsAccrual::consumptionEarns(t.card, settings);
    // Compared with the balance before the sale, so the cash back this sale earns cannot help to
    // pay for it.
    if (data::Money::above(t.payment.storedValue, before.balance))
        throw common::Refused(kBalanceShort, common::MsgIcon::Warning);
    if (!data::Money::isAmount(t.amount)) throw common::Refused(QStringLiteral("消费金额不是有效的金额！"));
    if (!data::Money::isAmount(t.pointsBase)) throw common::Refused(QStringLiteral("积分基数不是有效的金额！"));
    requireAmounts(t.payment);

    Booked b;
    b.number = *number;
    // The day of the date box at the time of booking.
    const QString saleDate = data::DateText::fromDateTime(QDateTime(t.date, now.time()));
    const QString name = t.held ? t.held->name : t.memberName;

    if (t.held) bookHeldBill(b.number, t, now);
    // Needs the spending without this sale; bookMemberTotals adds the amount only later.
    b.cashBack = cashBackFor(first[3], before.spending, t.amount);

    // Writes the ticket's lines and returns two sums: special points, which are added as they are,
    // and the eligible amount in cents, which goes into the accrual below.
    const LinePoints lines = SaleRows::bookTicketLines(
        {b.number, t.card, name, t.discountMethod, t.level, saleDate, operatorName, /*returned=*/false, earns});
    b.salePoints = lines.special;
    // The member update writes the remainder in every case, so it starts as the stored value and
    // stays that unless points are earned with carry on.
    double remainder = before.remainder;
    if (earns) {
        // With carry off, 0 goes in and the remainder that comes back is dropped.
        const points::PointsAccrual::Accrued a = points::PointsAccrual::consumption(
            t.amount, before.spending, fromCents(lines.eligibleCents), settings.carry ? before.remainder : 0,
            settings.threshold, t.pointsBase);
        b.salePoints += a.points;
        if (settings.carry) remainder = a.remainder;
    }

    bookConsumption(b, t, name, saleDate, operatorName, now);
    // The totals and the level are worked from this second reading; cash back and points above
    // used the first.
    const MemberRow again = MemberRow::read(t.card);
    bookMemberTotals(b, again, t, remainder);

    // Comes after bookMemberTotals because the level is judged by the new total in b.points. The
    // ticket's level stands in when the row was not found.
    if (t.card != kWalkInCard && again.automatic && earns)
        b.newLevel = points::PointsAccrual::applyLevel(t.card, b.points, again.found ? again.level : t.level);

    tx.commit();
    return b;
}

namespace {

// Another desk may have taken or discarded the bill since this one listed
// it: read under the write transaction, so it is settled or discarded once.
void requireHeld(const QString& number) {
    // The row's existence is the whole test: settling and discarding both remove it, so a second
    // attempt finds nothing.
    if (!data::sql::row(QStringLiteral("select [挂帐单号] from [挂帐单] where [挂帐单号]=:gzdh"),
                        {{QStringLiteral("gzdh"), number}}))
        throw common::Refused(kBillGone, common::MsgIcon::Warning);
}

}  // namespace

// Spending, points and cash back were booked when the bill was held, so only the payment columns,
// the remark and the card balance change here.
double Checkout::settleHeld(const QString& number, const QString& card, const Payment& p, const QString& remark) {
    data::Transaction tx(dm().mainADOC);
    requireHeld(number);
    const MemberRow m = MemberRow::read(card);
    if (data::Money::above(p.storedValue, m.balance)) throw common::Refused(kBalanceShort, common::MsgIcon::Warning);
    requireAmounts(p);
    data::sql::execute(
        QStringLiteral("update [会员消费] set [消费备注]=:xfbz,[付款方式]=:skfs,[结帐状态]=:jzzt,[储值卡]=:czk,"
                       "[现金]=:xj,[信用卡]=:xyk,[微信]=:wx,[支付宝]=:zfb,[代金券]=:djq where [消费编号]=:xfbh"),
        params({{"xfbz", remark.trimmed()},
                {"skfs", p.method},
                {"jzzt", QStringLiteral("已结帐")},
                {"czk", p.storedValue},
                {"xj", p.cash},
                {"xyk", p.credit},
                {"wx", p.wechat},
                {"zfb", p.alipay},
                {"djq", p.voucher},
                {"xfbh", number}}));
    double balance = m.balance;
    // Tested in cents; with no stored-value part the member row is not written and the balance is
    // returned as read.
    if (toCents(p.storedValue) != 0) {
        balance = fromCents(toCents(m.balance) - toCents(p.storedValue));
        MemberRow::setBalance(card, balance);
    }
    // In the same transaction as the payment, so the bill cannot be paid and still be listed as
    // held.
    SaleRows::deleteHeldBill(number);
    tx.commit();
    return balance;
}

std::optional<Checkout::Shown> Checkout::heldBill(const QString& number) {
    const auto row = data::sql::row(QStringLiteral("select * from [挂帐单] where [挂帐单号]=:gzdh"),
                                    {{QStringLiteral("gzdh"), number}});
    if (!row) return std::nullopt;
    return Shown{row->value(QStringLiteral("备注信息")).toString(), row->value(QStringLiteral("挂帐金额")).toDouble(),
                 row->value(QStringLiteral("挂帐时间"))};
}

std::optional<Checkout::Shown> Checkout::booked(const QString& number) {
    const ConsumptionRow row = ConsumptionRow::read(number);
    if (!row.found) return std::nullopt;
    return Shown{row.remark, row.amount, row.date};
}

// A single statement, so it opens no transaction of its own. The remark is trimmed as in
// settleHeld.
void Checkout::updateRemark(const QString& number, const QString& remark) {
    data::sql::execute(QStringLiteral("update [会员消费] set [消费备注]=:xfbz where [消费编号]=:xfbh"),
                       params({{"xfbz", remark.trimmed()}, {"xfbh", number}}));
}

void Checkout::deleteHeld(const QString& number) {
    data::Transaction tx(dm().mainADOC);
    requireHeld(number);
    // The true marks the sale as held, the flag ConsumptionDeletion passes from the row's own
    // state.
    SaleRows::deleteSale(number, true);
    tx.commit();
}

}  // namespace sales
