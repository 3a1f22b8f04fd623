// Shared screen piece: function keys that press a window's buttons.
#pragma once
#include <QList>
#include <QObject>
#include <QString>

class QAbstractButton;
class QKeyEvent;

namespace common {

// The function keys of a window: a key clicks its button (or selects its
// option) while that is enabled and shown. The key is drawn in a corner of
// the button, so the caption stays the window's own text, and its tooltip
// and description name it for readers. The window passes its key presses
// to press(): keys that no field takes rise to the window, so this works
// from every field and grid of it.
class FunctionKeys : public QObject {
    Q_OBJECT
public:
    explicit FunctionKeys(QObject* parent = nullptr) : QObject(parent) {}
    void add(int key, QAbstractButton* button);
    // True when the key belongs to an enabled, shown button and was used.
    bool press(const QKeyEvent* e) const;
    // "F2" for Qt::Key_F2.
    static QString keyName(int key);

private:
    struct Entry {
        int key;
        QAbstractButton* button;
    };
    QList<Entry> keys_;
};

}  // namespace common
