/*
 * Finds the greatest consumption number booked between the start and the end of a day and derives
 * the next one from it, either in one call or split into a select and a step on its row, for
 * callers that read several things in one trip.
 */
#include "sales/ConsumptionNumber.h"

#include "data/Connection.h"
#include "data/DateText.h"
#include "data/GlossdeskDM.h"
#include "data/Sql.h"

namespace sales {

std::optional<QString> ConsumptionNumber::next(const QDate& day) {
    const data::sql::Select s = lastSelect(day);
    return after(data::sql::scalar(s.sql, s.params), day);
}

data::sql::Select ConsumptionNumber::lastSelect(const QDate& day) {
    return {
        QStringLiteral("select max([消费编号]) from [会员消费] where [消费日期]>=:time1 and [消费日期]<=:time2"),
        {{QStringLiteral("time1"), data::DateText::dayStart(day)}, {QStringLiteral("time2"), data::DateText::dayEnd(day)}}};
}

std::optional<QString> ConsumptionNumber::after(const std::optional<QVariantMap>& lastRow, const QDate& day) {
    return after(lastRow && !lastRow->isEmpty() ? lastRow->first() : QVariant(), day);
}

std::optional<QString> ConsumptionNumber::after(const QVariant& max, const QDate& day) {
    int seq = 1;
    // A greatest number ending in 007 gives 8, padded to 008 below. A day without sales gives null
    // from max() and starts at 001.
    if (!max.isNull() && !max.toString().isEmpty()) seq = max.toString().mid(8, 3).toInt() + 1;
    if (seq > kPerDay) return std::nullopt;
    return day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1").arg(seq, 3, 10, QLatin1Char('0'));
}

}  // namespace sales
