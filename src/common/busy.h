#pragma once
#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <QProgressDialog>

namespace data {
class Connection;
}

namespace common {

// Shown while a long query or export runs: the wait cursor at once and, after
// a moment, a small window that keeps painting. While it lives the
// connection's progress ticks drive it, so a statement that takes seconds in
// the engine does not leave the window looking dead. Input stays blocked
// until it is gone.
class Busy {
public:
    explicit Busy(const QString& text, data::Connection* connection = nullptr, int showAfterMs = 400);
    ~Busy();
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

    // Cheap to call often: lets the screen repaint at most every 50 ms.
    void tick();
    bool shown() const { return dialog_ != nullptr; }

private:
    QString text_;
    data::Connection* connection_;
    int showAfterMs_;
    QElapsedTimer started_;
    QElapsedTimer lastPaint_;
    QPointer<QProgressDialog> dialog_;
};

}  // namespace common
