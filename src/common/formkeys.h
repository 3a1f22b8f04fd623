// Shared screen piece: the form keys, amount and number boxes and what Enter and leaving a box do.
#pragma once
#include <QLineEdit>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace common {

// A box for amounts: digits and one "." with two decimals, right-aligned;
// left empty it shows emptyText.
QLineEdit* moneyEdit(QWidget* parent, bool readOnly = false, const QString& emptyText = QStringLiteral("0.00"));
// The value of a number box; nullopt for text that is not a number.
std::optional<double> numberOf(const QLineEdit* edit);
// Runs an action whenever the focus leaves a box.
void onLeave(QLineEdit* edit, std::function<void()> action);

}  // namespace common
