#include "common/functionkeys.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QRadioButton>

namespace common {

namespace {

// Draws the key after the button has drawn itself, at its right edge.
class KeyBadge : public QObject {
public:
    KeyBadge(QAbstractButton* b, const QString& key) : QObject(b), button_(b), key_(key) {
        QFont f = b->font();
        f.setPointSizeF(f.pointSizeF() * 0.8);
        font_ = f;
        const int room = QFontMetrics(font_).horizontalAdvance(key_) + 8;
        b->setMinimumWidth(b->sizeHint().width() + room);
        b->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != button_ || e->type() != QEvent::Paint) return false;
        // The button paints first; the filter is not asked again for this call.
        static_cast<QObject*>(button_)->event(e);
        QPainter p(button_);
        p.setFont(font_);
        p.setPen(button_->isEnabled() ? QColor(30, 90, 170)
                                      : button_->palette().color(QPalette::Disabled, QPalette::ButtonText));
        const QRect r = button_->rect().adjusted(0, 1, -4, -1);
        const Qt::Alignment where = qobject_cast<QRadioButton*>(button_) ? Qt::AlignVCenter : Qt::AlignTop;
        p.drawText(r, Qt::AlignRight | where, key_);
        return true;
    }

private:
    QAbstractButton* button_;
    QString key_;
    QFont font_;
};

}  // namespace

QString FunctionKeys::keyName(int key) { return QKeySequence(key).toString(QKeySequence::NativeText); }

void FunctionKeys::add(int key, QAbstractButton* button) {
    keys_.append({key, button});
    const QString name = keyName(key);
    new KeyBadge(button, name);
    button->setToolTip(QStringLiteral("快捷键：") + name);
    button->setAccessibleDescription(QStringLiteral("快捷键 ") + name);
}

bool FunctionKeys::press(const QKeyEvent* e) const {
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    for (const Entry& k : keys_) {
        if (k.key != e->key()) continue;
        QAbstractButton* b = k.button;
        if (!b->isEnabled() || b->isHidden()) return false;
        // An option is selected where the focus is, so a scanner can go on
        // filling the field it was in.
        if (qobject_cast<QRadioButton*>(b))
            b->setChecked(true);
        else
            b->click();
        return true;
    }
    return false;
}

}  // namespace common
