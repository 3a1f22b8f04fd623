#pragma once
#include <QString>
#include <QStringList>

#include "common/Refusal.h"

namespace reminders {

// One expiry reminder as its editor holds it.
struct ExpiryReminder {
    QString card;
    QString eventName;
    QString dueDate;  // date box text
    QString remark;
};

class ExpiryReminders {
public:
    enum Field { EventName, DueDate };
    static common::Check validate(const ExpiryReminder& r);
    // Inserts (key < 0) or updates the row with that key.
    static void save(const ExpiryReminder& r, qint64 key);
    // The event catalogue [事件名称] in table order (the editor's list).
    static QStringList eventNames();
};

}  // namespace reminders
