/*
 * Gives dialogs their keyboard behaviour, number boxes and plain layout. The keyboard part rests
 * on two Qt event filters: one object per dialog turns Enter into a move to the next box, and one
 * object per onLeave call runs an action when its edit loses focus. Parent ownership frees both
 * kinds of filter.
 */
#include "sales/formkeys.h"

#include <QAbstractButton>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "common/NumberText.h"

namespace sales {

namespace {

class EnterMoves : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && qobject_cast<QLineEdit*>(o)) {
                auto* w = static_cast<QWidget*>(o);
                QWidget* n = w->nextInFocusChain();
                // The focus chain is a ring, so the walk ends back at w when no other widget
                // qualifies. StrongFocus contains the TabFocus bit and passes; ClickFocus does
                // not.
                while (n != w && !((n->focusPolicy() & Qt::TabFocus) && n->isEnabled() && n->isVisibleTo(w->window())))
                    n = n->nextInFocusChain();
                n->setFocus(Qt::TabFocusReason);
                // Swallows the key, so the edit emits no returnPressed and the dialog presses no
                // button.
                return true;
            }
        }
        return false;
    }
};

class Leave : public QObject {
public:
    Leave(QLineEdit* e, std::function<void()> action) : QObject(e), action_(std::move(action)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        // The action runs before the edit handles the event itself; returning false lets that
        // handling go on.
        if (e->type() == QEvent::FocusOut) action_();
        return false;
    }

private:
    std::function<void()> action_;
};

}  // namespace

void enterMovesToNext(QDialog* dialog) {
    auto* filter = new EnterMoves(dialog);
    // Reaches just the edits and buttons that exist now, so call it once the dialog is built.
    for (QLineEdit* e : dialog->findChildren<QLineEdit*>()) e->installEventFilter(filter);
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

void layOutDialog(QDialog* dialog, QLayout* fields, std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : buttons) row->addWidget(b);
    auto* v = new QVBoxLayout(dialog);
    v->addLayout(fields);
    v->addLayout(row);
}

QLineEdit* moneyEdit(QWidget* parent, bool readOnly) {
    auto* e = new QLineEdit(parent);
    // Takes "", "12.", ".5" and "12.34" but refuses a third decimal. It restrains typing, not
    // setText.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d*\\.?\\d{0,2}$")), e));
    e->setReadOnly(readOnly);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QLineEdit* numberEdit(QWidget* parent, bool allowMinus) {
    auto* e = new QLineEdit(parent);
    // A lone "-" or "." also fits, so read the box through numberOf, whose result is optional.
    const QString re = allowMinus ? QStringLiteral("^-?\\d*\\.?\\d*$") : QStringLiteral("^\\d*\\.?\\d*$");
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(re), e));
    return e;
}

std::optional<double> numberOf(const QLineEdit* edit) { return common::parseNumber(edit->text()); }

// The edit owns the filter. A second call adds another action and does not replace the first.
void onLeave(QLineEdit* edit, std::function<void()> action) { edit->installEventFilter(new Leave(edit, std::move(action))); }

void defaultWhenLeftEmpty(QLineEdit* edit, const QString& value) {
    onLeave(edit, [edit, value] {
        if (edit->text().trimmed().isEmpty()) edit->setText(value);
    });
}

}  // namespace sales
