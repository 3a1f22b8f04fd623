// The one refusal of the rules: returned by a check, raised by a command.
#pragma once
#include <QString>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include "common/Messages.h"

namespace common {

// What a rule says when it refuses: the message, its icon, and the field it
// concerns as the rule numbers its fields (the screen maps the number to its
// control; -1 when no field is concerned).
struct Refusal {
    QString text;
    MsgIcon icon = MsgIcon::Error;
    int field = -1;
    bool operator==(const Refusal&) const = default;
};

// The answer of a check: nothing when allowed.
using Check = std::optional<Refusal>;

template <typename Field = int>
requires std::is_enum_v<Field> || std::is_integral_v<Field> Refusal refuse(const QString& text, Field field = -1,
                                                                           MsgIcon icon = MsgIcon::Error) {
    return Refusal{text, icon, static_cast<int>(field)};
}

// Raised by a command that finds at commit what the screen checked before
// (a balance spent meanwhile, a day's numbers used up): nothing is written,
// and runCommand shows the refusal.
class Refused : public std::runtime_error {
public:
    explicit Refused(Refusal r) : std::runtime_error(r.text.toStdString()), refusal_(std::move(r)) {}
    explicit Refused(const QString& text, MsgIcon icon = MsgIcon::Error) : Refused(Refusal{text, icon, -1}) {}
    const Refusal& refusal() const { return refusal_; }
    const QString& text() const { return refusal_.text; }

private:
    Refusal refusal_;
};

// Shows the refusal in the common message box; screens use showRefusal
// (common/editdialog.h), which also puts the focus back on the field.
void show(const Refusal& r);

}  // namespace common
