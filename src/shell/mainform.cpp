/*
 * Assembles the main window and turns the operator's choices into commands. A command is known by
 * its caption, which is the key to its action, its optional permission and its handler; a
 * triggered action goes through runCommand(), which checks the permission and then calls the
 * handler. Clicks on the navigation picture take another path, through navigateRow(), which looks
 * up the step for a section and row. CurrentSection, the picture and the page shown describe one
 * state and have to change together. Leaving the program goes through exitProgram(), whichever way
 * the operator asks for it.
 */
#include "shell/mainform.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/Clock.h"
#include "common/Command.h"
#include "common/Messages.h"
#include "common/files.h"
#include "data/GlossdeskDM.h"
#include "shell/ExitBackup.h"
#include "shell/IniFile.h"
#include "shell/Operators.h"
#include "common/Permission.h"
#include "common/Places.h"
#include "common/Session.h"
#include "shell/Settings.h"
#include "sms/SmsLogin.h"
#include "sms/fsdx.h"
#include "shell/changemm.h"
#include "shell/czsc.h"
#include "shell/login.h"
#include "shell/navpictures.h"
#include "shell/relogin.h"

TmainForm* mainForm = nullptr;

using shell::NavPicture;

TmainForm::TmainForm(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("禾朗美容院管理系统"));
    resize(1024, 740);

    {
        const shell::IniFile ini(shell::Settings::iniPath());
        sms::loadSmsLogin(ini.sign(), ini.url());
        // The writer opens the ini file anew at each call, because the object above lives only to
        // the end of this block.
        sms::setSignWriter([](const QString& sign) { shell::IniFile(shell::Settings::iniPath()).setSign(sign); });
    }

    pageArea = new QStackedWidget(this);
    pageArea->setFrameShape(QFrame::StyledPanel);
    // Nine empty placeholders fix the indexes 0 to 8, so setPage() can fill them in any order
    // without moving the others.
    for (int i = 0; i < 9; ++i) pageArea->addWidget(new QWidget(pageArea));

    auto* centre = new QWidget(this);
    auto* h = new QHBoxLayout(centre);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    h->addWidget(createLeftPanel());
    h->addWidget(pageArea, 1);
    setCentralWidget(centre);

    // The handlers made here use navigation and pageArea, which both exist by now.
    createCommands();

    statusPanel0 = new QLabel(QStringLiteral(" 欢迎使用禾朗美容院管理系统"), this);
    statusPanel0->setFixedWidth(400);
    statusPanel1 = new QLabel(this);
    statusPanel1->setFixedWidth(160);
    statusPanel2 = new QLabel(this);
    statusPanel2->setMinimumWidth(300);
    statusBar()->addWidget(statusPanel0);
    statusBar()->addWidget(statusPanel1);
    statusBar()->addWidget(statusPanel2, 1);

    // The same section and page that the command "消费开单" selects with enterSection(1, 0).
    CurrentSection = 1;
    navigation->setPicture(NavPicture::S1R1);
    createPages();
    // The reminder page builds today's event reminders, its working set,
    // when it is first shown.
    pageArea->setCurrentIndex(0);
}

QWidget* TmainForm::createLeftPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("leftPanel"));
    // The selector names the panel, so the background is not inherited by the widgets inside it.
    panel->setStyleSheet(QStringLiteral("#leftPanel { background: rgb(253, 236, 242); }"));
    panel->setFixedWidth(shell::kNavigationWidth);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 4);
    v->setSpacing(4);
    navigation = new shell::NavigationArea(panel);
    connect(navigation, &shell::NavigationArea::pressed, this, &TmainForm::navigationClick);
    v->addWidget(navigation);
    // The stretch of 1 gives the decoration all spare height and keeps the slogan at the bottom.
    v->addWidget(new shell::Decoration(panel), 1);
    sloganLabel = new QLabel(QStringLiteral("管理软件  禾朗更专业"), panel);
    sloganLabel->setAlignment(Qt::AlignCenter);
    QFont f = sloganLabel->font();
    f.setBold(true);
    sloganLabel->setFont(f);
    sloganLabel->setStyleSheet(QStringLiteral("color: rgb(176, 48, 96);"));
    v->addWidget(sloganLabel);
    return panel;
}

// The caption must be unique, since a second action with the same one would replace the first in
// commands_. An empty guard is not stored; runCommand() then finds an empty value and asks for no
// permission.
QAction* TmainForm::addCommand(const QString& caption, const QString& guard) {
    auto* a = new QAction(caption, this);
    commands_.insert(caption, a);
    if (!guard.isEmpty()) guards_.insert(caption, guard);
    connect(a, &QAction::triggered, this, [this, caption] { runCommand(caption); });
    return a;
}

// The tool bar comes first, because the menu "日常操作" reuses its actions. Handlers may be set later
// than the actions: a command without one does nothing when triggered.
void TmainForm::createCommands() {
    struct Tool {
        QString caption;
        QString glyph;
        QColor colour;
        QString guard;
    };
    const QList<Tool> tools = {
        {QStringLiteral("消费开单"), QStringLiteral("消"), QColor(214, 70, 110), {}},
        {QStringLiteral("会员管理"), QStringLiteral("会"), QColor(60, 130, 200), {}},
        {QStringLiteral("事件提醒"), QStringLiteral("提"), QColor(230, 140, 40), {}},
        {QStringLiteral("统计报表"), QStringLiteral("统"), QColor(70, 160, 90), {}},
        {QStringLiteral("短信群发"), QStringLiteral("信"), QColor(120, 90, 190), {}},
        {QStringLiteral("系统设置"), QStringLiteral("设"), QColor(100, 110, 130), QStringLiteral("系统设置")},
        {QStringLiteral("更改密码"), QStringLiteral("密"), QColor(180, 120, 60), {}},
        {QStringLiteral("用户信息"), QStringLiteral("户"), QColor(40, 150, 160), {}},
        {QStringLiteral("换班登录"), QStringLiteral("换"), QColor(200, 90, 60), {}},
        {QStringLiteral("退出系统"), QStringLiteral("退"), QColor(160, 40, 40), {}},
    };
    toolBar = addToolBar(QStringLiteral("工具栏"));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->setIconSize(QSize(32, 32));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolBar->toggleViewAction()->setEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);  // the tool bar cannot be hidden
    for (const Tool& t : tools) {
        QAction* a = addCommand(t.caption, t.guard);
        a->setIcon(shell::toolIcon(t.glyph, t.colour));
        toolBar->addAction(a);
    }

    QMenu* daily = menuBar()->addMenu(QStringLiteral("日常操作"));
    // command() finds the actions the tool bar loop has just made, so menu entry and tool button
    // share one action, its guard included.
    for (const char* c : {"消费开单", "会员管理", "事件提醒", "统计报表", "系统设置"})
        daily->addAction(command(QString::fromUtf8(c)));
    // The rows that only the navigation picture reaches, for the keyboard
    // and the readers that do not walk the picture. The settings rows pass
    // the gate of "系统设置", which the picture's settings section lies behind.
    daily->addSeparator();
    QMenu* pages = daily->addMenu(QStringLiteral("页面"));
    const struct {
        const char* caption;
        int section;
        int row;
    } rows[] = {{"会员分级", 2, 2}, {"到期提醒", 3, 2}, {"商品设置", 4, 2},
                {"提醒设置", 4, 3}, {"积分设置", 4, 4}, {"员工设置", 4, 5}};
    for (const auto& r : rows) {
        const QString caption = QString::fromUtf8(r.caption);
        // Section and row are copied because the handler outlives the local table. For "提醒设置" it
        // later calls navigateRow(4, 3), just as a click on row 3 within section 4 does.
        const int section = r.section;
        const int row = r.row;
        pages->addAction(addCommand(caption, section == 4 ? QStringLiteral("系统设置") : QString()));
        setCommandHandler(caption, [this, section, row] { navigateRow(section, row); });
    }
    QMenu* maintenance = menuBar()->addMenu(QStringLiteral("系统维护"));
    // For these five the caption is also the name of the permission.
    for (const char* c : {"操作权限", "数据备份", "数据恢复", "数据压缩", "数据清理"}) {
        const QString caption = QString::fromUtf8(c);
        maintenance->addAction(addCommand(caption, caption));
    }
    menuBar()->addAction(addCommand(QStringLiteral("设置输入法")));
    menuBar()->addAction(addCommand(QStringLiteral("操作手册")));
    QMenu* about = menuBar()->addMenu(QStringLiteral("关于"));
    about->addAction(addCommand(QStringLiteral("关于本系统")));
    // The menu bar shows the command by its caption, without the tool picture.
    QAction* exitEntry = menuBar()->addAction(QStringLiteral("退出系统"));
    // Runs the same command as the tool button, though this entry is a separate action.
    connect(exitEntry, &QAction::triggered, this, [this] { runCommand(QStringLiteral("退出系统")); });

    // The first number is the navigation section, the second the index in pageArea. They need not
    // agree: "会员管理" is section 2 on page 1.
    setCommandHandler(QStringLiteral("消费开单"), [this] { enterSection(1, 0); });
    setCommandHandler(QStringLiteral("会员管理"), [this] { enterSection(2, 1); });
    setCommandHandler(QStringLiteral("事件提醒"), [this] { enterSection(3, 3); });
    setCommandHandler(QStringLiteral("系统设置"), [this] { enterSection(4, 4); });
    setCommandHandler(QStringLiteral("更改密码"), [this] { changePassword(); });
    setCommandHandler(QStringLiteral("换班登录"), [this] { changeShift(); });
    setCommandHandler(QStringLiteral("退出系统"), [this] { exitProgram(); });
    setCommandHandler(QStringLiteral("操作手册"), [this] { openManual(); });
    // fsdxForm is looked up at the click, not now, and nothing happens while it is null.
    setCommandHandler(QStringLiteral("短信群发"), [] {
        if (fsdxForm) fsdxForm->openFromMain();
    });
    setCommandHandler(QStringLiteral("关于本系统"),
                      [] { common::information(QStringLiteral("禾朗美容院管理系统6.2版\n管理软件  禾朗更专业")); });
}

// A second handler for the same caption replaces the first.
void TmainForm::setCommandHandler(const QString& caption, std::function<void()> handler) {
    handlers_.insert(caption, std::move(handler));
}

// Checks no permission, so a caller that needs one must ask for it first. An unknown caption or an
// empty handler is passed over silently.
void TmainForm::callHandler(const QString& caption) {
    const auto it = handlers_.constFind(caption);
    if (it != handlers_.constEnd() && *it) (*it)();
}

// The lambda refers to the caption by reference, so common::runCommand has to call it before
// returning. A refused permission ends the command before its handler is reached.
void TmainForm::runCommand(const QString& caption) {
    common::runCommand([&] {
        const QString guard = guards_.value(caption);
        if (!guard.isEmpty() && !common::CheckPermission(guard)) return;
        callHandler(caption);
    });
}

// Opens a section at its first row. The permission belongs to the caller; for "系统设置" runCommand()
// has already asked.
void TmainForm::enterSection(int section, int page) {
    CurrentSection = section;
    navigation->setPicture(shell::navPicture(section, 1));
    pageArea->setCurrentIndex(page);
}

shell::NavPicture TmainForm::currentPicture() const { return navigation->picture(); }

void TmainForm::navigationClick(int x, int y) { navigateRow(CurrentSection, shell::navigationRow(x, y)); }

// The menu can ask for a row of a section that is not open, so the section is switched first, with
// row 1 marked. For navigateRow(4, 2) from section 1, CurrentSection becomes 4 and then the step
// chooses its own picture and page. A row without a step changes nothing, not even the section.
void TmainForm::navigateRow(int section, int row) {
    const shell::NavStep step = shell::navigationStep(section, row);
    using K = shell::NavStep::Kind;
    if (step.kind != K::Nothing && section != CurrentSection) {
        CurrentSection = section;
        navigation->setPicture(shell::navPicture(section, 1));
    }
    common::runCommand([&] {
        switch (step.kind) {
        case K::Nothing: return;
        case K::Page:
            navigation->setPicture(step.picture);
            pageArea->setCurrentIndex(step.page);
            return;
        case K::MemberTree:
            navigation->setPicture(step.picture);
            pageArea->setCurrentIndex(step.page);
            // Called directly, as this code already runs inside common::runCommand.
            callHandler(QStringLiteral("会员分级列表"));
            return;
        case K::MemberStatistics:
            navigation->setPicture(step.picture);
            // callHandler() does not look at guards_, so the permission is asked here. The page
            // stays as it is; the picture marks the row meanwhile and returns to row 1 even when
            // permission is refused.
            if (common::CheckPermission(QStringLiteral("会员情况统计"))) callHandler(QStringLiteral("会员情况统计"));
            navigation->setPicture(NavPicture::S1R1);
            return;
        case K::ExpiryReminders:
            navigation->setPicture(step.picture);
            // Like the statistics, this row leaves the page alone and is marked only while its
            // handler runs.
            callHandler(QStringLiteral("当天到期提醒"));
            navigation->setPicture(NavPicture::S3R1);
            return;
        }
    });
}

// TLoginForm::login() calls this before showing the window, with a shop name it has already read.
void TmainForm::showLoggedIn(const QString& shop) {
    showShop(shop);
    showOperator();
}

void TmainForm::showShop(const QString& shop) {
    setWindowTitle(shell::mainCaption(shop));
    statusPanel2->setText(shell::shopPanelText(shop));
}

void TmainForm::showOperator() { statusPanel1->setText(shell::operatorPanelText(common::currentOperator())); }

void TmainForm::changePassword() { changemmForm->changePassword(common::currentOperator()); }

void TmainForm::changeShift() {
    // Only the operator's panel is refreshed, and only after a completed change; the shop stays
    // the same.
    if (reloginForm->changeShift()) showOperator();
}

void TmainForm::openManual() {
    const QString path = common::places::installedFile(QStringLiteral("readme.htm"));
    if (!QFileInfo::exists(path)) {
        common::error(QStringLiteral("操作手册不存在！"));
        return;
    }
    // True means the desktop took the document; otherwise the text browser below shows it.
    if (common::files().openDocument(path)) return;
    // No program of the desktop opens it: the program shows it itself.
    if (!manual_) manual_ = new TczscForm(this);
    // The window is made at the first need and kept as a child of this one, so later calls reuse
    // it.
    manual_->showManual(path);
}

// Takes ownership of the page and deletes the one it replaces. For index 3 the new page goes in at
// 3 and pushes the old one to 4; removing the old one moves the later pages back to their numbers.
// removeWidget() does not delete, hence the last line.
void TmainForm::setPage(int index, QWidget* page) {
    QWidget* old = pageArea->widget(index);
    pageArea->insertWidget(index, page);
    pageArea->removeWidget(old);
    delete old;
}

// Returns true when the program is ending and false when the operator declines. Once exiting_ is
// set, further calls neither ask nor back up again.
bool TmainForm::exitProgram() {
    if (exiting_) return true;
    if (!common::confirm(QStringLiteral("您确定退出本系统吗？"))) return false;
    // The file the connection has open is the one to keep.
    QString database = dm().mainADOC.path();
    // With no path from the connection, the configured one is used.
    if (database.isEmpty()) database = shell::Settings::databasePath();
    // The operator must not believe a backup exists when none was made; the
    // program ends either way.
    // A server desk has no file of its own: the server's administrator backs
    // the shop's database up.
    if (dm().mainADOC.isServer()) {
        dm().mainADOC.close();
    } else {
        // The result is the reason for a failure, empty on success. It is shown, but does not stop
        // the exit.
        const QString failure = shell::ExitBackup(dm().mainADOC, database, shell::Settings::backupDir(),
                                                  shell::Settings::databasePassword(), common::clock().today());
        if (!failure.isEmpty()) common::error(shell::backupFailedText(failure));
    }
    // Set before the windows close, so that a close event arriving from here on is accepted
    // without a second question.
    exiting_ = true;
    hide();
    if (LoginForm) LoginForm->close();  // the principal window: ends the program
    return true;
}

// Closing by the window frame asks the same question as "退出系统"; ignoring the event keeps the
// window open when the operator says no.
void TmainForm::closeEvent(QCloseEvent* e) {
    if (exiting_ || exitProgram())
        e->accept();
    else
        e->ignore();
}
