/*
 * Wraps event delivery so that a std::exception leaving a handler becomes an error message and the
 * event loop carries on.
 */
#include "shell/application.h"

#include "common/Messages.h"
#include "common/Command.h"

namespace shell {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        common::error(common::failureText(e));
    }
    return false;
}

}  // namespace shell
