/*
 * Forwards waits to the installed indicator and turns the connection's progress callbacks into
 * window repaints.
 */
#include "common/Busy.h"

#include <QCoreApplication>

#include "data/Connection.h"

namespace common {

namespace {
Busy* current = nullptr;
}

void setBusy(Busy* b) { current = b; }

// The indicator is remembered, so end() reaches the one that got begin() even if setBusy runs in
// between.
BusyScope::BusyScope(const QString& text) : b_(current) {
    if (b_) b_->begin(text);
}

BusyScope::~BusyScope() {
    if (b_) b_->end();
}

BusyWork::BusyWork(const QString& text, data::Connection* connection) : scope_(text), connection_(connection) {
    lastPaint_.start();
    if (connection_) connection_->setProgress([this] { tick(); });
}

BusyWork::~BusyWork() {
    // The callback holds this, so it has to be gone before the object is.
    if (connection_) connection_->setProgress({});
}

void BusyWork::tick() {
    if (lastPaint_.elapsed() < 50) return;
    lastPaint_.restart();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace common
