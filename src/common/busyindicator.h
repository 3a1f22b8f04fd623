// Shared screen piece: the wait cursor and note over the active window while the program waits.
#pragma once
#include <QObject>

#include "common/Busy.h"

class QLabel;

namespace common {

// The application-modal busy state: a wait cursor and a small note over the
// active window; every mouse, key, wheel and touch event and every close
// request from the window system is swallowed until the wait ends. Painting,
// timers and sockets go on.
class BusyIndicator : public QObject, public Busy {
    Q_OBJECT
public:
    BusyIndicator();
    ~BusyIndicator() override;
    void begin(const QString& text) override;
    void end() override;
    bool active() const { return depth_ > 0; }
    // The note's text while busy (empty otherwise).
    QString text() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int depth_ = 0;
    QLabel* note_ = nullptr;
};

}  // namespace common
