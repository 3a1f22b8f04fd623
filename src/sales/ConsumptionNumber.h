// Sales rules: the consumption number of a day.
#pragma once
#include <QDate>
#include <QString>
#include <optional>

#include "data/Sql.h"

namespace sales {

// The key of a sale: "yyyymmdd" of the consumption date and a three-digit
// sequence of that day, one more than the greatest booked on it.
class ConsumptionNumber {
public:
    static constexpr int kPerDay = 999;
    // nullopt when the day already holds its 999th number: a fourth digit
    // would break the form and sort wrongly among the day's numbers.
    static std::optional<QString> next(const QDate& day);
    // The same read of the day's greatest number, to go with others in one
    // trip (data::sql::firstRows), and the next number after the row it found.
    static data::sql::Select lastSelect(const QDate& day);
    static std::optional<QString> after(const std::optional<QVariantMap>& lastRow, const QDate& day);

private:
    static std::optional<QString> after(const QVariant& max, const QDate& day);
};

inline const QString kDayFull = QStringLiteral("该日期的消费单已满999笔，不能再增加消费！");

}  // namespace sales
