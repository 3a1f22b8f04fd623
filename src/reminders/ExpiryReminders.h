// Reminder rules: expiry reminders, their writes and the expiry report.
#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "common/Refusal.h"
#include "reports/ReportDocument.h"

namespace data {
class Dataset;
}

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
    static void remove(qint64 key);
    // The names of the catalogue, in table order.
    static QStringList eventNames();
    // Opens ADOQ_dqtx on the reminders of known members due from `today` to
    // `today` plus `days` (0: today only); those already past never show.
    static void openDueWithin(const QDate& today, int days);
};

// "到期提醒统计": the rows the list shows (its filter applies), printed at `now`.
reports::ReportDocument expiryReport(data::Dataset& list, const QDateTime& now);

}  // namespace reminders
