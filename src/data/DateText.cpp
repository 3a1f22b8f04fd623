#include "data/DateText.h"

#include <QRegularExpression>

namespace data::DateText {

QString fromDateTime(const QDateTime& dt) { return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
QString fromDate(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"); }
QString dayStart(const QDate& d) { return fromDate(d); }
QString dayEnd(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59"); }

std::optional<QDateTime> parse(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid()) return std::nullopt;
    QTime t(0, 0, 0);
    if (m.capturedLength(4) > 0) {
        t = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.capturedLength(6) > 0 ? m.captured(6).toInt() : 0);
        if (!t.isValid()) return std::nullopt;
    }
    return QDateTime(d, t);
}

std::optional<QDate> parseDate(const QString& text) {
    auto dt = parse(text);
    if (!dt) return std::nullopt;
    return dt->date();
}

QVariant toStored(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().isValid() ? QVariant(fromDate(v.toDate())) : QVariant();
    case QMetaType::QDateTime: return v.toDateTime().isValid() ? QVariant(fromDateTime(v.toDateTime())) : QVariant();
    default: return v;
    }
}

QString dateOnly(const QVariant& stored) {
    if (stored.isNull()) return {};
    auto dt = parse(stored.toString());
    return dt ? dt->date().toString(QStringLiteral("yyyy-MM-dd")) : stored.toString();
}

}  // namespace data::DateText
