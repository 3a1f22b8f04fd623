#include "shell/mainform.h"

#include <QCloseEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QStatusBar>

#include "common/Clock.h"
#include "common/Messages.h"
#include "data/GlossdeskDM.h"
#include "shell/ExitBackup.h"
#include "shell/Settings.h"
#include "shell/login.h"

TmainForm* mainForm = nullptr;

TmainForm::TmainForm(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("禾朗美容院管理系统"));
    pageArea = new QStackedWidget(this);
    for (int i = 0; i < 9; ++i) pageArea->addWidget(new QWidget(pageArea));
    setCentralWidget(pageArea);
    createPages();

    statusPanel0 = new QLabel(QStringLiteral(" 欢迎使用禾朗美容院管理系统"), this);
    statusPanel0->setFixedWidth(400);
    statusPanel1 = new QLabel(this);
    statusPanel1->setFixedWidth(160);
    statusPanel2 = new QLabel(this);
    statusPanel2->setMinimumWidth(300);
    statusBar()->addWidget(statusPanel0);
    statusBar()->addWidget(statusPanel1);
    statusBar()->addWidget(statusPanel2, 1);
}

void TmainForm::setPage(int index, QWidget* page) {
    QWidget* old = pageArea->widget(index);
    pageArea->insertWidget(index, page);
    pageArea->removeWidget(old);
    delete old;
}

bool TmainForm::exitProgram() {
    if (!common::confirm(QStringLiteral("您确定退出本系统吗？"))) return false;
    shell::ExitBackup(dm().mainADOC, shell::Settings::databasePath(), shell::Settings::backupDir(),
                      common::clock().today());
    exiting_ = true;
    hide();
    if (LoginForm) LoginForm->close();  // the principal window: ends the program
    return true;
}

void TmainForm::closeEvent(QCloseEvent* e) {
    if (exiting_ || exitProgram())
        e->accept();
    else
        e->ignore();
}
