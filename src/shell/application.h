// The application with its top-level error handler.
#pragma once
#include <QApplication>

namespace shell {

// The application's top-level error handler: an error escaping an event
// handler is shown with the engine's text instead of ending the program.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace shell
