// Reminder page of the main window: the event reminder rules and their commands.
#pragma once
#include <QWidget>

class QLineEdit;
class QPushButton;
namespace common {
class Grid;
}

// Page 3 of the main window: the event reminder rules, those due today or
// all of them, with the rule editor and the filter dialog.
class ReminderPage : public QWidget {
    Q_OBJECT
public:
    explicit ReminderPage(QWidget* parent = nullptr);

    enum class Mode { DueToday, All };
    Mode mode() const { return mode_; }

    // "查询": the rules due today, narrowed by the search box.
    void showDueToday();
    // "全部"
    void showAll();
    void addRule();
    void modifyRule();
    void deleteRule();
    void filterRules();
    // Rebuilds the list in the current mode (after the editor saves).
    void rebuild();
    // The rules changed underneath (a restored file): rebuilt now when the
    // page is in view, else when it is next shown.
    void refreshWhenShown();

    QLineEdit* searchEdit = nullptr;
    QPushButton* queryButton = nullptr;
    QPushButton* allButton = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* modifyButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* filterButton = nullptr;
    common::Grid* grid = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void reopenList();
    Mode mode_ = Mode::DueToday;
    // Today's rules are worked out when the page is first shown, not at
    // start: a shop keeps tens of thousands of them and the login window
    // needs none.
    bool stale_ = true;
};
