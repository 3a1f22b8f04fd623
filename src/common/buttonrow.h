#pragma once
#include <initializer_list>

class QHBoxLayout;
class QPushButton;

namespace common {

// A row of buttons kept to the right, as dialogs and panels end. The buttons
// are not auto-default, so Enter in a field never presses one.
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons);

}  // namespace common
