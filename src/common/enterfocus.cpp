/*
 * Turns Enter into a move to the next field through one event filter on the dialog itself. A key
 * press arrives there only after the focused widget has ignored it, so the filter asks the
 * application for the focused widget and uses the watched one only as the boundary of the search.
 */
#include "common/enterfocus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace common {

namespace {

class EnterFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
        if (k->modifiers() & ~Qt::KeypadModifier) return false;
        auto* dialog = static_cast<QWidget*>(watched);
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != dialog || qobject_cast<QAbstractButton*>(focus)) return false;
        // The focus chain is a ring: the search wraps from the last field to the first and ends
        // back where it began.
        for (QWidget* w = focus->nextInFocusChain(); w && w != focus; w = w->nextInFocusChain()) {
            if (w->window() == dialog && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(dialog) &&
                w->isEnabled()) {
                w->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
        return true;
    }
};

}  // namespace

void enterMovesFocus(QWidget* dialog) { dialog->installEventFilter(new EnterFilter(dialog)); }

}  // namespace common
