#pragma once
#include <QString>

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

}  // namespace common
