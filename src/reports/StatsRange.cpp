/*
 * Turns two days, or the texts of two date boxes, into the bounds of a range query; boxBounds
 * parses both texts and leaves the bounds themselves to wholeDays.
 */
#include "reports/StatsRange.h"

#include "data/DateText.h"

namespace reports {

Bounds wholeDays(const QDate& from, const QDate& to) { return {data::DateText::dayStart(from), data::DateText::dayEnd(to)}; }

QString notADate(const QString& text) { return QStringLiteral("“") + text + QStringLiteral("”不是有效的日期！"); }

// Parsing ignores surrounding blanks, but the message quotes the text as typed.
BoxBounds boxBounds(const QString& fromText, const QString& toText) {
    const auto from = data::DateText::parseDate(fromText.trimmed());
    if (!from) return {std::nullopt, notADate(fromText)};
    const auto to = data::DateText::parseDate(toText.trimmed());
    if (!to) return {std::nullopt, notADate(toText)};
    return {wholeDays(*from, *to), {}};
}

QString boxText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

}  // namespace reports
