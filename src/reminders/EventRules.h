// Reminder rules: one event reminder rule, its timing, checks and writes.
#pragma once
#include <QDate>
#include <QString>
#include <QVariantMap>
#include <array>

#include "common/Refusal.h"

namespace reminders {

// The stored [提醒格式] of a rule and the display text [提醒时间] beside it.
struct Timing {
    QString format;
    QString time;
};
// "1:一次性": the date, both as the stored date text.
Timing onceTiming(const QDate& day);
// "2:每周": seven "1"/"0" flags from Monday, and the numerals of the ticked
// days ("1010100", "一三五"; Sunday is "七").
Timing weeklyTiming(const std::array<bool, 7>& ticked);
// "3:每月": "07", "07号".
Timing monthlyTiming(int day);
// "4:每年": "0307", "03月07号".
Timing yearlyTiming(int month, int day);

// One [事件提醒] rule as the rule editor writes it.
struct EventRule {
    QString card;
    QString name;
    QString status;  // "1:未联系" / "2:已联系"
    QString method;  // "1:一次性" ... "5:生日提醒"
    Timing timing;
    QString content;
    QString result;
    // A listed rule, by the columns of [事件提醒] (a list without a column,
    // such as the member page's without the card, leaves that part empty).
    static EventRule fromRow(const QVariantMap& row);
};

class EventRules {
public:
    enum Field { Member };
    static common::Check validate(const EventRule& r);
    // Inserts (key < 0) or updates the rule with that key; content and
    // result are stored trimmed. Returns the rule's key.
    static qint64 save(const EventRule& r, qint64 key);
    // The insert of one rule, parameters :hykh :hyxm :txzt :txfs :txgs :txsj
    // :txnr :lxjg (a member import prepares it once for every row).
    static const QString& insertSql();
    // The rule and its copy in the list of the reminder page. One transaction.
    static void remove(qint64 key);
};

inline const QString kBirthdayMethod = QStringLiteral("5:生日提醒");

}  // namespace reminders
