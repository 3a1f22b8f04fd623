// The fields that switch on the stored input method.
#pragma once
#include <QList>
#include <QString>

class QWidget;

namespace shell {

// Gives every field that follows the input method setting (the caption
// fields of the member page, the editors, the searches...) the stored name,
// empty or not; no other control is changed. Called at start-up once every
// window exists. A field with a name switches the framework's input method
// when it takes the focus and back to the default layout when it loses it.
void applyInputMethod(const QString& name);

// The fields that follow the setting, in the order of the windows.
QList<QWidget*> inputMethodFields();

// The name a field follows; empty when it follows none.
QString inputMethodOf(const QWidget* field);

}  // namespace shell
