/*
 * Gives editing dialogs their keyboard flow and one way to report refused input. Two event
 * filters, each owned by the object it watches, move the focus on Enter and refill blank boxes.
 * Number boxes are read through amountOf, which shows the parser's refusal itself, while a rule
 * broken during a save comes back as a Check and reaches the screen through showRefusal.
 */
#include "common/editdialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include "common/Command.h"
#include "common/Messages.h"

namespace common {

namespace {

// Installed on the dialog: fields ignore Enter, so it reaches the dialog,
// which moves the focus on instead of pressing the default button. A focused
// button still answers Enter as usual.
class EnterToNext : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
        // The keypad's Enter carries KeypadModifier, so that one counts as plain Enter; with Shift
        // or Ctrl held the key goes on to the dialog.
        if (k->modifiers() & ~Qt::KeypadModifier) return false;
        auto* dialog = static_cast<QWidget*>(watched);
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != dialog || qobject_cast<QAbstractButton*>(focus)) return false;
        for (QWidget* w = focus->nextInFocusChain(); w && w != focus; w = w->nextInFocusChain()) {
            // Skip what cannot take the focus (labels, disabled or hidden boxes).
            if (w->window() == dialog && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(dialog) && w->isEnabled()) {
                w->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
        // With no other field to go to, the key is still swallowed, or the dialog would press its
        // default button.
        return true;
    }
};

class EmptyDefault : public QObject {
public:
    EmptyDefault(QLineEdit* box, const QString& text) : QObject(box), box_(box), text_(text) {}
    bool eventFilter(QObject*, QEvent* e) override {
        // A box of spaces counts as empty. The result is false so that the box still handles the
        // focus change itself.
        if (e->type() == QEvent::FocusOut && box_->text().trimmed().isEmpty()) box_->setText(text_);
        return false;
    }

private:
    QLineEdit* box_;
    QString text_;
};

}  // namespace

void enterMovesFocus(QWidget* dialog) { dialog->installEventFilter(new EnterToNext(dialog)); }

void numericBox(QLineEdit* box, int decimals, const QString& emptyText) {
    box->setInputMethodHints(decimals == 0 ? Qt::ImhDigitsOnly : Qt::ImhFormattedNumbersOnly);
    box->installEventFilter(new EmptyDefault(box, emptyText));
}

std::optional<double> amountOf(QLineEdit* box, const QString& field, const data::NumberBox& rule) {
    const data::Typed t = data::parseNumber(box->text(), field, rule);
    // An accepted 0 is a filled optional, so callers test the optional and not the number.
    if (t) return t.value();
    error(t.refusal());
    box->setFocus();
    return std::nullopt;
}

std::optional<double> quantityOf(QLineEdit* box, const QString& field, const data::NumberBox& rule) {
    return amountOf(box, field, rule);
}

void showRefusal(const Refusal& r, const FieldControls& controls) {
    show(r);
    // With two controls, field 2 or -1 moves no focus, and neither does a null entry.
    if (r.field >= 0 && r.field < controls.size() && controls.at(r.field)) controls.at(r.field)->setFocus();
}

bool refused(const Check& check, const FieldControls& controls) {
    if (!check) return false;
    showRefusal(*check, controls);
    return true;
}

void acceptUnlessRefused(QDialog& dialog, const std::function<Check()>& save, const FieldControls& controls) {
    Check refusal;
    // The refusal is filled inside the command but shown only after it has returned; when
    // runCommand reports failure it is not looked at and the dialog stays open.
    if (!runCommand([&] { refusal = save(); })) return;
    if (refused(refusal, controls)) return;
    dialog.accept();
}

}  // namespace common
