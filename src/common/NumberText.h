// Shared: numbers typed by a person, parsed without silent zeros.
#pragma once
#include <QString>
#include <optional>

namespace common {

// Numbers typed by a person: text that is not a number ("1.2.3", ".", pasted
// words) gives nullopt, never a silent 0. Surrounding blanks are ignored.
std::optional<double> parseNumber(const QString& text);
std::optional<qint64> parseInteger(const QString& text);

// A discount-rate box left: empty or above 1 becomes "1"; other text stays
// as typed (a rate never charges more than the price).
QString rateOnLeaving(const QString& text);

}  // namespace common
