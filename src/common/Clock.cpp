#include "common/Clock.h"

namespace common {

namespace {
Clock systemClock;
Clock* current = &systemClock;
}  // namespace

QDateTime Clock::now() const {
    const QDateTime t = QDateTime::currentDateTime();
    return t.addMSecs(-t.time().msec());  // stored times have whole seconds
}

Clock& clock() { return *current; }
void setClock(Clock* c) { current = c ? c : &systemClock; }

}  // namespace common
