// Member rules: card levels and discount methods, their checks and writes.
#pragma once
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "common/Refusal.h"
#include "data/Sql.h"
#include "members/MemberRow.h"

namespace members {

// Names of the reserved rows that the system itself relies on (and the
// walk-in level of members/MemberRow.h).
inline const QString kPlainLevel = QStringLiteral("普通会员");
inline const QString kNoDiscount = QStringLiteral("不优惠");

// What the level editor holds when "确定" is pressed, as typed.
struct LevelInput {
    QString code;
    QString name;
    QString serviceRate;
    QString productRate;
    QString lowest;   // [积分区间（上）]
    QString highest;  // [积分区间（下）]
};

class CardLevels {
public:
    enum Field { Code, Name, ServiceRate, ProductRate, Lowest, Highest };

    // Leaving a rate box: empty or above 1 becomes "1"; other text stays.
    static QString leaveRate(const QString& text);
    // Leaving a point box: empty becomes "0".
    static QString leavePoints(const QString& text);

    // The checks of "确定" in their order; the point boxes are refilled with
    // "0" first when empty (the screen shows the refilled text).
    static common::Check validate(LevelInput& in);
    // Inserts (key < 0) or updates the level with that key. Call validate first.
    static void save(const LevelInput& in, qint64 key);

    // Reserved rows: "无卡客户" cannot be changed, neither it nor
    // "普通会员" deleted.
    static common::Check canModify(const QString& level);
    static common::Check canDelete(const QString& level);
    // The levels a member can carry, in table order ("无卡客户" left out).
    static QStringList memberLevels();
    // The stored row of a level (the first in table order); nullopt when no
    // level has the name.
    static std::optional<QVariantMap> row(const QString& level);
};

// The discount method editor's fields.
struct DiscountInput {
    QString code;
    QString name;
    int kind = 1;        // 1 "存款优惠", 2 "消费金额转现金"
    QString multiplier;  // kind 1
    double step = 0;     // kind 2: [累计消费]
    double cash = 0;     // kind 2: [转换现金]
};

class DiscountMethods {
public:
    enum Field { Code, Name, Multiplier, Step, Cash };

    static QString leaveMultiplier(const QString& text);  // empty -> "1"
    // Checks of "确定"; adding also refuses a code or name already stored.
    static common::Check validate(DiscountInput& in, bool adding);
    static QString description(const DiscountInput& in);
    static void save(const DiscountInput& in, bool adding);
    // The stored method of a code, as the editor shows it for modifying:
    // kind 1 with its multiplier or kind 2 with step and cash; nullopt when
    // no method has the code or its kind is neither.
    static std::optional<DiscountInput> stored(const QString& code);

    static common::Check canModify(const QString& name);
    static common::Check canDelete(const QString& name);
    // The stored row of a method name; nullopt when no method has it.
    static std::optional<QVariantMap> row(const QString& name);
    // The same read, to go with others in one trip (data::sql::firstRows).
    static data::sql::Select rowSelect(const QString& name);
    static bool exists(const QString& name);
    // Every method name in table order.
    static QStringList names();
};

}  // namespace members
