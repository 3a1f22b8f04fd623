// Report rules: the bounds of a statistics range (:time1, :time2).
#pragma once
#include <QDate>
#include <QString>
#include <optional>

namespace reports {

// The two bound texts of a statistics range query (:time1, :time2): the
// "from" day at 00:00:00 and the "to" day at 23:59:59, through the canonical
// date text, so both end days count whole. A "to" before the "from" simply
// finds nothing.
struct Bounds {
    QString time1;
    QString time2;
};
Bounds wholeDays(const QDate& from, const QDate& to);

// Both date boxes read before anything changes: nullopt with the message
// naming the first box that holds no date.
struct BoxBounds {
    std::optional<Bounds> bounds;
    QString error;
};
BoxBounds boxBounds(const QString& fromText, const QString& toText);
QString notADate(const QString& text);

// How date boxes show a day: "yyyy-MM-dd".
QString boxText(const QDate& d);

}  // namespace reports
