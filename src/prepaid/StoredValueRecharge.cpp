/*
 * Opens, previews and books a stored-value top-up for a member card. The card is checked once when
 * the dialog opens, answering with a refusal value, and again at booking, where a refusal is
 * thrown, because the row may have changed in between. Typed texts go through the same parsing for
 * the live preview and for the final check. The booking keeps balance, points, level and journal
 * row in one transaction.
 */
#include "prepaid/StoredValueRecharge.h"

#include "data/Amount.h"
#include "data/Connection.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "data/Sql.h"
#include "members/CardLevels.h"
#include "points/PointsAccrual.h"
#include "prepaid/RechargeJournal.h"
#include "sales/Checkout.h"
#include "sms/MemberNotice.h"
#include "sms/SmsLogin.h"

namespace prepaid {

using common::refuse;
using data::Money::fromCents;
using data::Money::toCents;

QString StoredValueRecharge::unusableText(RechargeMode mode) {
    return mode == RechargeMode::Checkout ? QStringLiteral("该会员卡的状态是不可用，不能充值！")
                                          : QStringLiteral("该会员卡的状态是不可用，不能续费！");
}

// The card is trimmed for both the walk-in test and the lookup, and the walk-in card is refused
// before the member table is read. The row and the refusal are never both set.
RechargeOpening rechargeable(const QString& card, const QString& unusableText) {
    RechargeOpening o;
    if (card.trimmed() == sales::kWalkInCard) {
        o.refusal = refuse(kWalkInRefused, -1, common::MsgIcon::Warning);
        return o;
    }
    sales::MemberRow m = sales::MemberRow::read(card.trimmed());
    if (!m.found) return o;
    if (m.state != kUsableState)
        o.refusal = refuse(unusableText, -1, common::MsgIcon::Warning);
    else
        o.row = m;
    return o;
}

// Here an unknown card is an error, not a silent end as in rechargeable, since the operator has
// already confirmed a payment for it. The throw leaves the caller before anything is updated.
sales::MemberRow usableAtBooking(const QString& card, const QString& unusableText) {
    sales::MemberRow m = sales::MemberRow::read(card);
    if (!m.found) throw common::Refused(QStringLiteral("会员卡号不存在！"), common::MsgIcon::Warning);
    if (m.card == sales::kWalkInCard) throw common::Refused(kWalkInRefused, common::MsgIcon::Warning);
    if (m.state != kUsableState) throw common::Refused(unusableText, common::MsgIcon::Warning);
    return m;
}

StoredValueRecharge::Opening StoredValueRecharge::open(const QString& card, RechargeMode mode) {
    Opening o;
    const RechargeOpening found = rechargeable(card, unusableText(mode));
    o.refusal = found.refusal;
    if (!found.row) return o;
    const sales::MemberRow& m = *found.row;
    const auto method = members::DiscountMethods::row(m.discountMethod);
    if (!method) return o;
    RechargeMember r;
    r.card = m.card;
    r.name = m.name;
    r.level = m.level;
    r.phone = m.phone;
    r.discountMethod = m.discountMethod;
    r.discountDescription = method->value(QStringLiteral("优惠说明")).toString();
    r.multiplier = method->value(QStringLiteral("优惠量")).toDouble();
    r.balance = m.balance;
    o.member = r;
    return o;
}

// 100 paid at a multiplier of 1.2 gives 100 x 0.2 = 20; at 0.9 it gives -10, so only 90 would be
// credited.
double StoredValueRecharge::proposedBonus(double paid, double multiplier) {
    if (multiplier <= 0) return 0;
    return data::Money::roundCents(data::Money::cents(paid) * (multiplier - 1));
}

// Adding whole cents avoids binary fractions: 0.10 + 0.20 becomes 10 + 20 = 30 cents, which is
// 0.30.
double StoredValueRecharge::credited(double paid, double bonus) { return fromCents(toCents(paid) + toCents(bonus)); }

namespace {

data::Typed typedPaid(const QString& text) {
    data::NumberBox box;
    box.empty = 0;
    return data::parseAmount(text, QStringLiteral("交费金额"), box);
}

// A bonus below the payment (a multiplier under 1) is negative.
data::Typed typedBonus(const QString& text) {
    data::NumberBox box;
    box.empty = 0;
    box.negative = true;
    return data::parseAmount(text, QStringLiteral("赠送金额"), box);
}

}  // namespace

std::variant<StoredValueRecharge::Amounts, common::Refusal> StoredValueRecharge::amounts(const QString& paidText,
                                                                                         const QString& bonusText) {
    const data::Typed paid = typedPaid(paidText);
    if (!paid) return refuse(paid.refusal(), Paid);
    const data::Typed bonus = typedBonus(bonusText);
    if (!bonus) return refuse(bonus.refusal(), Bonus);
    Amounts a{data::Money::roundCents(*paid), data::Money::roundCents(*bonus)};
    // The sum decides, not either amount alone. Once both texts parse, 0 paid with a bonus of 50
    // passes, 100 with -100 is refused as zero, and 100 with -120 is refused as negative.
    const qint64 credited = toCents(a.paid) + toCents(a.bonus);
    if (credited == 0) return refuse(QStringLiteral("续费金额不能是零！"), Credited);
    if (credited < 0) return refuse(QStringLiteral("实际存入不能是负数！"), Bonus);
    return a;
}

std::optional<double> StoredValueRecharge::proposedBonus(const QString& paidText, double multiplier) {
    const data::Typed paid = typedPaid(paidText);
    if (!paid) return std::nullopt;
    return proposedBonus(*paid, multiplier);
}

std::optional<double> StoredValueRecharge::credited(const QString& paidText, const QString& bonusText) {
    const data::Typed paid = typedPaid(paidText);
    const data::Typed bonus = typedBonus(bonusText);
    if (!paid || !bonus) return std::nullopt;
    // Each amount is rounded to the cent before the addition, as in amounts, so the preview shows
    // the sum that would be booked.
    return credited(data::Money::roundCents(*paid), data::Money::roundCents(*bonus));
}

common::Check StoredValueRecharge::smsCheck() {
    if (sms::noticeLacksLogin(sms::smsLogin().rechargeNotice)) return refuse(sms::kLoginFirst, -1, common::MsgIcon::Warning);
    return std::nullopt;
}

StoredValueRecharge::Booked StoredValueRecharge::book(const Request& r) {
    // Opened before the member row is read, so that the read and the writes computed from it
    // belong to the same transaction.
    data::Transaction tx(dm().mainADOC);
    const sales::MemberRow m = usableAtBooking(r.card, unusableText(r.mode));

    Booked b;
    b.card = m.card;
    b.name = m.name;
    b.phone = m.phone;
    b.levelBefore = m.level;
    b.method = r.method;
    b.operatorName = r.operatorName;
    b.time = r.now;
    b.paid = data::Money::cents(r.amounts.paid);
    b.credited = credited(r.amounts.paid, r.amounts.bonus);
    // With 50 on the card, 100 paid and a bonus of 20, 120 is credited and the new balance is 170.
    b.balance = fromCents(toCents(m.balance) + toCents(b.credited));

    const points::PointsSettings settings = points::PointsSettings::load();
    const bool earns = points::PointsAccrual::rechargeEarns(settings);
    // Points are reckoned on the credited amount, so a bonus counts towards them as well as the
    // money paid.
    b.pointsGranted = points::PointsAccrual::recharge(b.credited, settings);
    b.points = m.points + b.pointsGranted;
    // Balance and points are written as final values, not as increments. They are right only
    // because they were computed from the row read in this call, not from what the dialog showed.
    data::sql::execute(
        QStringLiteral("update [会员信息] set [卡内余额]=:knje,[会员积分]=:hyjf where [会员卡号]=:hykh"),
        {{QStringLiteral("knje"), b.balance}, {QStringLiteral("hyjf"), b.points}, {QStringLiteral("hykh"), m.card}});
    // Runs after the new points are stored and receives both the new total and the old level. It
    // is skipped when recharges earn no points or the member's automatic flag is off, and newLevel
    // then stays empty.
    if (earns && m.automatic) b.newLevel = points::PointsAccrual::applyLevel(m.card, b.points, m.level);

    JournalRow j;
    j.card = m.card;
    j.name = m.name;
    j.level = m.level;
    j.time = r.now;
    j.method = r.method;
    j.paid = b.paid;
    j.credited = b.credited;
    j.operatorName = r.operatorName;
    j.remark = r.remark;
    j.kind = kStoredValueKind;
    RechargeJournal::insert(j);
    tx.commit();
    return b;
}

}  // namespace prepaid
