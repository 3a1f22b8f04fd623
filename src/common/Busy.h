// Shared: the busy state of a wait for the outside (the SMS gateway), as the rules see it.
#pragma once
#include <QElapsedTimer>
#include <QString>

namespace data {
class Connection;
}

namespace common {

// While the program waits for the outside (the SMS gateway), its windows keep
// painting but take no input, so no second request or booking can start.
// The window layer installs the indicator; without one nothing is shown.
class Busy {
public:
    virtual ~Busy() = default;
    virtual void begin(const QString& text) = 0;
    virtual void end() = 0;
};

void setBusy(Busy* b);  // not owned; nullptr removes

// Busy for its lifetime; scopes nest.
class BusyScope {
public:
    explicit BusyScope(const QString& text);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    Busy* b_;
};

// Busy through a long statement or export on the connection: while it lives
// the connection's progress ticks (and tick() from a loop) let the windows
// repaint at most every 50 ms, so a query that takes seconds in the engine
// does not leave them looking dead. Input stays with the indicator.
class BusyWork {
public:
    explicit BusyWork(const QString& text, data::Connection* connection = nullptr);
    ~BusyWork();
    BusyWork(const BusyWork&) = delete;
    BusyWork& operator=(const BusyWork&) = delete;
    void tick();

private:
    BusyScope scope_;
    data::Connection* connection_;
    QElapsedTimer lastPaint_;
};

}  // namespace common
