/*
 * Works out the points earned by sales, recharges and referrals, and writes points and card levels
 * to the member table. The arithmetic takes plain values or a loaded PointsSettings and touches no
 * database, so a caller first asks whether the event earns, then computes, then stores. Amounts
 * for a sale are converted to whole cents before any comparison or division. A referral is the one
 * case handled from start to end here, in a transaction of its own.
 */
#include "points/PointsAccrual.h"

#include <cmath>

#include "data/Connection.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "data/Sql.h"
#include "members/MemberRow.h"

namespace points {

using members::kWalkInCard;
using members::kWalkInLevel;

using data::Money::fromCents;
using data::Money::toCents;

PointsSettings PointsSettings::load() { return of(data::sql::row(loadSelect().sql)); }

// Reuses the dataset's own query text, which takes no parameters; that is why load can pass on the
// sql part alone.
data::sql::Select PointsSettings::loadSelect() { return {dm().ADODS_jfsz.sql(), {}}; }

PointsSettings PointsSettings::of(const std::optional<QVariantMap>& row) {
    PointsSettings s;
    // With no settings row the defaults stand: points and referral reward are both off, so nothing
    // is earned.
    if (!row) return s;
    const auto value = [&](const char* column) { return row->value(QString::fromUtf8(column)); };
    s.enabled = value("启用积分").toInt() != 0;
    s.base = value("消费积分").toDouble();
    s.threshold = value("累计积分").toDouble();
    s.rule = value("积分规则").toInt();
    s.carry = value("余额累计").toInt() != 0;
    s.referral = value("推荐奖励").toInt() != 0;
    s.referralPoints = value("推荐分数").toInt();
    return s;
}

// There is no where clause because the table holds a single row; with an empty table nothing is
// written.
void PointsSettings::save() const {
    data::sql::execute(
        QStringLiteral("update [积分设置] set [启用积分]=:qyjf,[消费积分]=:xfjf,[推荐奖励]=:tjjl,[推荐分数]=:tjfs,"
                       "[累计积分]=:ljjf,[积分规则]=:jfgz,[余额累计]=:yelj"),
        {{QStringLiteral("qyjf"), enabled ? 1 : 0},
         {QStringLiteral("xfjf"), base},
         {QStringLiteral("tjjl"), referral ? 1 : 0},
         {QStringLiteral("tjfs"), referralPoints},
         {QStringLiteral("ljjf"), threshold},
         {QStringLiteral("jfgz"), rule},
         {QStringLiteral("yelj"), carry ? 1 : 0}});
}

void addSpecialGoods(const QString& goodsNumber, const QString& name, qint64 pointsPerUnit) {
    data::sql::execute(
        QStringLiteral("insert into [积分商品] ([商品编号],[商品名称],[所得积分]) values(:spbh,:spmc,:sdjf)"),
        {{QStringLiteral("spbh"), goodsNumber}, {QStringLiteral("spmc"), name}, {QStringLiteral("sdjf"), pointsPerUnit}});
}

// Rule 1 here and rule 0 in rechargeEarns exclude each other, so one payment can't earn both when
// stored and when spent.
bool PointsAccrual::consumptionEarns(const QString& card, const PointsSettings& s) {
    return card != kWalkInCard && s.enabled && s.rule == 1;
}

PointsAccrual::Accrued PointsAccrual::consumption(double saleAmount, double spentBefore, double eligible, double remainder,
                                                  double threshold, double base) {
    const qint64 S = toCents(saleAmount), F = toCents(spentBefore), A = toCents(eligible);
    const qint64 E = toCents(remainder), U = toCents(threshold), N = toCents(base);
    Accrued r{0, fromCents(E)};
    // Guards the division below; a base of 0 gives no points and hands the remainder back
    // unchanged.
    if (N <= 0) return r;
    qint64 counted = 0;
    // Once this sale alone or the earlier spending reaches the threshold, the whole eligible
    // amount counts. A sale that only crosses it counts just the part above. With threshold 100,
    // base 10 and 35 eligible: after 100 spent, 35 counts, giving 3 points and 5.00 left; after 80
    // spent, 115 - 100 = 15 counts, giving 1 point and 5.00 left. Below the threshold the old
    // remainder is kept.
    if (S >= U || F >= U)
        counted = A + E;
    else if (F + A + E >= U)
        counted = F + A + E - U;
    else
        return r;
    r.points = counted / N;  // Trunc toward zero
    r.remainder = fromCents(counted - N * r.points);
    return r;
}

qint64 PointsAccrual::specialLinePoints(qint64 perUnit, double quantity) {
    // Quantities are exact to a few decimals; snap the binary noise before cutting.
    const double product = static_cast<double>(perUnit) * quantity;
    // 100 points times 0.29 comes out as 28.999999999999996 in binary; rounding to six decimals
    // first makes it 29, where a plain cut would give 28.
    return static_cast<qint64>(std::trunc(std::nearbyint(product * 1e6) / 1e6));
}

bool PointsAccrual::rechargeEarns(const PointsSettings& s) { return s.enabled && s.rule == 0; }

qint64 PointsAccrual::recharge(double credited, const PointsSettings& s) {
    if (!rechargeEarns(s)) return 0;
    // The test is made in cents, so a base too small to amount to a cent is treated as 1 too.
    const double base = toCents(s.base) == 0 ? 1.0 : s.base;
    return data::Money::truncUnits(credited, base);
}

std::optional<QString> PointsAccrual::levelFor(qint64 points, const std::optional<QString>& currentLevel) {
    // Every sale of an automatic member reads the levels: only the three
    // columns used are converted.
    std::optional<QString> found;
    data::sql::forEach(QStringLiteral("select * from [储值卡等级] order by [编号]"), {}, [&](const data::sql::RowView& r) {
        const QString level = r.value(QStringLiteral("会员卡等级")).toString();
        // Level names compare as the stored keys do, without case.
        if (level.compare(kWalkInLevel, Qt::CaseInsensitive) == 0) return true;
        if (currentLevel && level.compare(*currentLevel, Qt::CaseInsensitive) == 0) return true;
        // The column marked 上 holds the lower bound and the one marked 下 the upper; both ends are
        // inclusive.
        const qint64 low = r.value(QStringLiteral("积分区间（上）")).toLongLong();
        const qint64 high = r.value(QStringLiteral("积分区间（下）")).toLongLong();
        if (low <= points && points <= high) found = level;
        // Returning true asks for the next row, so reading stops at the first match. With levels
        // 0-999 and 1000-4999, 1200 points give the second level, or nothing if the member already
        // has it.
        return !found;
    });
    return found;
}

std::optional<QString> PointsAccrual::applyLevel(const QString& card, qint64 points,
                                                 const std::optional<QString>& currentLevel) {
    const std::optional<QString> level = levelFor(points, currentLevel);
    // No other level fits, so the member's row is left untouched.
    if (!level) return std::nullopt;
    data::sql::execute(QStringLiteral("update [会员信息] set [会员卡等级]=:hydj where [会员卡号]=:hykh"),
                       {{QStringLiteral("hydj"), *level}, {QStringLiteral("hykh"), card}});
    return level;
}

void PointsAccrual::setMemberPoints(const QString& card, qint64 points) {
    data::sql::execute(QStringLiteral("update [会员信息] set [会员积分]=:hyjf where [会员卡号]=:hykh"),
                       {{QStringLiteral("hyjf"), points}, {QStringLiteral("hykh"), card}});
}

bool PointsAccrual::referralReward(const QString& referrerCard) {
    if (referrerCard.trimmed().isEmpty()) return false;
    const PointsSettings s = PointsSettings::load();
    if (!s.referral) return false;
    // The points are read under the write transaction: another desk's sale
    // for the referrer counts.
    data::Transaction t(dm().mainADOC);
    const members::MemberRow referrer = members::MemberRow::read(referrerCard.trimmed());
    // Leaving without commit is harmless here, as nothing has been written yet.
    if (!referrer.found) return false;
    const QString card = referrer.card;
    const qint64 newPoints = referrer.points + s.referralPoints;
    const bool automatic = referrer.automatic;
    setMemberPoints(card, newPoints);
    // Passing no current level means the matching level is written even if the referrer already
    // has it. Points and level are committed together, so neither is stored without the other.
    if (automatic) applyLevel(card, newPoints, std::nullopt);
    t.commit();
    return true;
}

}  // namespace points
