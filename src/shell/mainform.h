#pragma once
#include <QMainWindow>

class QLabel;
class QStackedWidget;

// The main window: nine pages in one page area without tabs.
class TmainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TmainForm(QWidget* parent = nullptr);

    QStackedWidget* pageArea = nullptr;
    QLabel* statusPanel0 = nullptr;
    QLabel* statusPanel1 = nullptr;  // " 操作人员：" + operator
    QLabel* statusPanel2 = nullptr;  // " 本软件使用单位：" + shop name

    // Exit sequence: ask, back up, end the program. Returns false when the
    // operator cancelled.
    bool exitProgram();
    // Puts a subsystem's page at its index of the page area.
    void setPage(int index, QWidget* page);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void createPages();  // mainpages.cpp: each subsystem's page widget
    bool exiting_ = false;
};

extern TmainForm* mainForm;
