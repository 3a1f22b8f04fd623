// Reminder rules: the settings row [提醒项目].
#pragma once
#include <QString>

namespace reminders {

// The single row of [提醒项目].
struct ReminderSettings {
    bool daily = false;     // [每日提醒]: build and show the daily list at login
    bool birthday = false;  // [生日提醒]
    int daysAhead = 0;      // [生日提醒天数]
    bool balance = false;   // [余额提醒]
    double threshold = 0;   // [余额提醒金额], yuan
};

// A missing row reads as every switch off.
ReminderSettings readReminderSettings();

// "确定" of the settings group: writes the row (inserting it when the table
// has none) and rewrites the display text of every birthday rule to
// "生日前" + days + "天". One transaction.
void saveReminderSettings(const ReminderSettings& s);

// "关闭" of the daily reminder window: the state of "每次软件启动显示本窗口".
void saveDailySwitch(bool on);

// "生日前6天"
QString birthdayTimeText(int daysAhead);

}  // namespace reminders
