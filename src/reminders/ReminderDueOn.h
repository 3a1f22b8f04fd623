#pragma once
#include <QDate>
#include <QString>

namespace reminders {

// Whether an event reminder rule ([事件提醒]) is due on day D. Only the first
// character of the method code counts ("1:一次性" ... "5:生日提醒"); any other
// code, or a parameter not in the form its code stores, is never due.
// Birthdays are looked for in D's own year only; 29 February falls on
// 28 February in a year without it.
bool ReminderDueOn(const QString& method, const QString& format, const QDate& day, bool birthdaySwitch,
                   int daysAhead);

}  // namespace reminders
