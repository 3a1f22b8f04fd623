#include "reminders/EventRemindersToday.h"

#include "data/GlossdeskDM.h"
#include "reminders/ReminderDueOn.h"

#include <utility>

namespace reminders {

namespace {
// Every column of a rule and the parameter it is copied through.
const std::pair<QString, QString> kCopied[] = {
    {QStringLiteral("编号"), QStringLiteral("bh")},       {QStringLiteral("会员卡号"), QStringLiteral("hykh")},
    {QStringLiteral("会员姓名"), QStringLiteral("hyxm")}, {QStringLiteral("提醒状态"), QStringLiteral("txzt")},
    {QStringLiteral("提醒方式"), QStringLiteral("txfs")}, {QStringLiteral("提醒格式"), QStringLiteral("txgs")},
    {QStringLiteral("提醒时间"), QStringLiteral("txsj")}, {QStringLiteral("提醒内容"), QStringLiteral("txnr")},
    {QStringLiteral("联系结果"), QStringLiteral("lxjg")},
};
}  // namespace

BirthdaySettings readBirthdaySettings() {
    data::Dataset& settings = dm().ADODS_txxm;
    settings.close();
    settings.open();
    BirthdaySettings b;
    if (!settings.isEmpty()) {
        b.on = settings.field(QStringLiteral("生日提醒")).toBool();
        b.daysAhead = settings.field(QStringLiteral("生日提醒天数")).toInt();
    }
    settings.close();
    return b;
}

void buildEventRemindersDueOn(const QDate& day) {
    const BirthdaySettings birthdays = readBirthdaySettings();

    data::Connection& c = dm().mainADOC;
    data::Transaction t(c);
    c.execute(QStringLiteral("delete from [临时事件提醒]"));
    data::Dataset& rules = dm().ADODS_list;
    rules.close();
    rules.setSql(QStringLiteral("select * from [事件提醒] order by [编号]"));
    rules.open();
    for (rules.first(); !rules.eof(); rules.next()) {
        if (!ReminderDueOn(rules.field(QStringLiteral("提醒方式")).toString(),
                           rules.field(QStringLiteral("提醒格式")).toString(), day, birthdays.on, birthdays.daysAhead))
            continue;
        QVariantMap row;
        for (const auto& [column, param] : kCopied) row.insert(param, rules.field(column));
        c.execute(QStringLiteral("insert into [临时事件提醒] ([编号],[会员卡号],[会员姓名],[提醒状态],[提醒方式],"
                                 "[提醒格式],[提醒时间],[提醒内容],[联系结果]) "
                                 "values(:bh,:hykh,:hyxm,:txzt,:txfs,:txgs,:txsj,:txnr,:lxjg)"),
                  row);
    }
    rules.close();
    t.commit();
}

}  // namespace reminders
