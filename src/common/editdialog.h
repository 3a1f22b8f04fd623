#pragma once
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "common/Refusal.h"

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

// The control of each field a rule numbers: controls[field].
using FieldControls = QList<QWidget*>;

// Shows a rule's refusal with its icon and puts the focus back on the control
// of its field; a refusal of no field (or of one the list lacks) leaves the
// focus where it is.
void showRefusal(const Refusal& r, const FieldControls& controls = {});
// The same for a check: returns true when it refused.
bool refused(const Check& check, const FieldControls& controls = {});

// The end of an editing dialog's "确定": runs the save as one command; a
// refusal is shown by showRefusal; a database error leaves the dialog as it
// was; a save closes the dialog.
void acceptUnlessRefused(QDialog& dialog, const std::function<Check()>& save, const FieldControls& controls);

// Older shape of a refused save, kept while branches in flight move to
// Refusal: the message (error icon) and the control that gets the focus.
struct FieldRefusal {
    QWidget* field;
    QString message;
};
void acceptUnlessRefused(QDialog& dialog, const std::function<std::optional<FieldRefusal>()>& save);

}  // namespace common
