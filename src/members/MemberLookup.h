// Member rules: what the member page shows of one card, in the page's formats.
#pragma once
#include <QDate>
#include <QString>
#include <optional>

#include "members/MemberRow.h"

namespace members {

// What the member page shows of one member, already in the page's formats
// (points + "分", amounts in shortest form + "元", uses + "次").
struct ShownMember {
    QString card;
    QString name;
    QString discountMethod;
    QString level;
    QString points;
    QString balance;
    QString remaining;
    QString status;
    QString phone;
    QString address;
    QString otherInfo;
    QString spending;
    QString notes;
    QString photo;  // file path as stored, may be empty
    bool usable() const { return status == QStringLiteral("可用"); }
};

// Opens a detail list empty: no card and no consumption number is this.
inline const QString kNoKey = QStringLiteral("XXXYYYZZZ");

class MemberLookup {
public:
    // The member of a card, or nullopt when no member has it.
    static std::optional<ShownMember> find(const QString& card);
    // The walk-in customer: fixed texts, with the numbers and notes of the
    // "0000" row when it exists (empty otherwise).
    static ShownMember walkIn();
    // The member as the member page shows a card: the walk-in customer for
    // "0000", the row otherwise (nullopt when no member has it). The windows
    // serving the shown card read it here, never from the page's labels.
    static std::optional<ShownMember> shown(const QString& card);
    // Stores the notes of a member (trimmed).
    static void saveNotes(const QString& card, const QString& notes);
    // Rebuilds [临时个人提醒] with the card's event reminders due on the day,
    // by the birthday switch and days ahead of [提醒项目].
    static void fillPersonalReminders(const QString& card, const QDate& day);
    // Empties [临时个人提醒].
    static void clearPersonalReminders();
};

}  // namespace members
