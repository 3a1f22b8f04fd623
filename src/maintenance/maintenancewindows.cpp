/*
 * Builds the widgets that the maintenance dialogs share, so that they look alike. The functions
 * keep no state: each widget belongs to the parent passed in, and the returned pointers are for
 * the caller's use. layOutPathDialog fills a whole dialog and connects just the cancel button,
 * leaving the other two to the caller.
 */
#include "maintenance/maintenancewindows.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace maintenance {

QLabel* redTitle(const QString& text, QWidget* parent) {
    auto* title = new QLabel(text, parent);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: red; font-size: 26px; font-weight: bold;"));
    return title;
}

QTextEdit* redNote(const QStringList& lines, QWidget* parent) {
    auto* note = new QTextEdit(parent);
    note->setReadOnly(true);
    note->setPlainText(lines.join(QLatin1Char('\n')));
    note->setStyleSheet(QStringLiteral("color: red; background: rgb(255, 255, 225);"));
    note->setAccessibleName(QStringLiteral("说明"));
    // The lines break where the note says: the box is as wide as the longest
    // line, so no part of it stays empty and no line wraps again.
    note->setLineWrapMode(QTextEdit::NoWrap);
    // The style sheet above sets colours but no font, so measuring with the widget's own font fits
    // the text shown.
    const QFontMetrics metrics(note->font());
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    // Margin and frame count on both sides, plus 4 pixels to spare: a widest line of 300 with
    // margin 4 and frame 1 gives 300 + 8 + 2 + 4 = 314. An empty list leaves the borders alone.
    note->setMinimumWidth(widest + 2 * static_cast<int>(note->document()->documentMargin()) + 2 * note->frameWidth() + 4);
    note->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return note;
}

PathDialog layOutPathDialog(QDialog* dialog, const QString& title, const QString& fieldCaption, const QString& chooseCaption,
                            const QString& okCaption) {
    dialog->setWindowTitle(title);
    // The values follow the member order of PathDialog. The three buttons have the same type, so a
    // swap would compile and go unnoticed.
    PathDialog p{new QLineEdit(dialog), new QPushButton(chooseCaption, dialog), new QPushButton(okCaption, dialog),
                 new QPushButton(QStringLiteral("取消"), dialog)};
    auto* label = new QLabel(fieldCaption, dialog);
    label->setBuddy(p.edit);
    p.edit->setAccessibleName(fieldCaption);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(p.edit, 1);
    row->addWidget(p.choose);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(p.ok);
    buttons->addWidget(p.cancel);
    // Passing the dialog installs the layout on it, so the dialog must not have one yet.
    auto* v = new QVBoxLayout(dialog);
    v->addWidget(redTitle(title, dialog));
    v->addLayout(row);
    v->addLayout(buttons);
    dialog->setMinimumWidth(460);
    QObject::connect(p.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return p;
}

}  // namespace maintenance
