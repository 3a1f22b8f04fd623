#pragma once
#include <QDate>

namespace reminders {

// The birthday switch and days ahead of [提醒项目] that ReminderDueOn takes.
struct BirthdaySettings {
    bool on = false;
    int daysAhead = 0;
};
BirthdaySettings readBirthdaySettings();

// Rebuilds [临时事件提醒], the working set behind the event reminder page,
// with a copy (keeping its [编号]) of every [事件提醒] rule due on `day`,
// using the birthday switch and days ahead of [提醒项目]. One transaction.
void buildEventRemindersDueOn(const QDate& day);

}  // namespace reminders
