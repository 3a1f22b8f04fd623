// Shared screen piece: the right-aligned row of buttons that ends a dialog.
#pragma once
#include <initializer_list>

class QHBoxLayout;
class QVBoxLayout;
class QPushButton;

namespace common {

// A row of buttons kept to the right, as dialogs and panels end. The buttons
// are not auto-default, so Enter in a field never presses one.
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons);
// The same buttons standing beside a grid, from the top.
QVBoxLayout* buttonColumn(std::initializer_list<QPushButton*> buttons);

}  // namespace common
