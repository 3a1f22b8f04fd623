// One member's row of [会员信息], as the rules read it.
#pragma once
#include <QString>
#include <QVariantMap>
#include <optional>

#include "data/Sql.h"

namespace members {

// The walk-in member every sale without a card is booked on, and its level.
inline const QString kWalkInCard = QStringLiteral("0000");
inline const QString kWalkInLevel = QStringLiteral("无卡客户");

// Read afresh for every use: a commit re-reads the row it changes.
struct MemberRow {
    bool found = false;
    QString card, name, level, state, password, discountMethod, phone, address, otherInfo, photo, notes;
    double balance = 0;      // [卡内余额]
    double remainder = 0;    // [积分余额]
    double spending = 0;     // [累计消费]
    qint64 points = 0;       // [会员积分]
    qint64 remaining = 0;    // [剩余次数]
    bool automatic = false;  // [自动升级]
    // The row of a card (ADOQ_hykhxx); found is false when no member has it.
    static MemberRow read(const QString& card);
    // The same read, to go with others in one trip (data::sql::firstRows),
    // and the member of the row it found.
    static data::sql::Select readSelect(const QString& card);
    static MemberRow of(const std::optional<QVariantMap>& row);
    // Every column of a card's row, for the windows that show them all;
    // nullopt when no member has the card.
    static std::optional<QVariantMap> fields(const QString& card);
    // The writes of single figures of the row, each statement in one place.
    static void setBalance(const QString& card, double balance);
    static void setPassword(const QString& card, const QString& stored);
};

}  // namespace members
