// Main window 禾朗美容院管理系统: the pages, tool bar, menus and navigation picture.
#pragma once
#include <QHash>
#include <QMainWindow>
#include <functional>

#include "shell/Navigation.h"

class QAction;
class QLabel;
class QStackedWidget;
class QToolBar;
class ReminderPage;
class ReminderSettingsGroup;
class TczscForm;

namespace shell {
class NavigationArea;
}

// The main window: nine pages in one page area without tabs, reached through
// the tool bar, the menu bar and the navigation picture on the left.
class TmainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TmainForm(QWidget* parent = nullptr);

    QStackedWidget* pageArea = nullptr;
    QToolBar* toolBar = nullptr;
    shell::NavigationArea* navigation = nullptr;
    QLabel* sloganLabel = nullptr;
    QLabel* statusPanel0 = nullptr;
    QLabel* statusPanel1 = nullptr;                     // " 操作人员：" + operator
    QLabel* statusPanel2 = nullptr;                     // " 本软件使用单位：" + shop name
    ReminderPage* reminderPage = nullptr;               // page 3
    ReminderSettingsGroup* reminderSettings = nullptr;  // on page 6

    // The section the navigation picture serves: 1 checkout, 2 members,
    // 3 reminders, 4 settings.
    int CurrentSection = 1;

    // The command of a menu or tool bar caption ("系统设置", "数据备份", ...).
    QAction* command(const QString& caption) const { return commands_.value(caption); }
    // What a command does once its permission check has passed. Subsystems
    // connect the commands whose screens they own here; besides the
    // captions of the menus and the tool bar, the navigation picture asks for
    // "会员情况统计" (member statistics, after its gate), "会员分级列表"
    // (rebuild the member tree) and "当天到期提醒" (today's expiry list).
    void setCommandHandler(const QString& caption, std::function<void()> handler);
    // Runs a command as its menu entry does: gate first, then its handler.
    void runCommand(const QString& caption);

    // A press on the navigation picture at picture pixel (x, y).
    void navigationClick(int x, int y);
    // Row `row` of section `section`, as a press on it (the menu "页面").
    void navigateRow(int section, int row);
    shell::NavPicture currentPicture() const;

    // After a login: caption and both status panels from the shop row.
    void showLoggedIn(const QString& shop);
    // Caption and status panel 2 from the shop name.
    void showShop(const QString& shop);
    // Status panel 1 from CurrentOperator.
    void showOperator();

    // Exit sequence: ask, back up, end the program. Returns false when the
    // operator cancelled.
    bool exitProgram();
    // After the connection was opened again (restore, compaction): every
    // page reads its data as when the window was created.
    void reloadData();
    // The manual shown inside the program; null until it was needed.
    TczscForm* manualWindow() const { return manual_; }
    // Puts a subsystem's page at its index of the page area.
    void setPage(int index, QWidget* page);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void createPages();  // mainpages.cpp: each subsystem's page widget
    QWidget* createLeftPanel();
    void createCommands();
    QAction* addCommand(const QString& caption, const QString& guard = {});
    void enterSection(int section, int page);
    void callHandler(const QString& caption);
    void openManual();
    void changePassword();
    void changeShift();

    QHash<QString, QAction*> commands_;
    QHash<QString, QString> guards_;
    QHash<QString, std::function<void()>> handlers_;
    bool exiting_ = false;
    TczscForm* manual_ = nullptr;
};

extern TmainForm* mainForm;
