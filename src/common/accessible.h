// Names for assistive technology: fields, drop-downs and grids announced by
// their captions.
#pragma once
#include <QString>

#include <QLabel>
#include <QList>

class QAction;
class QWidget;

namespace common {

// The caption as a reader says it: without the colon, the mnemonic mark and
// the padding blanks of aligned captions ("备    注：" -> "备注").
QString spokenCaption(const QString& caption);

// Gives every field under `root` that has a caption label (its buddy) and no
// name of its own the caption as its name. Qt names a drop-down by its
// current value otherwise.
void nameFieldsByCaptions(QWidget* root);

// A right-click menu of commands that the keyboard opens too (the menu key
// and Shift+F10, at the current item of a grid): a real menu, so readers
// announce it and its entries.
void commandMenu(QWidget* w, const QList<QAction*>& commands);

// For a widget whose right-click menu is its own (customContextMenuRequested):
// Shift+F10 asks for it too, at the current item of a grid.
void menuKeyOpensContextMenu(QWidget* w);

// A label that shows a value beside its caption: readers hear the value,
// or nothing while it is empty.
class ValueLabel : public QLabel {
    Q_OBJECT
public:
    explicit ValueLabel(QWidget* parent = nullptr);
};

}  // namespace common
