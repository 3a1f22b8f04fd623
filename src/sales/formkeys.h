#pragma once
#include <QLineEdit>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>

class QDialog;
class QLayout;
class QPushButton;
class QWidget;

namespace sales {

// Editing dialogs: Enter in a field moves to the next control instead of
// pressing a button.
void enterMovesToNext(QDialog* dialog);

// Lays out a dialog: its fields above, its buttons in a row at the bottom right.
void layOutDialog(QDialog* dialog, QLayout* fields, std::initializer_list<QPushButton*> buttons);

// A box for amounts: digits and one "." only, shown with two decimals.
QLineEdit* moneyEdit(QWidget* parent, bool readOnly = false);
// A box for counts: digits, "." and, when allowed, "-".
QLineEdit* numberEdit(QWidget* parent, bool allowMinus = false);
// The value of a number box; nullopt for text that is not a number.
std::optional<double> numberOf(const QLineEdit* edit);
// Runs an action whenever the focus leaves a box.
void onLeave(QLineEdit* edit, std::function<void()> action);
// An emptied box takes its default when the focus leaves it.
void defaultWhenLeftEmpty(QLineEdit* edit, const QString& value);

}  // namespace sales
