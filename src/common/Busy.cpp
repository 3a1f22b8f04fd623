#include "common/Busy.h"

namespace common {

namespace {
Busy* current = nullptr;
}

void setBusy(Busy* b) { current = b; }

BusyScope::BusyScope(const QString& text) : b_(current) {
    if (b_) b_->begin(text);
}

BusyScope::~BusyScope() {
    if (b_) b_->end();
}

}  // namespace common
