// Data layer: the canonical date text every stored and bound date goes through.
#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace data {

// Every date/time is stored and bound as "yyyy-MM-dd hh:mm:ss"; text columns
// compare as text, so a date alone must carry 00:00:00 or the first day of
// every range loses its rows.
namespace DateText {

QString fromDateTime(const QDateTime& dt);
QString fromDate(const QDate& d);  // "yyyy-MM-dd 00:00:00"
QString dayStart(const QDate& d);  // "yyyy-MM-dd 00:00:00"
QString dayEnd(const QDate& d);    // "yyyy-MM-dd 23:59:59"

// Accepts the canonical form, "yyyy-MM-dd", "yyyy-M-d" (with or without a
// time) and ISO "T" forms. Empty or invalid text gives nullopt.
std::optional<QDateTime> parse(const QString& text);
std::optional<QDate> parseDate(const QString& text);

// Normalises a value that is a date: QDate/QDateTime become canonical text.
// Every other value, text included, passes as it is (a card number such as
// "2025-3-7" stays what was typed); dates held as text go through parse().
QVariant toStored(const QVariant& v);

// "yyyy-MM-dd" for date boxes and labels; empty for null.
QString dateOnly(const QVariant& stored);

}  // namespace DateText
}  // namespace data
