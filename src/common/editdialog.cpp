#include "common/editdialog.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QWidget>

#include "common/Command.h"
#include "common/Messages.h"

namespace common {

namespace {

class EnterToNext : public QObject {
public:
    explicit EnterToNext(QWidget* dialog) : QObject(dialog), dialog_(dialog) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                auto* w = qobject_cast<QWidget*>(watched);
                QWidget* next = w ? w->nextInFocusChain() : nullptr;
                // Skip what cannot take the focus (labels, disabled boxes).
                while (next && next != w &&
                       (!next->isEnabled() || !next->isVisibleTo(dialog_) || !(next->focusPolicy() & Qt::TabFocus)))
                    next = next->nextInFocusChain();
                if (next) next->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
        return false;
    }

private:
    QWidget* dialog_;
};

class EmptyDefault : public QObject {
public:
    EmptyDefault(QLineEdit* box, const QString& text) : QObject(box), box_(box), text_(text) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusOut && box_->text().trimmed().isEmpty()) box_->setText(text_);
        return false;
    }

private:
    QLineEdit* box_;
    QString text_;
};

}  // namespace

void enterMovesFocus(QWidget* dialog) {
    auto* filter = new EnterToNext(dialog);
    const auto children = dialog->findChildren<QWidget*>();
    for (QWidget* w : children)
        if (w->focusPolicy() != Qt::NoFocus) w->installEventFilter(filter);
}

void numericBox(QLineEdit* box, int decimals, const QString& emptyText) {
    const QString pattern = decimals < 0   ? QStringLiteral("[0-9]*(\\.[0-9]*)?")
                            : decimals > 0 ? QStringLiteral("[0-9]*(\\.[0-9]{0,%1})?").arg(decimals)
                                           : QStringLiteral("[0-9]*");
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
    box->installEventFilter(new EmptyDefault(box, emptyText));
}

void acceptUnlessRefused(QDialog& dialog, const std::function<std::optional<FieldRefusal>()>& save) {
    std::optional<FieldRefusal> refusal;
    if (!runCommand([&] { refusal = save(); })) return;
    if (refusal) {
        error(refusal->message);
        refusal->field->setFocus();
        return;
    }
    dialog.accept();
}

}  // namespace common
