#pragma once
#include <QString>
#include <optional>

#include "common/Messages.h"

namespace common {

// A refused save: the text and icon of its message and the field the focus
// goes back to (an index the screen maps to its control).
struct Refusal {
    QString text;
    MsgIcon icon = MsgIcon::Error;
    int field = -1;
};

using Check = std::optional<Refusal>;

inline Refusal refuse(const QString& text, int field, MsgIcon icon = MsgIcon::Error) {
    return Refusal{text, icon, field};
}

// Shows the refusal in the common message box.
void show(const Refusal& r);

}  // namespace common
