/*
 * Shows a small frameless notice that stays visible while its caller blocks the event loop with
 * long work.
 */
#include "maintenance/ysgc.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

TysgcForm::TysgcForm(const QString& caption, const QString& text, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setWindowTitle(caption);
    panel = new QLabel(text, this);
    panel->setAlignment(Qt::AlignCenter);
    panel->setStyleSheet(QStringLiteral("background: rgb(0, 160, 80); color: white; font-size: 16px;"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(panel);
    resize(320, 90);
}

void TysgcForm::showNow() {
    show();
    raise();
    // User input stays queued during this call, so a click cannot start another command while the
    // notice paints.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
