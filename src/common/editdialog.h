// Shared screen piece: Enter moves on in editing dialogs; showRefusal puts a refusal on screen.
#pragma once
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "common/Refusal.h"
#include "data/Amount.h"

class QDialog;
class QLineEdit;
class QWidget;

namespace common {

// Editing dialogs: Enter in a field moves the focus to the next field in tab
// order instead of pressing a button.
void enterMovesFocus(QWidget* dialog);

// A numeric text box: a box left empty gets emptyText when the focus leaves
// it. The keyboard drops nothing: a dropped key would change the value
// silently ("1e309" becoming 1309, "0.001" becoming 0.00), so what was typed
// stays in the box and the command's parser (amountOf, quantityOf) refuses
// it. decimals tells the reader what the box shows; the parser's rule at the
// command is what holds.
void numericBox(QLineEdit* box, int decimals, const QString& emptyText);

// The value of a number box through the data layer's one parser. A refusal
// is shown as an error naming the field, the focus goes back to the box, and
// nullopt tells the command to end without writing anything.
std::optional<double> amountOf(QLineEdit* box, const QString& field, const data::NumberBox& rule = {});
std::optional<double> quantityOf(QLineEdit* box, const QString& field, const data::NumberBox& rule = data::quantityBox());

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

}  // namespace common
