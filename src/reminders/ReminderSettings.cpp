/*
 * Reads and writes the reminder switches kept in the single row of [提醒项目]. Saving them also
 * touches [事件提醒], because each birthday rule there carries a display text that contains the number
 * of days ahead. saveDailySwitch stands apart and writes one column, leaving the other settings as
 * they are.
 */
#include "reminders/ReminderSettings.h"

#include "data/GlossdeskDM.h"
#include "data/Sql.h"

namespace reminders {

ReminderSettings readReminderSettings() {
    ReminderSettings s;
    // Without a row the struct keeps its defaults, all off and zero; a null column converts to
    // false or 0 in the same way.
    if (const auto row = data::sql::row(dm().ADODS_txxm.sql())) {
        s.daily = row->value(QStringLiteral("每日提醒")).toBool();
        s.birthday = row->value(QStringLiteral("生日提醒")).toBool();
        s.daysAhead = row->value(QStringLiteral("生日提醒天数")).toInt();
        s.balance = row->value(QStringLiteral("余额提醒")).toBool();
        s.threshold = row->value(QStringLiteral("余额提醒金额")).toDouble();
    }
    return s;
}

QString birthdayTimeText(int daysAhead) {
    return QStringLiteral("生日前") + QString::number(daysAhead) + QStringLiteral("天");
}

void saveReminderSettings(const ReminderSettings& s) {
    const QVariantMap p{{QStringLiteral("srtx"), s.birthday},
                        {QStringLiteral("srtxtx"), s.daysAhead},
                        {QStringLiteral("yetx"), s.balance},
                        {QStringLiteral("yetxje"), s.threshold},
                        {QStringLiteral("mrtx"), s.daily}};
    data::Transaction t(dm().mainADOC);
    // The update has no where clause because the table is meant to hold one row; its count of
    // changed rows tells whether that row exists.
    const int changed = data::sql::execute(QStringLiteral("update [提醒项目] set [生日提醒]=:srtx,[生日提醒天数]=:srtxtx,"
                                                          "[余额提醒]=:yetx,[余额提醒金额]=:yetxje,[每日提醒]=:mrtx"),
                                           p);
    // The settings row is never meant to be missing; when it is, "确定"
    // writes it rather than report a save that changed nothing.
    if (changed == 0)
        data::sql::execute(
            QStringLiteral("insert into [提醒项目] ([生日提醒],[生日提醒天数],[余额提醒],[余额提醒金额],[每日提醒]) "
                           "values(:srtx,:srtxtx,:yetx,:yetxje,:mrtx)"),
            p);
    // Belongs to the same transaction, so the days in the settings and the text of the birthday
    // rules cannot drift apart if one write fails. With daysAhead 6 the text becomes "生日前6天".
    data::sql::execute(
        QStringLiteral("update [事件提醒] set [提醒时间]=:txsj where [提醒方式]=:txfs"),
        {{QStringLiteral("txsj"), birthdayTimeText(s.daysAhead)}, {QStringLiteral("txfs"), QStringLiteral("5:生日提醒")}});
    t.commit();
}

void saveDailySwitch(bool on) {
    data::sql::execute(QStringLiteral("update [提醒项目] set [每日提醒]=:mrtx"), {{QStringLiteral("mrtx"), on}});
}

}  // namespace reminders
