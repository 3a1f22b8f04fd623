#include "shell/mainform.h"

#include <QGroupBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/Clock.h"
#include "data/GlossdeskDM.h"
#include "goods/goodspage.h"
#include "maintenance/clearinggroup.h"
#include "members/levelspage.h"
#include "members/memberlist.h"
#include "members/memberpage.h"
#include "members/membertree.h"
#include "points/dhsp.h"
#include "points/pointspage.h"
#include "reminders/reminderpage.h"
#include "reminders/remindersettings.h"
#include "staff/employeepage.h"

// Pages of the page area, by index:
// 0 member page, 1 member list, 2 member tree, 3 event reminders,
// 4 levels and discount methods, 5 goods, 6 reminder settings and data
// clearing, 7 points settings, 8 employees.
void TmainForm::createPages() {
    memberPage = new MemberPage(pageArea);
    setPage(0, memberPage);
    pageArea->setCurrentIndex(0);
    memberListPage = new MemberListPage;
    setPage(1, memberListPage);
    memberListPage->load();
    setPage(2, new MemberTreePage);
    setCommandHandler(QStringLiteral("会员分级列表"), [] { memberTreePage->rebuild(); });
    // The member list's "短信群发" is the tool bar's command.
    memberListPage->enableSms(true);
    connect(memberListPage, &MemberListPage::smsRequested, this, [this] { runCommand(QStringLiteral("短信群发")); });
    reminderPage = new ReminderPage;
    setPage(3, reminderPage);
    levelsPage = new LevelsPage;
    setPage(4, levelsPage);
    levelsPage->load();
    goodsPage = new GoodsPage;
    setPage(5, goodsPage);
    goodsPage->holdExchangePanel(new ExchangeGoodsPanel);
    pointsPage = new PointsPage;
    setPage(7, pointsPage);
    pointsPage->load();
    // Page 6 stacks the settings groups: reminders first, data clearing below.
    auto* settings = new QWidget;
    auto* settingsColumn = new QVBoxLayout(settings);
    reminderSettings = new ReminderSettingsGroup(settings);
    settingsColumn->addWidget(reminderSettings);
    auto* clearing = new DataClearingGroup(settings);
    settingsColumn->addWidget(clearing);
    connect(clearing, &DataClearingGroup::pointsReset, this, [] { memberListPage->load(); });
    settingsColumn->addStretch();
    setPage(6, settings);
    reminderSettings->load();
    employeePage = new EmployeePage;
    setPage(8, employeePage);
}

void TmainForm::reloadData() {
    // The connection was opened anew: every page reads its lists again, the
    // member page shows no member.
    memberPage->clearPage();
    memberListPage->load();
    levelsPage->load();
    pointsPage->load();
    reminderSettings->load();
    dm().ADODS_splb.reopen();
    dm().ADODS_spxx.reopen();
    dm().ADODS_ygxx.reopen();
    reminderPage->refreshWhenShown();
}
