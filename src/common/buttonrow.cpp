/*
 * Builds layouts without a parent, for the caller to install; the stretch comes before the buttons
 * in the row and after them in the column, which pushes them right or up.
 */
#include "common/buttonrow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace common {

QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : buttons) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    return row;
}

QVBoxLayout* buttonColumn(std::initializer_list<QPushButton*> buttons) {
    auto* column = new QVBoxLayout;
    for (QPushButton* b : buttons) {
        b->setAutoDefault(false);
        column->addWidget(b);
    }
    column->addStretch();
    return column;
}

}  // namespace common
