/*
 * Keeps the screen painting while long work holds the GUI thread: the connection's progress
 * callback runs tick(), which processes events other than user input and puts up a dialog once
 * showAfterMs_ has passed. The destructor takes back what the constructor set.
 */
#include "common/busy.h"

#include <QApplication>
#include <QProgressDialog>

#include "data/Connection.h"

namespace common {

Busy::Busy(const QString& text, data::Connection* connection, int showAfterMs)
    : text_(text), connection_(connection), showAfterMs_(showAfterMs) {
    started_.start();
    lastPaint_.start();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (connection_) connection_->setProgress([this] { tick(); });
}

Busy::~Busy() {
    // The callback captures this, so it is cleared before the object goes away.
    if (connection_) connection_->setProgress({});
    // The dialog's parent window may have deleted it already; the QPointer is then null and the
    // delete does nothing.
    delete dialog_.data();
    QApplication::restoreOverrideCursor();
}

void Busy::tick() {
    if (lastPaint_.elapsed() < 50) return;
    lastPaint_.restart();
    if (!dialog_ && started_.elapsed() >= showAfterMs_) {
        dialog_ = new QProgressDialog(text_, QString(), 0, 0, QApplication::activeWindow());
        dialog_->setWindowTitle(QStringLiteral("请稍候"));
        dialog_->setCancelButton(nullptr);
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setMinimumDuration(0);
        dialog_->setAccessibleName(text_);
        dialog_->show();
    }
    if (dialog_) dialog_->setValue(0);  // a range of 0..0 animates as busy
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace common
