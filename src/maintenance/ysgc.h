// Progress window shown while a compaction or a cleanup runs.
#pragma once
#include <QWidget>

class QLabel;

// The borderless progress window shown while a compaction or a cleanup runs:
// one green panel with its text.
class TysgcForm : public QWidget {
    Q_OBJECT
public:
    TysgcForm(const QString& caption, const QString& text, QWidget* parent = nullptr);
    // Shows without blocking and lets it paint.
    void showNow();
    QLabel* panel = nullptr;
};
