/*
 * Keeps message boxes in the order shown and hands out queued answers first in, first out.
 */
#include "support/Fakes.h"

namespace support {

bool FakeMessages::show(const QString& caption, const QString& text, common::MsgIcon icon, bool okCancel) {
    shown.push_back({caption, text, icon, okCancel});
    if (!okCancel) return true;
    // After a single answer(false), two questions return false, then true.
    if (answers.empty()) return true;
    const bool a = answers.front();
    answers.pop_front();
    return a;
}

QStringList FakeMessages::texts() const {
    QStringList out;
    for (const auto& m : shown) out.append(m.text);
    return out;
}

}  // namespace support
