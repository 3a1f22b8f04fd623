// Points rules: the points settings and what sales, recharges and referrals earn.
#pragma once
#include <QString>
#include <QtGlobal>
#include <optional>

#include "data/Sql.h"

namespace points {

// The one row of [积分设置].
struct PointsSettings {
    bool enabled = false;    // [启用积分]
    double base = 0;         // [消费积分]: one point per this many yuan
    double threshold = 0;    // [累计积分]: spending from which sales earn points
    int rule = 0;            // [积分规则]: 0 on recharge, 1 on consumption
    bool carry = false;      // [余额累计]: the remainder goes to the next sale
    bool referral = false;   // [推荐奖励]
    int referralPoints = 0;  // [推荐分数]

    static PointsSettings load();
    // The same read, to go with others in one trip (data::sql::firstRows),
    // and the settings of the row it found.
    static data::sql::Select loadSelect();
    static PointsSettings of(const std::optional<QVariantMap>& row);
    // "保存" of the points page.
    void save() const;
};

// The special points goods list [积分商品].
void addSpecialGoods(const QString& goodsNumber, const QString& name, qint64 pointsPerUnit);

// How sales, recharges and referrals earn points, and how the card level
// follows the points. Checkout, recharge and the member editor all come here.
class PointsAccrual {
public:
    // A sale earns points when the card is not the walk-in card, points are
    // on and they are earned on consumption.
    static bool consumptionEarns(const QString& card, const PointsSettings& s);

    struct Accrued {
        qint64 points = 0;
        double remainder = 0;  // the new [积分余额]
    };
    // Points by amount of one sale. saleAmount S, spentBefore F (cumulative
    // spending before the sale), eligible A (lines that are not special
    // points goods), remainder E (0 when not carried), threshold U, base N.
    // Everything is worked out in whole cents, so 3.50 + 26.80 is 30.30.
    static Accrued consumption(double saleAmount, double spentBefore, double eligible, double remainder, double threshold,
                               double base);

    // Points of a special line: per unit times the quantity, cut to an integer.
    static qint64 specialLinePoints(qint64 perUnit, double quantity);

    // A recharge earns points when points are on and earned on storing value.
    static bool rechargeEarns(const PointsSettings& s);
    // Points of a recharge when the rule is "储值时积分"; a base of 0 counts as 1.
    static qint64 recharge(double credited, const PointsSettings& s);

    // The level the points call for: the first [储值卡等级] row in table
    // order whose bounds hold the points and whose name differs from the
    // current level. The walk-in level is never chosen.
    static std::optional<QString> levelFor(qint64 points, const std::optional<QString>& currentLevel);
    // Applies the level rule to a member; returns the level written, if any.
    // Writes the member's points [会员积分] as given.
    static void setMemberPoints(const QString& card, qint64 points);
    static std::optional<QString> applyLevel(const QString& card, qint64 points, const std::optional<QString>& currentLevel);

    // The one-off reward of the member who recommended a new member: points
    // grow by [推荐分数] when the reward is on (whatever [启用积分] says), and
    // the level follows when the referrer's level is automatic. Does nothing
    // for an empty or unknown referrer. Returns true when points were given.
    static bool referralReward(const QString& referrerCard);
};

}  // namespace points
