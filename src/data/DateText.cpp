#include "data/DateText.h"


namespace data::DateText {

namespace {

// "yyyy-MM-dd" and "HH:mm:ss" written digit by digit: a command that writes
// many rows formats a date per row, and the general formatter is slow.
void digits(QChar*& out, int value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        out[i] = QChar(u'0' + value % 10);
        value /= 10;
    }
    out += width;
}

QString dayAndTime(const QDate& d, int h, int m, int sec) {
    if (!d.isValid() || d.year() < 1 || d.year() > 9999) {
        // Outside four digits the general formatter says what it can.
        return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" %1:%2:%3")
                                                              .arg(h, 2, 10, QLatin1Char('0'))
                                                              .arg(m, 2, 10, QLatin1Char('0'))
                                                              .arg(sec, 2, 10, QLatin1Char('0'));
    }
    QString text(19, Qt::Uninitialized);
    QChar* out = text.data();
    digits(out, d.year(), 4);
    *out++ = u'-';
    digits(out, d.month(), 2);
    *out++ = u'-';
    digits(out, d.day(), 2);
    *out++ = u' ';
    digits(out, h, 2);
    *out++ = u':';
    digits(out, m, 2);
    *out++ = u':';
    digits(out, sec, 2);
    return text;
}

}  // namespace

QString fromDateTime(const QDateTime& dt) {
    const QTime t = dt.time();
    return dayAndTime(dt.date(), t.hour(), t.minute(), t.second());
}
QString fromDate(const QDate& d) { return dayAndTime(d, 0, 0, 0); }
QString dayStart(const QDate& d) { return fromDate(d); }
QString dayEnd(const QDate& d) { return dayAndTime(d, 23, 59, 59); }

namespace {

struct Parts {
    QDate date;
    QTime time;
};

// The day and time of a text, without making a local date-time: that asks
// the system for the time zone on every call, and an import or a filter
// parses a date per row.
std::optional<Parts> partsOf(const QString& text) {
    // "yyyy-m-d", optionally followed by " h:m" or " h:m:s" (or "T"), blanks
    // around; scanned by hand, ASCII digits only.
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto number = [&](int minDigits, int maxDigits, int* value) {
        int count = 0;
        int v = 0;
        while (i < n && count < maxDigits && text.at(i) >= u'0' && text.at(i) <= u'9') {
            v = v * 10 + (text.at(i).unicode() - u'0');
            ++i;
            ++count;
        }
        *value = v;
        return count >= minDigits && !(i < n && text.at(i) >= u'0' && text.at(i) <= u'9');
    };
    const auto expect = [&](char16_t c) {
        if (i < n && text.at(i) == c) {
            ++i;
            return true;
        }
        return false;
    };
    while (i < n && text.at(i).isSpace()) ++i;
    int y = 0, mo = 0, d = 0;
    if (!number(4, 4, &y) || !expect(u'-') || !number(1, 2, &mo) || !expect(u'-') || !number(1, 2, &d)) return std::nullopt;
    const QDate date(y, mo, d);
    if (!date.isValid()) return std::nullopt;
    QTime time(0, 0, 0);
    if (i < n && (text.at(i) == u' ' || text.at(i) == u'T')) {
        const qsizetype at = i++;
        int h = 0, mi = 0, sec = 0;
        if (number(1, 2, &h) && expect(u':') && number(1, 2, &mi)) {
            if (expect(u':') && !number(1, 2, &sec)) return std::nullopt;
            time = QTime(h, mi, sec);
            if (!time.isValid()) return std::nullopt;
        } else {
            i = at;  // only blanks may follow the day then
        }
    }
    while (i < n && text.at(i).isSpace()) ++i;
    if (i != n) return std::nullopt;
    return Parts{date, time};
}

}  // namespace

std::optional<QDateTime> parse(const QString& text) {
    const auto p = partsOf(text);
    if (!p) return std::nullopt;
    return QDateTime(p->date, p->time);
}

std::optional<QDate> parseDate(const QString& text) {
    const auto p = partsOf(text);
    if (!p) return std::nullopt;
    return p->date;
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
    const auto d = parseDate(stored.toString());
    return d ? d->toString(QStringLiteral("yyyy-MM-dd")) : stored.toString();
}

}  // namespace data::DateText
