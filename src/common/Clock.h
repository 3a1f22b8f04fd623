// Shared: the one clock (today and now), which tests set.
#pragma once
#include <QDate>
#include <QDateTime>

namespace common {

// Today and now come from here so that numbering, reminders, backups and
// birthdays can be tested on a set day.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const;
    QDate today() const { return now().date(); }
};

Clock& clock();
// Installs a clock (nullptr restores the system clock). Not owned.
void setClock(Clock* c);

}  // namespace common
