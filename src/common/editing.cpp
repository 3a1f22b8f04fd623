/*
 * Makes Enter act as Tab in a dialog's input widgets, limits what number boxes accept while
 * typing, and builds button rows. The fields share one filter object owned by the dialog, which
 * sends the widget a Tab press so that its usual focus handling moves on.
 */
#include "common/editing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace common {

namespace {
class EnterToTab : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        // The Tab passes through this same filter again, which lets it by because it is not Enter.
        QCoreApplication::sendEvent(o, &tab);
        return true;
    }
};
}  // namespace

void enterMovesFocus(QWidget* dialog) {
    auto* filter = new EnterToTab(dialog);
    for (QWidget* w : dialog->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w) ||
            qobject_cast<QRadioButton*>(w))
            w->installEventFilter(filter);
}

void digitsOnly(QLineEdit* edit) {
    // Nine digits at most: 999999999 still fits a 32-bit int.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edit));
}

void decimalOnly(QLineEdit* edit) {
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\d.]{0,12}")), edit));
}

void moneyOnly(QLineEdit* edit) {
    // 12, 12. and .5 are accepted; the third decimal of 12.345 is not.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}(\\.\\d{0,2})?")), edit));
}

QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : buttons) row->addWidget(b);
    return row;
}

}  // namespace common
