#include "common/dialoglayout.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace common {

void layOutFormDialog(QDialog* dialog, QFormLayout* form, std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : buttons) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    auto* v = new QVBoxLayout(dialog);
    v->setContentsMargins(24, 20, 24, 16);
    v->setSpacing(14);
    v->addLayout(form);
    v->addLayout(row);
    v->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace common
