// Member rules: the member password check, loss report and its cancelling.
#pragma once
#include <QString>

namespace members {

// The member password check behind the password dialog, and the card state
// changes of reporting a loss and cancelling it.
class MemberPassword {
public:
    enum Mode { Verify = 1, ReportLoss = 2, CancelLoss = 3 };
    enum class Result { NoMember, Wrong, Confirmed };

    // True when the typed password (trimmed) opens the stored one. A member
    // without password has empty text and is opened by an empty password; a
    // legacy plain value matches once as text.
    static bool matches(const QString& typed, const QString& stored);
    // Checks the password of the card; on success replaces a legacy plain
    // value by its hash and, for the loss modes, writes the card state.
    static Result confirm(const QString& card, const QString& typed, int mode);
    // What [会员密码] stores for a typed password: its hash, or empty text
    // for no password, so "no password" is unambiguous.
    static QString stored(const QString& typed);
    // The success message of the loss modes; empty for verification.
    static QString successText(int mode);
};

}  // namespace members
