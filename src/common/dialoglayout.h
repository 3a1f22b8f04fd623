// Shared screen piece: the layout of the small editing dialogs.
#pragma once
#include <initializer_list>

class QDialog;
class QFormLayout;
class QPushButton;

namespace common {

// The small editing dialog: captioned fields above a right-aligned row of
// buttons, at its fixed natural size. Buttons are not auto-default, so
// Enter in a field never presses one.
void layOutFormDialog(QDialog* dialog, QFormLayout* form, std::initializer_list<QPushButton*> buttons);

}  // namespace common
