#pragma once
#include <QString>
#include <optional>

#include "common/Messages.h"

namespace members {

// A refused save: the text and icon of its message and the field the focus
// goes back to (an index the screen maps to its control).
struct Refusal {
    QString text;
    common::MsgIcon icon = common::MsgIcon::Error;
    int field = -1;
};

using Check = std::optional<Refusal>;

inline Refusal refuse(const QString& text, int field, common::MsgIcon icon = common::MsgIcon::Error) {
    return Refusal{text, icon, field};
}

// Shows the refusal in the common message box.
void show(const Refusal& r);

}  // namespace members
