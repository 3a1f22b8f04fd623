/*
 * Picks the membership level for a point total and pays the referral reward, which uses that
 * lookup. The reward reads its settings and the referrer's row first, then writes the new total,
 * then the level if one fits. Both functions work through datasets shared via dm(), so each closes
 * the one it used.
 */
#include "points/Referral.h"

#include "data/GlossdeskDM.h"

namespace points {

QString levelForPoints(qint64 points, const QString& currentLevel) {
    auto& list = dm().ADODS_list;
    list.close();
    list.setSql(QStringLiteral("select [会员卡等级],[积分区间（上）],[积分区间（下）] from [储值卡等级] order by [编号]"));
    list.open();
    QString found;
    for (list.first(); !list.eof(); list.next()) {
        const QString level = list.field(QStringLiteral("会员卡等级")).toString();
        // The column marked 上 holds the low end of the range and 下 the high end, both inclusive:
        // with 100 to 499, a total of 499 still fits and 500 does not.
        if (list.field(QStringLiteral("积分区间（上）")).toLongLong() <= points &&
            points <= list.field(QStringLiteral("积分区间（下）")).toLongLong() &&
            level.compare(currentLevel, Qt::CaseInsensitive) != 0) {
            found = level;
            break;
        }
    }
    list.close();
    return found;
}

void applyReferralReward(const QString& referrerCard) {
    auto& c = dm().mainADOC;
    const QVariant on = c.scalar(QStringLiteral("select [推荐奖励] from [积分设置] limit 1"));
    if (!on.toBool()) return;
    const qint64 reward = c.scalar(QStringLiteral("select [推荐分数] from [积分设置] limit 1")).toLongLong();

    auto& m = dm().ADOQ_hykhxx;
    m.close();
    m.setParam(QStringLiteral("hykh"), referrerCard);
    m.open();
    if (m.isEmpty()) {
        m.close();
        return;
    }
    const qint64 total = m.field(QStringLiteral("会员积分")).toLongLong() + reward;
    const bool autoUpgrade = m.field(QStringLiteral("自动升级")).toBool();
    m.close();

    c.execute(QStringLiteral("update [会员信息] set [会员积分]=:hyjf where [会员卡号]=:hykh"),
              {{QStringLiteral("hyjf"), total}, {QStringLiteral("hykh"), referrerCard}});
    if (!autoUpgrade) return;
    // An empty current level rules out no named level, so a member already at the fitting level
    // gets it written again.
    const QString level = levelForPoints(total, QString());
    if (level.isEmpty()) return;
    c.execute(QStringLiteral("update [会员信息] set [会员卡等级]=:hydj where [会员卡号]=:hykh"),
              {{QStringLiteral("hydj"), level}, {QStringLiteral("hykh"), referrerCard}});
}

}  // namespace points
