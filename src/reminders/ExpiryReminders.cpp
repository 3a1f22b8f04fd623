#include "reminders/ExpiryReminders.h"

#include "data/DateText.h"
#include "data/GlossdeskDM.h"
#include "data/Scratch.h"

namespace reminders {

common::Check ExpiryReminders::validate(const ExpiryReminder& r) {
    if (r.eventName.trimmed().isEmpty()) return common::refuse(QStringLiteral("事件名称不能为空！"), EventName);
    // A due date that is no date would be stored as text no range ever finds.
    if (!data::DateText::parseDate(r.dueDate.trimmed()))
        return common::refuse(QStringLiteral("到期时间不是有效的日期！"), DueDate);
    return std::nullopt;
}

void ExpiryReminders::save(const ExpiryReminder& r, qint64 key) {
    QVariantMap p{{QStringLiteral("hykh"), r.card.trimmed()},
                  {QStringLiteral("sjmc"), r.eventName.trimmed()},
                  {QStringLiteral("dqsj"), *data::DateText::parseDate(r.dueDate.trimmed())},
                  {QStringLiteral("bz"), r.remark.trimmed()}};
    if (key < 0) {
        dm().mainADOC.execute(
            QStringLiteral("insert into [到期提醒] ([会员卡号],[事件名称],[到期时间],[备注]) values(:hykh,:sjmc,:dqsj,:bz)"), p);
    } else {
        p.insert(QStringLiteral("bh"), key);
        dm().mainADOC.execute(QStringLiteral("update [到期提醒] set [会员卡号]=:hykh,[事件名称]=:sjmc,[到期时间]=:dqsj,"
                                             "[备注]=:bz where [编号]=:bh"),
                              p);
    }
}

QStringList ExpiryReminders::eventNames() {
    return data::listColumn(QStringLiteral("select [事件名称] from [事件名称]"), QStringLiteral("事件名称"));
}

}  // namespace reminders
