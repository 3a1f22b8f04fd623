/*
 * A line edit whose date can be typed or picked: the trailing arrow and Alt+Down lead to popUp(),
 * whose calendar writes the chosen day back through setDate(). Typed text is parsed here only to
 * preselect a day.
 */
#include "common/datebox.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QStyle>
#include <QToolButton>

#include "data/DateText.h"

namespace common {

DateBox::DateBox(const QString& accessibleName, QWidget* parent) : QLineEdit(parent) {
    setAccessibleName(accessibleName);
    setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    setMaximumWidth(120);
    QAction* calendar = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    calendar->setToolTip(QStringLiteral("选择日期"));
    connect(calendar, &QAction::triggered, this, &DateBox::popUp);
    // The pop-up button is reached by Alt+Down from the box; it still carries a name.
    for (QToolButton* b : findChildren<QToolButton*>()) b->setAccessibleName(QStringLiteral("选择日期"));
}

// An invalid QDate formats as an empty string, so passing one clears the box.
void DateBox::setDate(const QDate& d) { setText(d.toString(QStringLiteral("yyyy-MM-dd"))); }

void DateBox::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier)) {
        popUp();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void DateBox::popUp() {
    auto* cal = new QCalendarWidget(this);
    cal->setWindowFlags(Qt::Popup);
    // Each opening builds a new calendar, so closing must delete it or they would pile up as
    // children of the box.
    cal->setAttribute(Qt::WA_DeleteOnClose);
    cal->setAccessibleName(accessibleName());
    if (const auto d = data::DateText::parseDate(text())) cal->setSelectedDate(*d);
    // Enter on a day emits activated, while a single mouse click emits clicked, hence the two
    // connections.
    connect(cal, &QCalendarWidget::activated, this, [this, cal](const QDate& d) {
        setDate(d);
        cal->close();
        setFocus();
    });
    connect(cal, &QCalendarWidget::clicked, this, [this, cal](const QDate& d) {
        setDate(d);
        cal->close();
    });
    cal->move(mapToGlobal(QPoint(0, height())));
    cal->show();
    cal->setFocus();
}

}  // namespace common
