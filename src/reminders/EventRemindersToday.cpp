#include "reminders/EventRemindersToday.h"

#include <functional>
#include <utility>

#include "data/GlossdeskDM.h"
#include "data/Sql.h"
#include "reminders/ReminderDueOn.h"
#include "reminders/ReminderSettings.h"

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

struct RuleRow {
    QString status;
    QString method;
    QString format;
};

void rebuildRuleList(const std::function<bool(const RuleRow&)>& keep) {
    data::Connection& c = dm().mainADOC;
    data::Transaction t(c);
    c.execute(QStringLiteral("delete from [临时事件提醒]"));
    for (const QVariantMap& rule : data::sql::rows(QStringLiteral("select * from [事件提醒] order by [编号]"))) {
        const RuleRow r{rule.value(QStringLiteral("提醒状态")).toString(), rule.value(QStringLiteral("提醒方式")).toString(),
                        rule.value(QStringLiteral("提醒格式")).toString()};
        if (!keep(r)) continue;
        QVariantMap row;
        for (const auto& [column, param] : kCopied) row.insert(param, rule.value(column));
        c.execute(QStringLiteral("insert into [临时事件提醒] ([编号],[会员卡号],[会员姓名],[提醒状态],[提醒方式],"
                                 "[提醒格式],[提醒时间],[提醒内容],[联系结果]) "
                                 "values(:bh,:hykh,:hyxm,:txzt,:txfs,:txgs,:txsj,:txnr,:lxjg)"),
                  row);
    }
    t.commit();
}

// The position of a code in its list: its first digit, 0 when it has none.
int codePosition(const QString& code) {
    return !code.isEmpty() && code.at(0).isDigit() ? code.at(0).digitValue() : -1;
}

}  // namespace

BirthdaySettings readBirthdaySettings() {
    const ReminderSettings s = readReminderSettings();
    return {s.birthday, s.daysAhead};
}

void buildEventRemindersDueOn(const QDate& day) {
    const BirthdaySettings b = readBirthdaySettings();
    rebuildRuleList([&](const RuleRow& r) { return ReminderDueOn(r.method, r.format, day, b.on, b.daysAhead); });
}

void buildAllEventReminders() {
    const BirthdaySettings b = readBirthdaySettings();
    rebuildRuleList([&](const RuleRow& r) { return b.on || codePosition(r.method) != 5; });
}

void buildFilteredEventReminders(const RuleFilter& f) {
    const BirthdaySettings b = readBirthdaySettings();
    rebuildRuleList([&](const RuleRow& r) {
        if (f.status != 0 && codePosition(r.status) != f.status) return false;
        if (f.method != 0 && codePosition(r.method) != f.method) return false;
        return occursBetween(r.method, r.format, f.from, f.to, b.on);
    });
}

}  // namespace reminders
