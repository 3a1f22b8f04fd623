/*
 * Checks the windows as a screen reader or a keyboard user meets them, through Qt's accessibility
 * interfaces and simulated keys. The StartUpTest fixture builds the program's forms in startUp,
 * which has to run before a test touches any of them. Modal windows block their caller, so their
 * checks are registered with dialogs.on beforehand and run while the window is open. One test
 * sweeps every widget for missing names; the others follow single paths through the navigation
 * picture, menus, photo area and payment boxes.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QMenu>
#include <QTabBar>
#include <QToolBar>
#include <QWidget>

#include "common/accessible.h"
#include "common/grid.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "maintenance/ysgc.h"
#include "members/hyxx.h"
#include "members/memberlist.h"
#include "members/memberpage.h"
#include "reports/mypreview.h"
#include "reports/preview.h"
#include "sales/lhjz.h"
#include "sales/zjhyxf.h"
#include "common/Session.h"
#include "shell/mainform.h"
#include "shell/czsc.h"
#include "shell/navpictures.h"
#include "support/SampleReports.h"
#include "support/screenfixture.h"

namespace {

// Parts of Qt's own compound widgets (the line edit inside a drop-down, the
// arrows of a spin box, a calendar's navigation) are named by Qt itself.
bool insideCompound(const QWidget* w) {
    // Starts at the parent, so the compound widget itself is still checked and only its inner
    // parts are left out.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QCalendarWidget*>(p) || qobject_cast<const QMenu*>(p) || qobject_cast<const QTabBar*>(p))
            return true;
        if (qobject_cast<const QAbstractItemView*>(p)) return true;  // editors and headers of grids
    }
    return false;
}

// Decides by role, not by class, so self-drawn widgets such as the navigation picture count too.
// Labels, frames and other passive roles fall to the default and need no name.
bool isControl(QAccessible::Role r) {
    switch (r) {
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::PageTabList: return true;
    default: return false;
    }
}

// Every input, list, grid and button of every window, by the path a reader
// would say, that carries no name. Drop-downs must be named by their caption:
// without one a screen reader announces the current value as the name.
QStringList unnamedControls() {
    QStringList found;
    // allWidgets also returns hidden widgets, so pages and forms need not be shown to be checked,
    // but they must exist at this moment.
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName().startsWith(QLatin1String("qt_")) || insideCompound(w)) continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        if (!a || !isControl(a->role())) continue;
        // The property is read directly for drop-downs, as the interface's text could be the
        // current value; for other controls any name the interface finds will do, such as a
        // button's caption.
        const bool named = qobject_cast<QComboBox*>(w) ? !w->accessibleName().isEmpty()
                                                       : !a->text(QAccessible::Name).trimmed().isEmpty();
        if (named) continue;
        QString path = QString::fromLatin1(w->metaObject()->className());
        // Stops at the nearest window, giving class/title/class; a control that has no window
        // above it is listed by its class alone.
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (p->isWindow()) {
                path = QString::fromLatin1(p->metaObject()->className()) + u'/' + p->windowTitle() + u'/' + path;
                break;
            }
        found.append(path);
    }
    // allWidgets promises no order, so sorting keeps the failure text stable between runs.
    found.sort();
    return found;
}

using Accessibility = support::StartUpTest;

}  // namespace

TEST_F(Accessibility, EveryControlOfEveryWindowCarriesItsName) {
    startUp();
    // Windows made on demand are walked while they stand: the print preview
    // (modal, so inside its script), the manual window and the progress window.
    TczscForm manual(mainForm);
    TysgcForm progress(QStringLiteral("压缩数据"), QStringLiteral("正在压缩，请稍候......"));
    QStringList unnamed;
    // An empty list is also what a preview that never opened would leave behind; this flag keeps
    // that from passing.
    bool previewWalked = false;
    dialogs.on<reports::TVornPreview>([&](reports::TVornPreview&) {
        unnamed = unnamedControls();
        previewWalked = true;
    });
    reports::showReport(support::sampleStatistics(3));
    ASSERT_TRUE(previewWalked);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.size() << " unnamed:\n" << unnamed.join(u'\n').toStdString();
}

TEST_F(Accessibility, TheNavigationPictureIsAListOfRowsTheKeyboardPresses) {
    startUp();
    common::setCurrentOperator("超级用户");
    mainForm->show();
    shell::NavigationArea* nav = mainForm->navigation;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(nav);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), "消费开单");
    ASSERT_EQ(list->childCount(), 2);
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), "会员消费");
    EXPECT_EQ(list->child(1)->text(QAccessible::Name), "会员统计");
    EXPECT_TRUE(list->child(0)->state().selected);

    // The settings section: five rows; Down twice and Enter opens the
    // points page as a click on its row does.
    mainForm->runCommand("系统设置");
    EXPECT_EQ(list->text(QAccessible::Name), "系统设置");
    // Same interface object as before: its name and children have to follow the section, from two
    // rows to five.
    ASSERT_EQ(list->childCount(), 5);
    EXPECT_EQ(list->child(4)->text(QAccessible::Name), "员工设置");
    nav->setFocus();
    QTest::keyClick(nav, Qt::Key_Down);
    QTest::keyClick(nav, Qt::Key_Down);
    QTest::keyClick(nav, Qt::Key_Down);
    EXPECT_EQ(nav->focusRow(), 4);
    QTest::keyClick(nav, Qt::Key_Return);
    // Focus row 4 of section 4 leads to page 7, the same pair as in the table of navigationStep.
    EXPECT_EQ(mainForm->pageArea->currentIndex(), 7);
    EXPECT_EQ(mainForm->currentPicture(), shell::NavPicture::S4R4);
    // A reader's press action does the same.
    list->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(mainForm->pageArea->currentIndex(), 5);
}

TEST_F(Accessibility, TheMenuReachesThePagesOnlyThePictureShowedBehindTheirGate) {
    db.exec("insert into [操作人员] values ('王丽','x')");
    startUp();
    common::setCurrentOperator("超级用户");
    QMenu* pages = nullptr;
    // The submenu is found by its captions, since it hangs one level below the menu bar; if either
    // caption changes, pages stays null and the ASSERT stops the test.
    for (QAction* a : mainForm->menuBar()->actions())
        if (a->text() == "日常操作")
            for (QAction* e : a->menu()->actions())
                if (e->text() == "页面") pages = e->menu();
    ASSERT_NE(pages, nullptr);
    QStringList captions;
    for (QAction* a : pages->actions()) captions.append(a->text());
    EXPECT_EQ(captions, (QStringList{"会员分级", "到期提醒", "商品设置", "提醒设置", "积分设置", "员工设置"}));
    // Index 5 is 员工设置, and it has to move section and picture along with the page, or the
    // navigation would show another place than the page area.
    pages->actions().at(5)->trigger();
    EXPECT_EQ(mainForm->pageArea->currentIndex(), 8);
    EXPECT_EQ(mainForm->CurrentSection, 4);
    EXPECT_EQ(mainForm->currentPicture(), shell::NavPicture::S4R5);
    pages->actions().at(0)->trigger();
    EXPECT_EQ(mainForm->pageArea->currentIndex(), 2);
    EXPECT_EQ(mainForm->currentPicture(), shell::NavPicture::S2R2);

    // An operator without "系统设置" gets its refusal, and the page stays.
    common::setCurrentOperator("王丽");
    // Index 2 is 商品设置, which sits behind the right to 系统设置; the page index 2 checked next is the
    // one the earlier trigger left, not a new page.
    pages->actions().at(2)->trigger();
    EXPECT_EQ(mainForm->pageArea->currentIndex(), 2);
    EXPECT_EQ(msgs.texts(), (QStringList{"对不起，您无权进行系统设置操作！"}));
}

TEST_F(Accessibility, ShiftF10OpensTheGridsCommandMenus) {
    startUp();
    // Each grid is paired with one entry of its own menu, so a menu that belongs to another grid
    // would be noticed.
    const std::pair<QWidget*, QString> grids[] = {{memberPage->consumptionGrid, QStringLiteral("删除当前消费")},
                                                  {zjhyxfForm->lineGrid, QStringLiteral("修改单价及折扣")},
                                                  {memberListPage->grid, QStringLiteral("会员卡挂失")}};
    for (const auto& [grid, entry] : grids) {
        // Keyboard focus needs a visible window, so the grid's window is shown for the key press
        // and hidden again afterwards.
        grid->window()->show();
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << entry.toStdString();
        QStringList entries;
        for (QAction* a : menu->actions()) entries.append(a->text());
        EXPECT_TRUE(entries.contains(entry)) << entries.join(u',').toStdString();
        EXPECT_NE(QAccessible::queryAccessibleInterface(menu), nullptr);
        // Closed before the next round, or activePopupWidget could return this menu again and hide
        // that the next grid opened none.
        menu->close();
        grid->window()->hide();
    }
}

namespace {
// Returns the captions and closes the menu in one go, so the dialog underneath can be used again;
// with no menu open the list is empty and the caller's comparison fails.
QStringList entriesOfOpenMenu() {
    QStringList entries;
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        for (QAction* a : menu->actions()) entries.append(a->text());
        menu->close();
    }
    return entries;
}
}  // namespace

TEST_F(Accessibility, ThePhotoAreaTakesFocusAndOpensItsMenuByKeyboard) {
    startUp();
    // Registered before addMember opens the dialog; the click on cancelButton at the end is what
    // lets addMember return.
    dialogs.on<ThyxxForm>([&](ThyxxForm& d) {
        QWidget* photo = d.photoArea;
        EXPECT_TRUE(photo->focusPolicy() & Qt::TabFocus);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(photo)->text(QAccessible::Name), "会员照片");
        photo->setFocus();
        QTest::keyClick(photo, Qt::Key_F10, Qt::ShiftModifier);
        EXPECT_EQ(entriesOfOpenMenu(), (QStringList{"浏览", "放大", "清除"}));
        d.cancelButton->click();
    });
    hyxxForm->addMember();
}

TEST_F(Accessibility, CombinedPaymentAmountsAreNamedAndEnabledByAnyToggle) {
    startUp();
    TlhjzForm& f = *lhjzForm;
    EXPECT_EQ(QAccessible::queryAccessibleInterface(f.cashEdit)->text(QAccessible::Name), "用现金支付");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(f.voucherEdit)->text(QAccessible::Name), "代金券支付");
    // Starts from disabled, so the enabled state seen after the toggle can only come from the
    // toggle.
    f.cashEdit->setEnabled(false);
    // A reader toggles without a click: the amount must follow.
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(f.cashCheck);
    box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(f.cashCheck->isChecked());
    EXPECT_TRUE(f.cashEdit->isEnabled());
    // The space key toggles the box back and checks the other direction: unchecked has to disable
    // the amount again.
    QTest::keyClick(f.cashCheck, Qt::Key_Space);
    EXPECT_FALSE(f.cashCheck->isChecked());
    EXPECT_FALSE(f.cashEdit->isEnabled());
}

TEST_F(Accessibility, EmptyValuesOfTheMemberPageSayNothing) {
    startUp();
    int values = 0;
    for (QLabel* l : memberPage->findChildren<common::ValueLabel*>()) {
        // Labels that already show a text are passed over; for the empty ones, the name must be
        // empty as well, so a reader is not given a caption with no value behind it.
        if (!l->text().isEmpty()) continue;
        ++values;
        const QString name = QAccessible::queryAccessibleInterface(l)->text(QAccessible::Name);
        EXPECT_TRUE(name.isEmpty()) << name.toStdString();
    }
    // Guards the loop: if the labels were renamed to another class or all filled, nothing would be
    // checked and the test would pass for no reason.
    EXPECT_GT(values, 10);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(zjhyxfForm->copiesEdit)->text(QAccessible::Name), "打印份数");
}
