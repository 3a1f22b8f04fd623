/*
 * Converts event reminder rules between database rows and EventRule values, and inserts, updates
 * and deletes them. The timing helpers turn a chosen schedule into a pair: a compact format and a
 * text to show. save leaves the check to its caller, so validate has to be run beforehand.
 */
#include "reminders/EventRules.h"

#include "data/DateText.h"
#include "data/GlossdeskDM.h"
#include "data/Sql.h"

namespace reminders {

namespace {
QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
}  // namespace

// A column absent from the row gives an empty string. [编号] is not carried over, so the caller must
// keep it to pass to save.
EventRule EventRule::fromRow(const QVariantMap& row) {
    const auto text = [&row](const char* column) { return row.value(QString::fromUtf8(column)).toString(); };
    EventRule rule;
    rule.card = text("会员卡号");
    rule.name = text("会员姓名");
    rule.status = text("提醒状态");
    rule.method = text("提醒方式");
    rule.timing = {text("提醒格式"), text("提醒时间")};
    rule.content = text("提醒内容");
    rule.result = text("联系结果");
    return rule;
}

Timing onceTiming(const QDate& day) {
    const QString d = data::DateText::fromDate(day);
    return {d, d};
}

// Index 0 stands for 一. With entries 0 and 2 ticked, the format is "1010000" and the time "一三";
// with none ticked, "0000000" and an empty time.
Timing weeklyTiming(const std::array<bool, 7>& ticked) {
    static const QString numerals = QStringLiteral("一二三四五六七");
    Timing t;
    for (int i = 0; i < 7; ++i) {
        t.format += ticked[i] ? QLatin1Char('1') : QLatin1Char('0');
        if (ticked[i]) t.time += numerals.at(i);
    }
    return t;
}

// Day 5 gives "05" and "05号".
Timing monthlyTiming(int day) {
    const QString d = twoDigits(day);
    return {d, d + QStringLiteral("号")};
}

// The padding keeps month and day apart: 1 and 11 give "0111", 11 and 1 give "1101", where
// unpadded both would read "111".
Timing yearlyTiming(int month, int day) {
    const QString m = twoDigits(month), d = twoDigits(day);
    return {m + d, m + QStringLiteral("月") + d + QStringLiteral("号")};
}

common::Check EventRules::validate(const EventRule& r) {
    if (r.card.trimmed().isEmpty())
        return common::refuse(QStringLiteral("请先选择会员，再添加提醒内容！"), Member, common::MsgIcon::Warning);
    return std::nullopt;
}

const QString& EventRules::insertSql() {
    static const QString sql = QStringLiteral(
        "insert into [事件提醒] ([会员卡号],[会员姓名],[提醒状态],[提醒方式],[提醒格式],[提醒时间],[提醒内容],[联系结果]) "
        "values(:hykh,:hyxm,:txzt,:txfs,:txgs,:txsj,:txnr,:lxjg)");
    return sql;
}

// A negative key inserts and returns the new row's number; any other key, 0 included, updates that
// row and is returned unchanged. The copy in [临时事件提醒] is not touched.
qint64 EventRules::save(const EventRule& r, qint64 key) {
    QVariantMap p{{QStringLiteral("hykh"), r.card},
                  {QStringLiteral("hyxm"), r.name},
                  {QStringLiteral("txzt"), r.status},
                  {QStringLiteral("txfs"), r.method},
                  {QStringLiteral("txgs"), r.timing.format},
                  {QStringLiteral("txsj"), r.timing.time},
                  {QStringLiteral("txnr"), r.content.trimmed()},
                  {QStringLiteral("lxjg"), r.result.trimmed()}};
    if (key < 0) {
        data::sql::execute(insertSql(), p);
        return dm().mainADOC.lastInsertId();
    }
    // Added only for the update, since the insert statement has no :bh parameter.
    p.insert(QStringLiteral("bh"), key);
    data::sql::execute(
        QStringLiteral("update [事件提醒] set [会员卡号]=:hykh,[会员姓名]=:hyxm,[提醒状态]=:txzt,[提醒方式]=:txfs,"
                       "[提醒格式]=:txgs,[提醒时间]=:txsj,[提醒内容]=:txnr,[联系结果]=:lxjg where [编号]=:bh"),
        p);
    return key;
}

// Deletes the rule and its working copy in one transaction, so the list does not go on showing a
// rule that is gone. A rule without a working copy is no problem: the second delete matches
// nothing.
void EventRules::remove(qint64 key) {
    const QVariantMap p{{QStringLiteral("bh"), key}};
    data::Transaction t(dm().mainADOC);
    data::sql::execute(QStringLiteral("delete from [事件提醒] where [编号]=:bh"), p);
    data::sql::execute(QStringLiteral("delete from [临时事件提醒] where [编号]=:bh"), p);
    t.commit();
}

}  // namespace reminders
