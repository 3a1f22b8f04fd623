/*
 * Decides when an event reminder rule falls, from its method code and stored format text alone,
 * with no database access. The small parsers at the top reject any text not in the exact form of
 * its code, so a malformed rule is never due rather than an error. ReminderDueOn tests a single
 * day and is the one place where the days ahead of a birthday count. nextOccurrence searches
 * forward for the earliest date, and occursBetween answers a range by comparing that date with the
 * range's end.
 */
#include "reminders/ReminderDueOn.h"

#include "data/DateText.h"

namespace reminders {

namespace {

// Accepts ASCII digits only, and refuses empty text, which the loop alone would let through.
bool allDigits(const QString& s) {
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return !s.isEmpty();
}

// Seven flags "0"/"1", Monday first.
bool weekFlags(const QString& format) {
    if (format.size() != 7) return false;
    for (QChar c : format)
        if (c != QLatin1Char('0') && c != QLatin1Char('1')) return false;
    return true;
}

// The day of a monthly rule: two digits "01" to "31".
std::optional<int> monthDayOf(const QString& format) {
    // The length is fixed, so "07" gives 7 while "7" is refused.
    if (format.size() != 2 || !allDigits(format)) return std::nullopt;
    const int d = format.toInt();
    if (d < 1 || d > 31) return std::nullopt;
    return d;
}

// "MMDD" of a yearly or birthday rule.
bool monthDay(const QString& format, int& month, int& day) {
    // Only the form is checked here, not the range: "1332" passes as month 13, day 32. Callers
    // rely on such a pair matching no real day or making an invalid QDate.
    if (format.size() != 4 || !allDigits(format)) return false;
    month = format.left(2).toInt();
    day = format.mid(2, 2).toInt();
    return true;
}

}  // namespace

QDate birthdayIn(int year, int month, int day) {
    if (month == 2 && day == 29 && !QDate::isLeapYear(year)) day = 28;
    return QDate(year, month, day);
}

bool ReminderDueOn(const QString& method, const QString& format, const QDate& day, bool birthdaySwitch, int daysAhead) {
    // This guard comes first because at(0) below needs a non-empty method.
    if (method.isEmpty() || !day.isValid()) return false;
    switch (method.at(0).unicode()) {
    case '1': {
        const auto when = data::DateText::parse(format);
        // The whole date and time is compared, so the stored text has to stand for midnight of the
        // day.
        return when && *when == QDateTime(day, QTime(0, 0));
    }
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, hence the minus one. With "1010100" a
    // Wednesday reads index 2, which is "1", and the rule is due.
    case '2': return weekFlags(format) && format.at(day.dayOfWeek() - 1) == QLatin1Char('1');
    case '3': {
        const auto d = monthDayOf(format);
        // A rule for day 31 is simply not due in a shorter month; it is not moved to the month's
        // last day.
        return d && *d == day.day();
    }
    case '4': {
        int m = 0, d = 0;
        return monthDay(format, m, d) && m == day.month() && d == day.day();
    }
    case '5': {
        int m = 0, d = 0;
        if (!birthdaySwitch || !monthDay(format, m, d)) return false;
        const QDate birthday = birthdayIn(day.year(), m, d);
        if (!birthday.isValid()) return false;
        const qint64 ahead = day.daysTo(birthday);
        // With daysAhead 6, a birthday stored as "0310" is due from 4 March (6 days ahead) to 10
        // March (0), and no longer on the 11th.
        return ahead >= 0 && ahead <= daysAhead;
    }
    default: return false;
    }
}

std::optional<QDate> nextOccurrence(const QString& method, const QString& format, const QDate& from, bool birthdaySwitch) {
    if (method.isEmpty() || !from.isValid()) return std::nullopt;
    switch (method.at(0).unicode()) {
    case '1': {
        const auto when = data::DateText::parseDate(format);
        if (when && *when >= from) return when;
        return std::nullopt;
    }
    case '2':
        if (!weekFlags(format)) return std::nullopt;
        // Seven days in a row meet each weekday once, so finding nothing means no flag is set.
        for (int i = 0; i < 7; ++i) {
            const QDate d = from.addDays(i);
            if (format.at(d.dayOfWeek() - 1) == QLatin1Char('1')) return d;
        }
        return std::nullopt;
    case '3': {
        const auto day = monthDayOf(format);
        if (!day) return std::nullopt;
        // Every day from 1 to 31 comes within three months.
        for (int i = 0; i < 3; ++i) {
            // Months are counted from the 1st because addMonths shortens a day that the target
            // month lacks. For day 30 from 31 January, January's 30th is past, February has none,
            // and the third pass gives 30 March.
            const QDate month = QDate(from.year(), from.month(), 1).addMonths(i);
            const QDate d(month.year(), month.month(), *day);
            if (d.isValid() && d >= from) return d;
        }
        return std::nullopt;
    }
    case '4':
    case '5': {
        const bool birthday = method.at(0) == QLatin1Char('5');
        int m = 0, dd = 0;
        if ((birthday && !birthdaySwitch) || !monthDay(format, m, dd)) return std::nullopt;
        // 29 February of a yearly rule comes within nine years (a century
        // year may skip it); every other day within two.
        for (int i = 0; i < 9; ++i) {
            const int year = from.year() + i;
            // A birthday on "0229" moves to 28 February in common years, while a yearly rule gets
            // an invalid date there and goes on to the next year. From 1 March 2096 the yearly
            // rule skips 2100 and is found in 2104, on the ninth pass.
            const QDate d = birthday ? birthdayIn(year, m, dd) : QDate(year, m, dd);
            if (d.isValid() && d >= from) return d;
        }
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

bool occursBetween(const QString& method, const QString& format, const QDate& from, const QDate& to, bool birthdaySwitch) {
    if (!to.isValid() || from > to) return false;
    // The earliest occurrence is enough: if it lies after `to`, every later one does too. An
    // invalid `from` yields nullopt and so false.
    const auto next = nextOccurrence(method, format, from, birthdaySwitch);
    return next && *next <= to;
}

}  // namespace reminders
