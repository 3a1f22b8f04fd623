/*
 * Each call narrows filter_ by and-ing a condition onto it and returns the object for chaining, so
 * conditions pile up in call order and none is taken back.
 */
#include "reports/StatsCriteria.h"

namespace reports {

Criteria& Criteria::choice(const QString& column, const QString& chosen, const QString& noRestriction) {
    if (!chosen.isEmpty() && chosen != noRestriction) filter_ = filter_ && data::Filter::equals(column, chosen);
    return *this;
}

Criteria& Criteria::contains(const QString& column, const QString& typed) { return containsAny({column}, typed); }

// The column tests are or-ed into one group before the and; and-ing them one by one would demand
// the text in every column. Columns A and B with "12" add (A contains 12 or B contains 12).
Criteria& Criteria::containsAny(const QStringList& columns, const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty() || columns.isEmpty()) return *this;
    data::Filter any = data::Filter::contains(columns.first(), text);
    for (qsizetype i = 1; i < columns.size(); ++i) any = any || data::Filter::contains(columns[i], text);
    filter_ = filter_ && any;
    return *this;
}

Criteria& Criteria::atLeast(const QString& column, const QVariant& value) {
    filter_ = filter_ && data::Filter::condition(column, data::Filter::Op::GreaterOrEqual, value);
    return *this;
}

Criteria& Criteria::atMost(const QString& column, const QVariant& value) {
    filter_ = filter_ && data::Filter::condition(column, data::Filter::Op::LessOrEqual, value);
    return *this;
}

}  // namespace reports
