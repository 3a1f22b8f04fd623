// 统计报表 window: the statistics hub, one button per statistics screen.
#pragma once
#include <QDialog>
#include <QHash>
#include <QPushButton>
#include <functional>

// The statistics hub "统计报表": one button per statistics screen, each
// behind the permission of its function name.
class TtjbbForm : public QDialog {
    Q_OBJECT
public:
    explicit TtjbbForm(QWidget* parent = nullptr);
    QPushButton* button(const QString& name) const { return buttons_.value(name); }
    // Gate, then the screen: prepared for today and shown modally.
    void openStatistic(const QString& name);

    // The eight function names, in the order of the buttons.
    static const QStringList& names();

private:
    QHash<QString, QPushButton*> buttons_;
};

inline TtjbbForm* tjbbForm = nullptr;

namespace reports {
// Opens a statistics screen by its function name after the gate (the hub's
// buttons and the main window's navigation row use it).
void openStatistic(const QString& name);
// The screen alone, for a caller that has passed the gate already.
void showStatistic(const QString& name);
}  // namespace reports
