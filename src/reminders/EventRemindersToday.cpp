/*
 * Refills the working table [临时事件提醒] with the event reminder rules that pass a test. Each public
 * builder reads the birthday settings, wraps its own condition in a function and hands it to one
 * shared rebuild, which replaces the whole table. A later build therefore discards the result of
 * an earlier one.
 */
#include "reminders/EventRemindersToday.h"

#include <functional>
#include <utility>
#include <vector>

#include "data/GlossdeskDM.h"
#include "data/Sql.h"
#include "reminders/ReminderDueOn.h"
#include "reminders/ReminderSettings.h"

namespace reminders {

namespace {
// Holds just what the tests look at. A test on a further column needs it here and in the select
// below.
struct RuleRow {
    QString status;
    QString method;
    QString format;
};

// Empties the table, collects the numbers of the passing rules, then copies those rules one by one
// after the walk has ended. Deletion and copies share a transaction, committed only once the last
// copy has run.
void rebuildRuleList(const std::function<bool(const RuleRow&)>& keep) {
    data::Transaction t(dm().mainADOC);
    data::sql::execute(QStringLiteral("delete from [临时事件提醒]"));
    // A shop keeps tens of thousands of rules: only the columns the test
    // needs are read, and the engine copies the rules that pass.
    std::vector<qint64> kept;
    data::sql::forEach(
        QStringLiteral("select [编号],[提醒状态],[提醒方式],[提醒格式] from [事件提醒] order by [编号]"), {},
        [&](const data::sql::RowView& r) {
            if (keep(RuleRow{r.value(QStringLiteral("提醒状态")).toString(), r.value(QStringLiteral("提醒方式")).toString(),
                             r.value(QStringLiteral("提醒格式")).toString()}))
                kept.push_back(r.value(QStringLiteral("编号")).toLongLong());
            return true;
        });
    data::sql::Prepared copy(QStringLiteral(
        "insert into [临时事件提醒] ([编号],[会员卡号],[会员姓名],[提醒状态],[提醒方式],[提醒格式],[提醒时间],[提醒内容],"
        "[联系结果]) select [编号],[会员卡号],[会员姓名],[提醒状态],[提醒方式],[提醒格式],[提醒时间],[提醒内容],[联系结果] "
        "from [事件提醒] where [编号]=?"));
    for (const qint64 id : kept) {
        copy.bind(1, id);
        copy.run();
    }
    t.commit();
}

// The position of a code in its list: its first digit, 0 when it has none.
int codePosition(const QString& code) { return !code.isEmpty() && code.at(0).isDigit() ? code.at(0).digitValue() : -1; }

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
    // Methods whose code starts with 5 are the birthday rules; they pass only while the switch is
    // on.
    rebuildRuleList([&](const RuleRow& r) { return b.on || codePosition(r.method) != 5; });
}

void buildFilteredEventReminders(const RuleFilter& f) {
    const BirthdaySettings b = readBirthdaySettings();
    rebuildRuleList([&](const RuleRow& r) {
        // codePosition gives -1 for a code without a leading digit, so such a rule passes only
        // when that filter is 0.
        if (f.status != 0 && codePosition(r.status) != f.status) return false;
        if (f.method != 0 && codePosition(r.method) != f.method) return false;
        return occursBetween(r.method, r.format, f.from, f.to, b.on);
    });
}

}  // namespace reminders
