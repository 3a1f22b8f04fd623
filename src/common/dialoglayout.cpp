/*
 * Stacks a form above a button row in a dialog, with set margins and spacing.
 */
#include "common/dialoglayout.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/buttonrow.h"

namespace common {

void layOutFormDialog(QDialog* dialog, QFormLayout* form, std::initializer_list<QPushButton*> buttons) {
    QHBoxLayout* row = buttonRow(buttons);
    auto* v = new QVBoxLayout(dialog);
    v->setContentsMargins(24, 20, 24, 16);
    v->setSpacing(14);
    v->addLayout(form);
    v->addLayout(row);
    // Keeps the dialog at its size hint, also when fields appear or disappear later.
    v->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace common
