#include "reminders/ReminderDueOn.h"

#include "data/DateText.h"

namespace reminders {

namespace {

// "MMDD" of a yearly or birthday rule; false when the text is not four digits.
bool monthDay(const QString& format, int& month, int& day) {
    if (format.size() != 4) return false;
    bool okM = false, okD = false;
    month = format.left(2).toInt(&okM);
    day = format.mid(2, 2).toInt(&okD);
    return okM && okD;
}

}  // namespace

bool ReminderDueOn(const QString& method, const QString& format, const QDate& day, bool birthdaySwitch,
                   int daysAhead) {
    if (method.isEmpty() || !day.isValid()) return false;
    switch (method.at(0).unicode()) {
    case '1': {
        const auto when = data::DateText::parse(format);
        return when && *when == QDateTime(day, QTime(0, 0));
    }
    case '2': {
        const int w = day.dayOfWeek();  // 1 = Monday ... 7 = Sunday
        return format.size() >= w && format.at(w - 1) == QLatin1Char('1');
    }
    case '3': {
        bool ok = false;
        const int d = format.toInt(&ok);
        return ok && d == day.day();
    }
    case '4': {
        int m = 0, d = 0;
        return monthDay(format, m, d) && m == day.month() && d == day.day();
    }
    case '5': {
        int m = 0, d = 0;
        if (!birthdaySwitch || !monthDay(format, m, d)) return false;
        if (m == 2 && d == 29 && !QDate::isLeapYear(day.year())) d = 28;
        const QDate birthday(day.year(), m, d);
        if (!birthday.isValid()) return false;
        const qint64 ahead = day.daysTo(birthday);
        return ahead >= 0 && ahead <= daysAhead;
    }
    default:
        return false;
    }
}

}  // namespace reminders
