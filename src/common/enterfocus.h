#pragma once
class QWidget;

namespace common {

// Editing dialogs: Enter in a field moves the focus to the next field in tab
// order instead of pressing a button. A focused button still answers Enter
// and Space as usual.
void enterMovesFocus(QWidget* dialog);

}  // namespace common
