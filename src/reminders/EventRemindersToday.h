// Reminder rules: the working list of event reminder rules due, all or filtered.
#pragma once
#include <QDate>

namespace reminders {

// The birthday switch and days ahead of [提醒项目] that ReminderDueOn takes.
struct BirthdaySettings {
    bool on = false;
    int daysAhead = 0;
};
BirthdaySettings readBirthdaySettings();

// [临时事件提醒], the working set behind the event reminder page, rebuilt in
// one transaction with a copy (keeping its [编号]) of some [事件提醒] rules.

// The rules due on `day`, by the birthday switch and days ahead of [提醒项目].
void buildEventRemindersDueOn(const QDate& day);
// Every rule, except the birthday rules while the birthday switch is off.
void buildAllEventReminders();

// The filter dialog: a day range, a status and a method, each by its list
// position (0 = "全部", else the first digit of the code).
struct RuleFilter {
    QDate from;
    QDate to;
    int status = 0;
    int method = 0;
};
// The rules of that status and method that fall on some day of the range.
void buildFilteredEventReminders(const RuleFilter& f);

}  // namespace reminders
