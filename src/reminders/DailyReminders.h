// Reminder rules: the daily reminder list built at login.
#pragma once
#include <QDate>

namespace reminders {

// What the login shows after building the day's list.
struct DailyList {
    bool show = false;       // anything to show
    bool hasExpiry = false;  // opens on "到期提醒" when true, else "事件提醒"
};

// The day's reminders, built at login. With [每日提醒] of [提醒项目] off,
// nothing is touched and nothing shows. Otherwise [每日提醒] is rebuilt in
// one transaction: the [事件提醒] rules due on `today` (ReminderDueOn), in
// table order, with the member's phone, then, when the balance switch is on,
// every member but the walk-in card "0000" whose balance is at or below the
// threshold. ADODS_mrtx and ADOQ_mrdqtx (today's expiry rows) are left open
// for the window.
DailyList buildDailyReminders(const QDate& today);

inline const QString kLowBalanceMethod = QStringLiteral("6:余额提醒");
inline const QString kLowBalanceText = QStringLiteral("余额不足，请续费！");

}  // namespace reminders
