#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <algorithm>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include "common/Session.h"
#include "members/memberpage.h"
#include "reports/tjbb.h"
#include "sales/SalesData.h"
#include "shell/mainform.h"
#include "support/fakefiles.h"
#include "support/reportrecorder.h"
#include "support/screenfixture.h"

namespace {

// A widget a person can reach: shown, or on a page or tab that is not the
// current one, but not inside a panel hidden until a command opens it.
bool reachable(const QWidget* w, const QWidget* root) {
    for (const QWidget* p = w; p && p != root; p = p->parentWidget()) {
        if (!p->isHidden()) continue;
        const QWidget* holder = p->parentWidget();
        const bool page = holder && (qobject_cast<const QStackedWidget*>(holder) ||
                                     qobject_cast<const QTabWidget*>(holder->parentWidget()));
        if (!page) return false;
    }
    return true;
}

// Brings a widget's tab and page to the front, as a person does before
// pressing it.
void bringForward(QWidget* w) {
    QList<QWidget*> chain;
    for (QWidget* p = w; p; p = p->parentWidget()) chain.prepend(p);
    for (QWidget* p : chain)
        if (auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget())) stack->setCurrentWidget(p);
}

// The windows over a day of a member, goods, tickets and reminders; every
// dialog a command opens is noted and closed at once, unconfirmed.
class Commands : public support::StartUpTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        dialogs.rejectUnscripted();
        salesdata::member(db, QStringLiteral("1001"), QStringLiteral("普通会员"), 500, 100, 20);
        salesdata::goods(db, QStringLiteral("0001"), QStringLiteral("精华液"), 10, QStringLiteral("服务类"), 20, 0, 1, 0,
                         QStringLiteral("6901"));
        db.exec(
            QStringLiteral("insert into [会员消费] ([消费编号],[会员卡号],[会员姓名],[消费日期],[消费金额],[付款方式],"
                           "[结帐状态],[现金]) values ('20250306001','1001','张丽','2025-03-06 10:00:00',10,'现金',"
                           "'已结帐',10)"));
        db.exec(
            QStringLiteral("insert into [消费商品] ([消费编号],[会员卡号],[会员姓名],[消费日期],[商品编号],[商品名称],"
                           "[单价],[数量],[合计金额],[折扣率],[折后金额]) values ('20250306001','1001','张丽',"
                           "'2025-03-06 10:00:00','0001','精华液',10,1,10,1,10)"));
        db.exec(
            QStringLiteral("insert into [会员消费] ([消费编号],[会员卡号],[会员姓名],[消费日期],[消费金额],[付款方式],"
                           "[结帐状态]) values ('20250306002','1001','张丽','2025-03-06 11:00:00',20,'现金','挂单')"));
        db.exec(
            QStringLiteral("insert into [挂帐单] ([挂帐单号],[挂帐时间],[挂帐金额],[会员卡号],[会员姓名]) values "
                           "('20250306002','2025-03-06 11:00:00',20,'1001','张丽')"));
        db.exec(
            QStringLiteral("insert into [兑换商品] ([商品编号],[商品名称],[库存数量],[兑换积分]) values "
                           "('0001','精华液',5,10)"));
        db.exec(
            QStringLiteral("insert into [兑换商品记录] ([会员卡号],[会员姓名],[兑换日期],[商品编号],[商品名称],[兑换数量],"
                           "[兑换分数],[剩余积分]) values ('1001','张丽','2025-03-06 00:00:00','0001','精华液',1,10,"
                           "20)"));
        db.exec(QStringLiteral("insert into [积分商品] ([商品编号],[商品名称],[所得积分]) values ('0001','精华液',2)"));
        db.exec(
            QStringLiteral("insert into [到期提醒] ([会员卡号],[事件名称],[到期时间],[备注]) values "
                           "('1001','护理到期','2025-03-07 00:00:00','')"));
        db.exec(
            QStringLiteral("insert into [事件提醒] ([会员卡号],[会员姓名],[提醒状态],[提醒方式],[提醒格式],[提醒时间],"
                           "[提醒内容],[联系结果]) values ('1001','张丽','1:未联系','1:一次性','2025-03-07',"
                           "'2025-03-07','回访','')"));
        db.exec(
            QStringLiteral("insert into [事件提醒] ([会员卡号],[会员姓名],[提醒状态],[提醒方式],[提醒格式],[提醒时间],"
                           "[提醒内容],[联系结果]) values ('1001','张丽','1:未联系','1:一次性','2025-04-01',"
                           "'2025-04-01','复诊','')"));
        db.exec(
            QStringLiteral("insert into [员工信息] ([员工姓名],[职务],[联系电话],[联系地址],[备注]) values "
                           "('李娜','美容师','13900000000','','')"));
        startUp();
        mainForm->showLoggedIn(QStringLiteral("禾朗美容院"));
        mainForm->show();
    }

    // What a person could see change: the window's texts, choices, pages
    // and lists, the stored rows, and every message, dialog, document and
    // file request.
    std::string fingerprint() {
        QStringList f;
        f << QString::number(mainForm->CurrentSection) << QString::number(int(mainForm->currentPicture()));
        for (QWidget* w : mainForm->findChildren<QWidget*>()) {
            QString s = w->isVisible() ? QStringLiteral("v") : QStringLiteral("h");
            if (auto* l = qobject_cast<QLabel*>(w)) s += l->text();
            if (auto* e = qobject_cast<QLineEdit*>(w)) s += e->text();
            if (auto* t = qobject_cast<QPlainTextEdit*>(w)) s += t->toPlainText();
            if (auto* b = qobject_cast<QAbstractButton*>(w)) s += b->isChecked() ? u'1' : u'0';
            if (auto* c = qobject_cast<QComboBox*>(w)) s += QString::number(c->currentIndex());
            if (auto* st = qobject_cast<QStackedWidget*>(w)) s += QString::number(st->currentIndex());
            if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) s += QString::number(v->model()->rowCount());
            f << s;
        }
        f << QString::number(msgs.shown.size()) << dialogs.opened.join(u',') << QString::number(reports.shown.size())
          << QString::number(files.asked.size()) << files.openedDocuments.join(u',');
        return f.join(u'|').toStdString() + db.dumpAll();
    }

    // Runs a command with every question answered "取消"; true when
    // something could be seen to happen. `before` sets the scene first.
    bool acts(const std::function<void()>& command, const std::function<void()>& before = {}) {
        memberPage->lookUp(QStringLiteral("1001"));
        if (before) before();
        const std::string start = fingerprint();
        msgs.answers.assign(20, false);
        command();
        return fingerprint() != start;
    }

    // A disabled control must say why.
    static bool explained(const QString& tip) { return !tip.trimmed().isEmpty(); }

    support::FakeFiles files;
    support::ReportRecorder reports;
};

// Every menu entry and tool button of the main window opens its window,
// changes the page or shows a message; a disabled one says why.
TEST_F(Commands, EveryMenuEntryAndToolButtonDoesSomething) {
    QList<QAction*> actions = mainForm->toolBar->actions();
    QList<QAction*> menus = mainForm->menuBar()->actions();
    while (!menus.isEmpty()) {
        QAction* a = menus.takeFirst();
        if (a->menu())
            menus.append(a->menu()->actions());
        else
            actions.append(a);
    }
    QStringList dead;
    int walked = 0;
    for (QAction* a : actions) {
        if (a->isSeparator()) continue;
        ++walked;
        if (!a->isEnabled()) {
            if (!explained(a->toolTip())) dead << a->text() + QStringLiteral("（停用且无说明）");
            continue;
        }
        // From another page, so that the page commands show a change too.
        const QString elsewhere = a->text() == QStringLiteral("会员管理") ? QStringLiteral("事件提醒")
                                                                          : QStringLiteral("会员管理");
        if (!acts([a] { a->trigger(); }, [&] { mainForm->command(elsewhere)->trigger(); })) dead << a->text();
    }
    EXPECT_EQ(dead, QStringList());
    EXPECT_GE(walked, 30);
}

// Every row of the navigation picture that its section serves acts.
TEST_F(Commands, EveryNavigationRowActs) {
    QStringList dead;
    const int rows[] = {2, 2, 2, 5};
    for (int section = 1; section <= 4; ++section)
        for (int row = 1; row <= rows[section - 1]; ++row) {
            // From another section, so that row 1 shows a change too.
            const auto elsewhere = [section] {
                mainForm->command(section == 2 ? QStringLiteral("事件提醒") : QStringLiteral("会员管理"))->trigger();
            };
            if (!acts([&] { mainForm->navigateRow(section, row); }, elsewhere))
                dead << QStringLiteral("%1-%2").arg(section).arg(row);
        }
    EXPECT_EQ(dead, QStringList());
}

// Every button and right-click entry on every page, the member page's tabs
// and menus included, opens its window, changes something or says why not.
TEST_F(Commands, EveryButtonAndMenuEntryOfEveryPageDoesSomething) {
    QStringList dead;
    int walked = 0;
    for (int page = 0; page < mainForm->pageArea->count(); ++page) {
        QWidget* root = mainForm->pageArea->widget(page);
        QList<QAbstractButton*> buttons;
        for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
            if (!qobject_cast<QPushButton*>(b) && !qobject_cast<QToolButton*>(b)) continue;
            if (b->objectName().startsWith(QLatin1String("qt_")) || !reachable(b, root)) continue;
            // A grid's corner button, a tab bar's scroll arrows: parts of Qt's own widgets.
            if (qobject_cast<QAbstractItemView*>(b->parentWidget()) || qobject_cast<QTabBar*>(b->parentWidget())) continue;
            buttons << b;
        }
        // Searches last: the filter they leave stays in force, as it should.
        std::stable_partition(buttons.begin(), buttons.end(), [](QAbstractButton* b) {
            return b->text() != QStringLiteral("查询") && b->text() != QStringLiteral("查找");
        });
        QList<QAction*> entries;
        for (QWidget* w : root->findChildren<QWidget*>())
            if (w->contextMenuPolicy() != Qt::NoContextMenu && w->contextMenuPolicy() != Qt::DefaultContextMenu &&
                reachable(w, root))
                entries << w->actions();
        for (QAbstractButton* b : buttons) {
            ++walked;
            const QString name = QStringLiteral("页%1 %2").arg(page).arg(
                b->text().isEmpty() ? b->accessibleName() + u'/' + QString::fromLatin1(b->metaObject()->className()) + u'/' +
                                          (b->parentWidget() ? b->parentWidget()->accessibleName() : QString())
                                    : b->text());
            if (!b->isEnabled()) {
                if (!explained(b->toolTip())) dead << name + QStringLiteral("（停用且无说明）");
                continue;
            }
            if (!acts([&] { b->click(); },
                      [&] {
                          mainForm->pageArea->setCurrentIndex(page);
                          bringForward(b);
                          // A search looks for something.
                          if (b->text() == QStringLiteral("查询") || b->text() == QStringLiteral("查找"))
                              for (QLineEdit* e : b->parentWidget()->findChildren<QLineEdit*>())
                                  if (e->text().isEmpty() && !e->isReadOnly()) e->setText(QStringLiteral("无此项"));
                      }))
                dead << name;
        }
        for (QAction* a : entries) {
            if (a->isSeparator()) continue;
            ++walked;
            const QString name = QStringLiteral("页%1 菜单 %2").arg(page).arg(a->text());
            if (!a->isEnabled()) {
                if (!explained(a->toolTip())) dead << name + QStringLiteral("（停用且无说明）");
                continue;
            }
            if (!acts([&] { a->trigger(); }, [&] { mainForm->pageArea->setCurrentIndex(page); })) dead << name;
        }
    }
    EXPECT_EQ(dead, QStringList());
    EXPECT_GE(walked, 60);
}

// Every statistic of the hub "统计报表" opens its window or says why not.
TEST_F(Commands, EveryStatisticOfTheHubOpens) {
    QStringList dead;
    const QList<QPushButton*> buttons = tjbbForm->findChildren<QPushButton*>();
    for (QPushButton* b : buttons) {
        if (!b->isEnabled()) {
            if (!explained(b->toolTip())) dead << b->text() + QStringLiteral("（停用且无说明）");
            continue;
        }
        if (!acts([b] { b->click(); })) dead << b->text();
    }
    EXPECT_EQ(dead, QStringList());
    EXPECT_EQ(buttons.size(), 8);
}

// No page of the page area is blank.
TEST_F(Commands, NoPageIsBlank) {
    for (int page = 0; page < mainForm->pageArea->count(); ++page) {
        QWidget* root = mainForm->pageArea->widget(page);
        int controls = 0;
        for (QWidget* w : root->findChildren<QWidget*>())
            if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractItemView*>(w) || qobject_cast<QLineEdit*>(w))
                ++controls;
        EXPECT_GE(controls, 3) << "page " << page;
    }
}

}  // namespace
