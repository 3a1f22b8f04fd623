#pragma once
#include <initializer_list>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace common {

// Editing dialogs: Enter in a line edit, drop-down or check box moves the
// focus to the next field instead of pressing the default button. Call once
// after the dialog's fields exist.
void enterMovesFocus(QWidget* dialog);

// Keys a number box accepts: digits only; digits and "."; money with at
// most two decimals. What the box holds is still parsed with validation.
void digitsOnly(QLineEdit* edit);
void decimalOnly(QLineEdit* edit);
void moneyOnly(QLineEdit* edit);

// A row of buttons kept to the right, as dialogs end.
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons);

}  // namespace common
