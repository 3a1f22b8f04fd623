/*
 * Checks typed text against a strict pattern before converting it, so only plain decimal notation
 * gets through.
 */
#include "common/NumberText.h"

#include <QRegularExpression>

namespace common {

std::optional<double> parseNumber(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}

std::optional<qint64> parseInteger(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^[+-]?\\d+$"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    // Digits beyond the qint64 range end here.
    if (!ok) return std::nullopt;
    return v;
}

QString rateOnLeaving(const QString& text) {
    if (text.trimmed().isEmpty()) return QStringLiteral("1");
    const auto v = parseNumber(text);
    if (v && *v > 1) return QStringLiteral("1");
    // "0.8", "-1" and "abc" all come back unchanged.
    return text;
}

}  // namespace common
