// Reminder rules: ReminderDueOn, whether a rule is due on a day.
#pragma once
#include <QDate>
#include <QString>
#include <optional>

namespace reminders {

// Whether an event reminder rule ([事件提醒]) is due on day D. Only the first
// character of the method code counts ("1:一次性" ... "5:生日提醒"); any other
// code, or a parameter not in the form its code stores, is never due.
// Birthdays are looked for in D's own year only; 29 February falls on
// 28 February in a year without it.
bool ReminderDueOn(const QString& method, const QString& format, const QDate& day, bool birthdaySwitch, int daysAhead);

// A birthday placed in a year: 29 February falls on 28 February in a year
// without it; a month and day that never exist give an invalid date.
QDate birthdayIn(int year, int month, int day);

// The first day from `from` on at which the rule falls (the one-time date,
// a ticked weekday, the day of the month, the month and day of the year or
// of the birthday, with no days ahead); nullopt when it never falls again.
// It looks at one cycle of the rule at most, so any range answers at once.
std::optional<QDate> nextOccurrence(const QString& method, const QString& format, const QDate& from, bool birthdaySwitch);
// Whether the rule falls on some day from `from` to `to`, both included.
bool occursBetween(const QString& method, const QString& format, const QDate& from, const QDate& to, bool birthdaySwitch);

}  // namespace reminders
