// 添加提醒内容 window: the editor of one event reminder rule.
#pragma once
#include <QDialog>
#include <array>
#include <functional>

#include "reminders/EventRules.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
namespace common {
class Grid;
}

// The rule editor ("添加提醒内容"): one [事件提醒] rule of a member, its
// method with the controls of that method, status, content and result.
class TtxnrForm : public QDialog {
    Q_OBJECT
public:
    explicit TtxnrForm(QWidget* parent = nullptr);

    // The caller's refresh runs after a save.
    // Adding from the reminder content page: a member is searched for.
    void prepareAdd(std::function<void()> refresh);
    // Adding for the member of the member page: the member is fixed.
    void prepareAddFor(const QString& card, const QString& name, std::function<void()> refresh);
    // Modifying the rule with that key.
    void prepareModify(qint64 key, const reminders::EventRule& rule, std::function<void()> refresh);

    // "确定"
    void save();

    QLineEdit* searchEdit = nullptr;
    QPushButton* searchButton = nullptr;
    QLabel* cardLabel = nullptr;
    QLabel* nameLabel = nullptr;
    QComboBox* statusList = nullptr;
    QLineEdit* contentEdit = nullptr;
    QLineEdit* resultEdit = nullptr;
    QComboBox* methodList = nullptr;
    QGroupBox* methodGroup = nullptr;
    QStackedWidget* methodPages = nullptr;
    QLineEdit* onceDateEdit = nullptr;
    std::array<QCheckBox*, 7> weekdayBoxes{};
    QComboBox* monthDayList = nullptr;
    QComboBox* yearMonthList = nullptr;
    QComboBox* yearDayList = nullptr;
    QLineEdit* birthdayEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    // The member search panel.
    QFrame* searchPanel = nullptr;
    common::Grid* memberGrid = nullptr;
    QPushButton* pickButton = nullptr;
    QPushButton* closeSearchButton = nullptr;

protected:
    void done(int r) override;

private:
    void buildRuleFields();
    void buildMethodGroup();
    QWidget* buildOncePage();
    QWidget* buildWeeklyPage();
    QWidget* buildMonthlyPage();
    QWidget* buildYearlyPage();
    QWidget* buildBirthdayPage();
    void buildSearchPanel();
    void layOut();
    void connectCommands();
    void reset();
    void showMethod(int index);
    void methodChosen(int index);
    void searchMembers();
    void pickMember();
    void setMember(const QString& card, const QString& name);
    qint64 key_ = -1;
    reminders::Timing birthdayTiming_;  // a birthday rule keeps its own
    std::function<void()> refresh_;
};

extern TtxnrForm* txnrForm;
