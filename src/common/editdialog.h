#pragma once
#include <QString>
#include <functional>
#include <optional>

class QDialog;
class QLineEdit;
class QWidget;

namespace common {

// Editing dialogs: Enter in a field moves the focus to the next field in tab
// order instead of pressing a button.
void enterMovesFocus(QWidget* dialog);

// A numeric text box: the keyboard admits the digits 0-9 and, unless
// decimals is 0, one "." followed by at most that many decimals (any number
// when negative); a box left empty gets emptyText when the focus leaves it.
void numericBox(QLineEdit* box, int decimals, const QString& emptyText);

// A save refused: the message to show and the field that gets the focus.
struct FieldRefusal {
    QWidget* field;
    QString message;
};

// The end of an editing dialog's "确定": runs the save as one command; a
// refusal shows its message as an error and puts the focus on its field; a
// database error leaves the dialog as it was; a save closes the dialog.
void acceptUnlessRefused(QDialog& dialog, const std::function<std::optional<FieldRefusal>()>& save);

}  // namespace common
