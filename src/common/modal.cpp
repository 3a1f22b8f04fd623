/*
 * One process-wide pointer decides whether a dialog goes to a runner or exec().
 */
#include "common/modal.h"

namespace common {

namespace {
ModalRunner* current = nullptr;
}

int runModal(QDialog& dialog) {
    if (current) return current->run(dialog);
    return dialog.exec();
}

void setModalRunner(ModalRunner* r) { current = r; }

}  // namespace common
