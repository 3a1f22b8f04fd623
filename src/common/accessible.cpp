#include "common/accessible.h"

#include <QAbstractItemView>
#include <QAction>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QWidget>

namespace common {

namespace {

// A value is announced as itself: nothing when it is empty, never the
// caption of the box around it.
class ValueAccessible : public QAccessibleWidget {
public:
    explicit ValueAccessible(ValueLabel* l) : QAccessibleWidget(l, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString own = widget()->accessibleName();
            return own.isEmpty() ? static_cast<QLabel*>(widget())->text() : own;
        }
        return QAccessibleWidget::text(t);
    }
};

}  // namespace

QString spokenCaption(const QString& caption) {
    QString s = caption;
    s.remove(u'&').remove(u' ').remove(QChar(0x3000));
    while (s.endsWith(u'：') || s.endsWith(u':')) s.chop(1);
    return s.trimmed();
}

void nameFieldsByCaptions(QWidget* root) {
    for (QLabel* label : root->findChildren<QLabel*>()) {
        QWidget* field = label->buddy();
        if (field && field->accessibleName().isEmpty() && !label->text().trimmed().isEmpty())
            field->setAccessibleName(spokenCaption(label->text()));
    }
}

namespace {

// Shift+F10 asks for the widget's context menu at its current item, the way
// a right click does, so whatever answers the click answers the key.
class MenuKey : public QObject {
public:
    explicit MenuKey(QWidget* w) : QObject(w) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_F10 && k->modifiers() == Qt::ShiftModifier) {
                auto* w = static_cast<QWidget*>(watched);
                auto* view = qobject_cast<QAbstractItemView*>(w);
                QPoint at(8, 8);
                if (view && view->currentIndex().isValid()) at = view->visualRect(view->currentIndex()).center();
                Q_EMIT w->customContextMenuRequested(at);
                return true;
            }
        }
        return false;
    }
};

}  // namespace

void commandMenu(QWidget* w, const QList<QAction*>& commands) {
    w->addActions(commands);
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* menu = new QMenu(w);
    menu->addActions(commands);
    auto* view = qobject_cast<QAbstractItemView*>(w);
    QWidget* surface = view ? view->viewport() : w;
    // A view reports the position of a click in its viewport.
    QObject::connect(w, &QWidget::customContextMenuRequested, menu,
                     [menu, surface](const QPoint& at) { menu->popup(surface->mapToGlobal(at)); });
    menuKeyOpensContextMenu(w);
}

void menuKeyOpensContextMenu(QWidget* w) { w->installEventFilter(new MenuKey(w)); }

ValueLabel::ValueLabel(QWidget* parent) : QLabel(parent) {
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* o) -> QAccessibleInterface* {
            if (auto* l = qobject_cast<ValueLabel*>(o)) return new ValueAccessible(l);
            return nullptr;
        });
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace common
