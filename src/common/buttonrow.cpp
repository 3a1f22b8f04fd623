#include "common/buttonrow.h"

#include <QHBoxLayout>
#include <QPushButton>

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

}  // namespace common
