/*
 * Reads one card for the member page and turns its numbers into display text. shown sends the
 * walk-in card to walkIn and other cards to find, and both let setNumbers format the figures. The
 * rest writes: saveNotes updates the member row, and fillPersonalReminders rebuilds a work table
 * from the card's reminder rules that are due on a given day.
 */
#include "members/MemberLookup.h"

#include "data/GlossdeskDM.h"
#include "members/MemberRow.h"
#include "data/Money.h"
#include "data/Sql.h"
#include "reminders/EventRemindersToday.h"
#include "reminders/ReminderDueOn.h"

namespace members {

namespace {

// The numbers of a member row in the page's formats.
void setNumbers(ShownMember& m, const MemberRow& row) {
    // Shared by find and walkIn so both show figures alike. The notes are set here too, since the
    // walk-in customer takes them from its row along with the numbers.
    m.points = QString::number(row.points) + QStringLiteral("分");
    m.balance = data::Money::yuan(row.balance);
    m.remaining = QString::number(row.remaining) + QStringLiteral("次");
    m.spending = data::Money::yuan(row.spending);
    m.notes = row.notes;
}

}  // namespace

std::optional<ShownMember> MemberLookup::find(const QString& card) {
    const MemberRow row = MemberRow::read(card);
    if (!row.found) return std::nullopt;
    ShownMember m;
    // Taken from the row, not from the argument, so the page shows the card as it is stored.
    m.card = row.card;
    m.name = row.name;
    m.discountMethod = row.discountMethod;
    m.level = row.level;
    m.status = row.state;
    m.phone = row.phone;
    m.address = row.address;
    m.otherInfo = row.otherInfo;
    m.photo = row.photo;
    setNumbers(m, row);
    return m;
}

// The fixed texts are set before the row is read, so the walk-in customer can be shown without
// one; then the figures and notes stay empty.
ShownMember MemberLookup::walkIn() {
    ShownMember m;
    m.card = kWalkInCard;
    m.name = QStringLiteral("无卡客户");
    m.discountMethod = QStringLiteral("不优惠");
    m.level = kWalkInLevel;
    m.status = QStringLiteral("可用");
    m.otherInfo = QStringLiteral("所有的散客都用该卡号消费");
    if (const MemberRow row = MemberRow::read(kWalkInCard); row.found) setNumbers(m, row);
    return m;
}

std::optional<ShownMember> MemberLookup::shown(const QString& card) {
    // An exact comparison without trimming: "0000" with a space beside it goes to find.
    if (card == kWalkInCard) return walkIn();
    return find(card);
}

void MemberLookup::saveNotes(const QString& card, const QString& notes) {
    // A card without a row changes nothing and is not reported to the caller.
    data::sql::execute(QStringLiteral("update [会员信息] set [备注信息]=:bzxx where [会员卡号]=:hykh"),
                       {{QStringLiteral("bzxx"), notes.trimmed()}, {QStringLiteral("hykh"), card}});
}

void MemberLookup::clearPersonalReminders() { data::sql::execute(QStringLiteral("delete from [临时个人提醒]")); }

void MemberLookup::fillPersonalReminders(const QString& card, const QDate& day) {
    const reminders::BirthdaySettings birthdays = reminders::readBirthdaySettings();

    // Clearing and refilling share one transaction, so the old list is not lost when an insert
    // fails halfway.
    data::Transaction t(dm().mainADOC);
    clearPersonalReminders();
    // Rules are copied in the order of their numbers.
    const auto rules = data::sql::rows(QStringLiteral("select * from [事件提醒] where [会员卡号]=:hykh order by [编号]"),
                                       {{QStringLiteral("hykh"), card}});
    for (const QVariantMap& rule : rules) {
        // The birthday switch and days ahead go along with every rule; ReminderDueOn decides from
        // the rule's kind and format whether it falls on the day. The day is the caller's, not
        // today's date.
        if (!reminders::ReminderDueOn(rule.value(QStringLiteral("提醒方式")).toString(),
                                      rule.value(QStringLiteral("提醒格式")).toString(), day, birthdays.on,
                                      birthdays.daysAhead))
            continue;
        data::sql::execute(QStringLiteral("insert into [临时个人提醒] ([编号],[提醒时间],[会员姓名],[提醒状态],[提醒方式],"
                                          "[提醒格式],[提醒内容],[联系结果]) "
                                          "values(:bh,:txsj,:czxm,:txzt,:txfs,:txgs,:txnr,:lxjg)"),
                           {{QStringLiteral("bh"), rule.value(QStringLiteral("编号"))},
                            {QStringLiteral("txsj"), rule.value(QStringLiteral("提醒时间"))},
                            {QStringLiteral("czxm"), rule.value(QStringLiteral("会员姓名"))},
                            {QStringLiteral("txzt"), rule.value(QStringLiteral("提醒状态"))},
                            {QStringLiteral("txfs"), rule.value(QStringLiteral("提醒方式"))},
                            {QStringLiteral("txgs"), rule.value(QStringLiteral("提醒格式"))},
                            {QStringLiteral("txnr"), rule.value(QStringLiteral("提醒内容"))},
                            {QStringLiteral("lxjg"), rule.value(QStringLiteral("联系结果"))}});
    }
    t.commit();
}

}  // namespace members
