#include "shell/application.h"

#include "common/Messages.h"
#include "data/DbError.h"

namespace shell {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const data::DbError& e) {
        common::error(e.text());
    } catch (const std::exception& e) {
        common::error(QString::fromUtf8(e.what()));
    }
    return false;
}

}  // namespace shell
