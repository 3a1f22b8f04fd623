#include "reminders/DailyReminders.h"

#include "data/Connection.h"
#include "data/GlossdeskDM.h"
#include "data/Sql.h"
#include "data/Money.h"
#include "members/MemberRow.h"
#include "reminders/ReminderDueOn.h"
#include "reminders/ReminderSettings.h"

namespace reminders {

namespace {

const QString kInsert = QStringLiteral(
    "insert into [每日提醒] ([会员卡号],[会员姓名],[联系电话],[提醒方式],[提醒内容]) values(:hykh,:hyxm,:lxdh,:txfs,:txnr)");

void insertRow(const QVariant& card, const QVariant& name, const QVariant& phone, const QVariant& method,
               const QVariant& text) {
    data::sql::execute(kInsert, {{QStringLiteral("hykh"), card},
                                 {QStringLiteral("hyxm"), name},
                                 {QStringLiteral("lxdh"), phone.isNull() ? QVariant(QString()) : phone},
                                 {QStringLiteral("txfs"), method},
                                 {QStringLiteral("txnr"), text}});
}

// The due rules, each with the phone of the member holding its card (empty
// when no member has it); name and card as the rule stores them.
// Both walks step through their rows one at a time: a shop's tens of
// thousands of rules and members are never held in memory at once.
void addDueRules(const ReminderSettings& s, const QDate& today) {
    data::sql::forEach(
        QStringLiteral("select [事件提醒].[会员卡号],[事件提醒].[会员姓名],[事件提醒].[提醒方式],[事件提醒].[提醒格式],"
                       "[事件提醒].[提醒内容],[会员信息].[联系电话] from [事件提醒] left join [会员信息] "
                       "on [会员信息].[会员卡号]=[事件提醒].[会员卡号] order by [事件提醒].[编号]"),
        {}, [&](const data::sql::RowView& rule) {
            const QVariant method = rule.value(QStringLiteral("提醒方式"));
            if (ReminderDueOn(method.toString(), rule.value(QStringLiteral("提醒格式")).toString(), today, s.birthday,
                              s.daysAhead))
                insertRow(rule.value(QStringLiteral("会员卡号")), rule.value(QStringLiteral("会员姓名")),
                          rule.value(QStringLiteral("联系电话")), method, rule.value(QStringLiteral("提醒内容")));
            return true;
        });
}

void addLowBalances(const ReminderSettings& s) {
    const qint64 threshold = data::Money::toCents(s.threshold);
    data::sql::forEach(dm().ADODS_listhyxx.sql(), {}, [&](const data::sql::RowView& member) {
        const QVariant card = member.value(QStringLiteral("会员卡号"));
        if (card.toString() == members::kWalkInCard) return true;  // the walk-in customer has no card to top up
        if (data::Money::toCents(member.value(QStringLiteral("卡内余额")).toDouble()) > threshold) return true;
        insertRow(card, member.value(QStringLiteral("会员姓名")), member.value(QStringLiteral("联系电话")), kLowBalanceMethod,
                  kLowBalanceText);
        return true;
    });
}

}  // namespace

DailyList buildDailyReminders(const QDate& today) {
    const ReminderSettings s = readReminderSettings();
    if (!s.daily) return {};

    {
        data::Transaction t(dm().mainADOC);
        data::sql::execute(QStringLiteral("delete from [每日提醒]"));
        addDueRules(s, today);
        if (s.balance) addLowBalances(s);
        t.commit();
    }

    TglossdeskDMForm& d = dm();
    d.ADODS_mrtx.close();
    d.ADODS_mrtx.open();
    d.ADOQ_mrdqtx.close();
    d.ADOQ_mrdqtx.setParam(QStringLiteral("txsj"), today);
    d.ADOQ_mrdqtx.open();
    DailyList out;
    out.hasExpiry = !d.ADOQ_mrdqtx.isEmpty();
    out.show = out.hasExpiry || !d.ADODS_mrtx.isEmpty();
    if (!out.show) {
        d.ADODS_mrtx.close();
        d.ADOQ_mrdqtx.close();
    }
    return out;
}

}  // namespace reminders
