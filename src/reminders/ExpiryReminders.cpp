/*
 * Checks, stores and deletes expiry reminders, and produces the list and report built on them. A
 * reminder goes through validate first, because save dereferences the parsed due date without
 * testing it. openDueWithin runs separately from these writes: it refills the shared query
 * ADOQ_dqtx for a span of days. expiryReport then copies the rows of the dataset it is given into
 * a printable document, without opening or closing that dataset.
 */
#include "reminders/ExpiryReminders.h"

#include "data/DateText.h"
#include "data/GlossdeskDM.h"
#include "data/Scratch.h"
#include "data/Sql.h"
#include "reports/DatasetRows.h"

namespace reminders {

// Checks the name before the date and stops at the first failure, so a caller gets one refusal at
// a time, tagged with the Field it concerns.
common::Check ExpiryReminders::validate(const ExpiryReminder& r) {
    if (r.eventName.trimmed().isEmpty()) return common::refuse(QStringLiteral("事件名称不能为空！"), EventName);
    // A due date that is no date would be stored as text no range ever finds.
    if (!data::DateText::parseDate(r.dueDate.trimmed()))
        return common::refuse(QStringLiteral("到期时间不是有效的日期！"), DueDate);
    return std::nullopt;
}

// Requires a reminder that validate has accepted: for text that is no date, parseDate returns an
// empty optional, and dereferencing that is undefined.
void ExpiryReminders::save(const ExpiryReminder& r, qint64 key) {
    QVariantMap p{{QStringLiteral("hykh"), r.card.trimmed()},
                  {QStringLiteral("sjmc"), r.eventName.trimmed()},
                  {QStringLiteral("dqsj"), *data::DateText::parseDate(r.dueDate.trimmed())},
                  {QStringLiteral("bz"), r.remark.trimmed()}};
    if (key < 0) {
        data::sql::execute(
            QStringLiteral("insert into [到期提醒] ([会员卡号],[事件名称],[到期时间],[备注]) values(:hykh,:sjmc,:dqsj,:bz)"),
            p);
    } else {
        // The row key is bound for the update alone, since the insert has no :bh parameter.
        p.insert(QStringLiteral("bh"), key);
        data::sql::execute(QStringLiteral("update [到期提醒] set [会员卡号]=:hykh,[事件名称]=:sjmc,[到期时间]=:dqsj,"
                                          "[备注]=:bz where [编号]=:bh"),
                           p);
    }
}

void ExpiryReminders::remove(qint64 key) {
    data::sql::execute(QStringLiteral("delete from [到期提醒] where [编号]=:bh"), {{QStringLiteral("bh"), key}});
}

QStringList ExpiryReminders::eventNames() {
    return data::listColumn(QStringLiteral("select [事件名称] from [事件名称]"), QStringLiteral("事件名称"));
}

// The query is closed before its text and parameters change and reopened at the end, so rows of an
// earlier span are dropped. From 30 March with days = 3, rq1 is 30 March and rq2 is 2 April; with
// 0 both are the same day.
void ExpiryReminders::openDueWithin(const QDate& today, int days) {
    data::Query& q = dm().ADOQ_dqtx;
    q.close();
    q.setSql(sqltext::kDqtx);
    q.setParam(QStringLiteral("rq1"), today);
    q.setParam(QStringLiteral("rq2"), today.addDays(days));
    q.open();
}

reports::ReportDocument expiryReport(data::Dataset& list, const QDateTime& now) {
    using namespace reports;
    ReportDocument d;
    d.name = QStringLiteral("到期提醒统计");
    d.paper = Paper::a4();
    d.addTitle(QStringLiteral("到期提醒统计"), Align::Center, boldFont(16));
    d.addTitle(QStringLiteral("打印时间：") + now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    d.addColumn(QStringLiteral("会员卡号"), 22)
        .addColumn(QStringLiteral("会员姓名"), 22)
        .addColumn(QStringLiteral("提醒名称"), 30)
        .addColumn(QStringLiteral("提醒时间"), 24)
        .addColumn(QStringLiteral("联系电话"), 28)
        .addColumn(QStringLiteral("联系地址"), 0)
        .addColumn(QStringLiteral("提醒备注"), 30);
    d.framed = true;
    // The field names must stay in the order of the addColumn calls above, since values are
    // matched to columns by position.
    appendRows(d, list,
               {QStringLiteral("会员卡号"), QStringLiteral("会员姓名"), QStringLiteral("提醒名称"), QStringLiteral("提醒时间"),
                QStringLiteral("联系电话"), QStringLiteral("联系地址"), QStringLiteral("提醒备注")});
    // Index 3 is 提醒时间, the fourth column, which is cut down to its date; moving that column means
    // changing this index as well.
    for (QVariantList& row : d.rows) row[3] = data::DateText::dateOnly(row[3]);
    d.addSummary(QStringLiteral("记录数：") + QString::number(d.rows.size()));
    return d;
}

}  // namespace reminders
