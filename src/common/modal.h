// Shared screen piece: runModal, the seam every modal dialog opens through.
#pragma once
#include <QDialog>
#include <QString>
#include <functional>

namespace common {

// Screens open every modal dialog through runModal(). Production calls exec();
// tests install a runner that plays a script per dialog class, so a whole
// road runs without blocking.
class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    virtual int run(QDialog& dialog) = 0;
};

int runModal(QDialog& dialog);
void setModalRunner(ModalRunner* r);  // not owned; nullptr restores exec()

}  // namespace common
