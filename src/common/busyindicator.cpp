/*
 * Nested begin() and end() calls share one depth count: the first begin() installs an
 * application-wide event filter, a wait cursor and the note, and the end() that brings the count
 * back to zero takes them away. While installed, the filter stops user input before it reaches a
 * widget.
 */
#include "common/busyindicator.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QWidget>

namespace common {

BusyIndicator::BusyIndicator() { setBusy(this); }

BusyIndicator::~BusyIndicator() {
    // Waits still open are unwound after this, so the override cursor is popped even when end()
    // calls are outstanding.
    setBusy(nullptr);
    while (depth_ > 0) end();
    delete note_;
}

void BusyIndicator::begin(const QString& text) {
    // A nested text is dropped: begin("A") then begin("B") keeps showing A.
    if (depth_++ > 0) return;
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!note_) {
        note_ = new QLabel;
        note_->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
        note_->setMargin(12);
        note_->setStyleSheet(QStringLiteral("background: rgb(255, 255, 225); border: 1px solid gray;"));
    }
    note_->setText(text);
    note_->adjustSize();
    const QWidget* over = QApplication::activeWindow();
    const QRect area = over ? over->frameGeometry()
                            : (QApplication::primaryScreen() ? QApplication::primaryScreen()->geometry() : QRect());
    note_->move(area.center() - note_->rect().center());
    note_->show();
    // Draws at once, since the caller may block before the event loop gets to a queued paint.
    note_->repaint();
}

void BusyIndicator::end() {
    // A surplus end() leaves the depth at 0. From depth 2 the first end() only reaches 1, and the
    // second clears up.
    if (depth_ == 0 || --depth_ > 0) return;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    if (note_) {
        note_->hide();
        note_->clear();
    }
}

QString BusyIndicator::text() const { return active() && note_ ? note_->text() : QString(); }

bool BusyIndicator::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick: return true;
    case QEvent::Close:
        // The title bar's close button; a close the program asks for itself passes.
        if (event->spontaneous()) {
            // A close event starts out accepted, so filtering it alone would still let the window
            // close.
            event->ignore();
            return true;
        }
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace common
