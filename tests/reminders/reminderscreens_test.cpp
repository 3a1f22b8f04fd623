/*
 * Clicks through the reminder screens against a test database: the expiry list, the member tab's
 * commands, the two editors, the content page and its filter dialog. Handlers queued with
 * dialogs.on run inside the dialog that a later click opens; they fill in its controls and close
 * it, after which the test compares grids and tables. What counts as due today follows from the
 * fixed clock, which one test moves. Messages are recorded in msgs, and a question is answered yes
 * unless a test has queued a no.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "common/Session.h"
#include "common/grid.h"
#include "members/memberpage.h"
#include "support/screenfixture.h"
#include "reminders/dqtx.h"
#include "reminders/dqtxsz.h"
#include "reminders/reminderpage.h"
#include "reminders/txnr.h"
#include "reminders/txnrgl.h"
#include "shell/mainform.h"
#include "support/reportrecorder.h"

namespace {

using common::MsgIcon;

// The clock stands on Friday 7 March 2025.
class ReminderScreens : public support::ScreenTest {
protected:
    // The two members suit the searches below: 娜 occurs in one name and 王 in the other.
    void SetUp() override {
        support::ScreenTest::SetUp();
        db.exec(
            "insert into [会员信息] ([会员卡号],[会员姓名],[联系电话],[联系地址]) values "
            "('1001','王芳','13800000001','南京路8号'),('1002','李娜','13900000002','')");
    }
    // Writes a rule straight into the table, past the editor, so the caller must keep format and
    // time in agreement: format is the coded date or mask (0310), time the text shown in the grid
    // (生日前6天).
    void rule(const QString& card, const QString& name, const QString& method, const QString& format, const QString& time,
              const QString& content) {
        db.exec(
            "insert into [事件提醒] ([会员卡号],[会员姓名],[提醒状态],[提醒方式],[提醒格式],[提醒时间],[提醒内容],[联系结果]) "
            "values (:k,:n,'1:未联系',:m,:f,:t,:c,'')",
            {{"k", card}, {"n", name}, {"m", method}, {"f", format}, {"t", time}, {"c", content}});
    }
    // Takes the bare day and adds the midnight time that saved reminders carry. The remark is made
    // from the name: 年卡到期 gets 年卡到期备注.
    void expiry(const QString& card, const QString& name, const QString& day) {
        db.exec("insert into [到期提醒] ([会员卡号],[事件名称],[到期时间],[备注]) values (:k,:n,:d,:b)",
                {{"k", card}, {"n", name}, {"d", QString(day + " 00:00:00")}, {"b", QString(name + "备注")}});
    }
    static QStringList column(common::Grid* g, const QString& name) {
        data::Dataset& ds = g->datasetModel()->dataset();
        QStringList out;
        // A closed dataset reads as an empty column, so a test can compare it like a list without
        // rows.
        if (!ds.isOpen()) return out;
        ds.fetchAll();
        for (int r = 0; r < ds.fetchedCount(); ++r) out << ds.value(r, ds.columnIndex(name)).toString();
        return out;
    }
    // Sorting by 编号 makes an index here follow the row numbers, whatever order a grid uses.
    QList<QVariantMap> rules() {
        return db.rows(
            "select [会员卡号],[会员姓名],[提醒状态],[提醒方式],[提醒格式],[提醒时间],[提醒内容],[联系结果] "
            "from [事件提醒] order by [编号]");
    }
    ReminderPage& page() { return *mainForm->reminderPage; }
};

// From the navigation: today's reminders; "查询" with 7 days on 1 March lists
// 1 to 8 March; a one-character filter; the report of what is listed.
TEST_F(ReminderScreens, ExpiryListWindow) {
    // The clock must be set before the window opens, because the window lists the current day's
    // reminders at once.
    clock.set(QDateTime(QDate(2025, 3, 1), QTime(10, 0)));
    expiry("1001", "年卡到期", "2025-02-28");
    expiry("1001", "套餐到期", "2025-03-01");
    expiry("1002", "护理到期", "2025-03-08");
    expiry("1001", "疗程到期", "2025-03-09");
    support::ReportRecorder reports;
    dialogs.on<TdqtxForm>([&](TdqtxForm& f) {
        EXPECT_EQ(f.windowTitle(), "到期提醒查看");
        EXPECT_TRUE(f.todayChoice->isChecked());
        EXPECT_EQ(f.daysEdit->text(), "0");
        EXPECT_FALSE(f.daysEdit->isEnabled());
        EXPECT_EQ(column(f.grid, "提醒名称"), QStringList{"套餐到期"});
        f.rangeChoice->click();
        EXPECT_TRUE(f.daysEdit->isEnabled());
        // A text that is no plain number is refused: the list stays as it was and the focus
        // returns to the days box.
        f.daysEdit->setText("7天");
        f.viewButton->setFocus();
        f.viewButton->click();
        EXPECT_EQ(msgs.last().text, "到期天数不是有效的天数！");
        EXPECT_EQ(msgs.last().icon, MsgIcon::Error);
        EXPECT_EQ(f.focusWidget(), f.daysEdit);
        EXPECT_EQ(column(f.grid, "提醒名称"), QStringList{"套餐到期"});
        f.daysEdit->setText("7");
        f.viewButton->click();
        EXPECT_EQ(column(f.grid, "提醒名称"), (QStringList{"套餐到期", "护理到期"}));
        EXPECT_EQ(column(f.grid, "提醒时间"), (QStringList{"2025-03-01 00:00:00", "2025-03-08 00:00:00"}));
        // Outer blanks are trimmed and one character is enough to match 李娜. The next search types
        // a card number into the same box, which looks in both columns.
        f.nameEdit->setText(" 娜 ");
        f.viewButton->click();
        EXPECT_EQ(column(f.grid, "会员姓名"), QStringList{"李娜"});
        f.nameEdit->setText("1001");
        f.viewButton->click();
        EXPECT_EQ(column(f.grid, "会员姓名"), QStringList{"王芳"});
        // Printing happens while 1001 narrows the seven-day list, so the report holds one row of
        // the two.
        f.printButton->click();
        f.todayChoice->click();
        EXPECT_EQ(f.daysEdit->text(), "0");
        f.reject();
    });
    mainForm->command("事件提醒")->trigger();
    mainForm->navigationClick(100, 140);
    EXPECT_EQ(dialogs.opened, QStringList{"TdqtxForm"});
    const reports::ReportDocument& doc = reports.last();
    EXPECT_EQ(doc.name, "到期提醒统计");
    ASSERT_EQ(doc.rows.size(), 1);
    EXPECT_EQ(doc.rows[0],
              (QVariantList{"1001", "王芳", "套餐到期", "2025-03-01", "13800000001", "南京路8号", "套餐到期备注"}));
    EXPECT_EQ(doc.summary.value(0).pieces.value(0).text, "记录数：1");
    EXPECT_EQ(doc.title.value(1).pieces.value(0).text, "打印时间：2025-03-01 10:00:00");
    // The query belongs to the data module and outlives the window. A filter left on it would
    // still narrow the list the next time it is used.
    EXPECT_TRUE(db.dm().ADOQ_dqtx.filter().isEmpty());
    EXPECT_FALSE(db.dm().ADOQ_dqtx.isOpen());
}

// The tab's commands on expiry reminders: no member, add (a later date leaves
// the list unchanged), a name is required, modify, delete after the question.
TEST_F(ReminderScreens, MemberPageExpiryCommands) {
    db.exec("insert into [事件名称] ([事件名称]) values ('年卡到期'),('套餐到期')");
    // With no member looked up the click ends in a message, so no handler is queued for an editor.
    memberPage->addReminderButton->click();
    EXPECT_EQ(texts(), QStringList{"不能增加提醒，请首先选择会员！"});
    EXPECT_EQ(msgs.last().icon, MsgIcon::Warning);
    msgs.clear();

    ASSERT_TRUE(memberPage->lookUp("1001"));
    dialogs.on<TdqtxszForm>([&](TdqtxszForm& f) {
        EXPECT_EQ(f.eventList->currentIndex(), -1);
        EXPECT_EQ(f.dueDateEdit->text(), "2025-03-07");
        // The refusal leaves the editor open, so the same handler can go on, choose a name and
        // press OK again.
        f.okButton->click();
        EXPECT_EQ(texts(), QStringList{"事件名称不能为空！"});
        f.eventList->setCurrentIndex(1);
        // One day after the clock's date: the reminder is stored but not yet due, which is why the
        // grid stays empty below.
        f.dueDateEdit->setText("2025-03-08");
        f.okButton->click();
    });
    memberPage->addReminderButton->click();
    EXPECT_EQ(db.count("到期提醒", "[会员卡号]='1001' and [事件名称]='套餐到期' and [到期时间]='2025-03-08 00:00:00'"), 1);
    EXPECT_EQ(column(memberPage->expiryGrid, "提醒名称"), QStringList());

    expiry("1001", "年卡到期", "2025-03-07");
    // The row was written directly to the database, so the grid must be reloaded before the row
    // can be opened.
    memberPage->refreshReminders();
    dialogs.on<TdqtxszForm>([](TdqtxszForm& f) {
        EXPECT_EQ(f.eventList->currentText(), "年卡到期");
        EXPECT_EQ(f.dueDateEdit->text(), "2025-03-07");
        EXPECT_EQ(f.remarkEdit->toPlainText(), "年卡到期备注");
        f.remarkEdit->setPlainText("已电话通知");
        f.okButton->click();
    });
    // The signal is emitted directly in place of a mouse event, and opens the editor on row 0.
    Q_EMIT memberPage->expiryGrid->doubleClicked(memberPage->expiryGrid->model()->index(0, 2));
    EXPECT_EQ(column(memberPage->expiryGrid, "提醒备注"), QStringList{"已电话通知"});

    msgs.clear();
    // The no holds for the next question alone; the second click is answered yes and deletes. What
    // then remains is the reminder for 8 March, which is not listed today.
    msgs.answer(false);
    memberPage->deleteReminderButton->click();
    ASSERT_EQ(texts(), QStringList{"确定删除该提醒吗？"});
    EXPECT_EQ(msgs.last().caption, "删除");
    EXPECT_EQ(msgs.last().icon, MsgIcon::Question);
    EXPECT_EQ(db.count("到期提醒"), 2);
    memberPage->deleteReminderButton->click();
    EXPECT_EQ(db.count("到期提醒"), 1);
    EXPECT_EQ(column(memberPage->expiryGrid, "提醒名称"), QStringList());
}

// The editor's catalogue of names: a name added in the panel is chosen; a
// name deleted leaves the reminders that carry it, whose editor then shows
// no name and asks for one.
TEST_F(ReminderScreens, ExpiryEditorCatalogue) {
    db.exec("insert into [事件名称] ([事件名称]) values ('年卡到期')");
    expiry("1001", "年卡到期", "2025-03-07");
    ASSERT_TRUE(memberPage->lookUp("1001"));
    dialogs.on<TdqtxszForm>([&](TdqtxszForm& f) {
        EXPECT_EQ(f.windowTitle(), "到期提醒设置");
        f.catalogueButton->click();
        EXPECT_TRUE(f.cataloguePanel->isVisibleTo(&f));
        // A new name is entered in steps: start the entry, type, choose. Choosing stores the name
        // trimmed, hides the panel and selects the name in the list.
        f.addNameButton->click();
        f.catalogueNameEdit->setText(" 疗程到期 ");
        f.chooseNameButton->click();
        EXPECT_FALSE(f.cataloguePanel->isVisibleTo(&f));
        EXPECT_EQ(f.eventList->currentText(), "疗程到期");
        f.catalogueButton->click();
        // Row 0 is 年卡到期. Catalogue and reminders are not tied together: deleting the name asks no
        // question and leaves the reminder that carries it.
        f.catalogueGrid->selectRow(0);
        f.deleteNameButton->click();
        EXPECT_TRUE(msgs.shown.empty());
        f.closePanelButton->click();
        // The selection has to follow the name and not its index, since an entry has just been
        // removed from the list.
        EXPECT_EQ(f.eventList->currentText(), "疗程到期");
        f.okButton->click();
    });
    memberPage->addReminderButton->click();
    EXPECT_EQ(db.scalar("select group_concat([事件名称], ',') from [事件名称]").toString(), "疗程到期");
    EXPECT_EQ(db.count("到期提醒", "[事件名称]='年卡到期'"), 1);
    EXPECT_EQ(db.count("到期提醒", "[事件名称]='疗程到期'"), 1);

    dialogs.on<TdqtxszForm>([&](TdqtxszForm& f) {
        // The stored name is no longer in the catalogue, so nothing is selected and OK refuses.
        // Leaving by reject keeps the old name in the row.
        EXPECT_EQ(f.eventList->currentIndex(), -1);
        f.okButton->click();
        EXPECT_EQ(texts(), QStringList{"事件名称不能为空！"});
        EXPECT_EQ(msgs.last().icon, MsgIcon::Error);
        f.reject();
    });
    memberPage->modifyReminderButton->click();
    EXPECT_EQ(db.count("到期提醒", "[事件名称]='年卡到期'"), 1);
}

// On "事件提醒" the tab adds a one-time rule for the shown member (member
// fixed, today), modifies and deletes the rules due today.
TEST_F(ReminderScreens, MemberPageEventCommands) {
    ASSERT_TRUE(memberPage->lookUp("1001"));
    // From here the tab's add, modify and delete buttons work on event rules instead of expiry
    // reminders.
    memberPage->eventChoice->click();
    dialogs.on<TtxnrForm>([](TtxnrForm& f) {
        EXPECT_EQ(f.cardLabel->text(), "1001");
        EXPECT_EQ(f.nameLabel->text(), "王芳");
        // The member comes from the tab, so the search for another one is locked.
        EXPECT_FALSE(f.searchEdit->isEnabled());
        EXPECT_FALSE(f.searchButton->isEnabled());
        EXPECT_EQ(f.methodList->currentText(), "1:一次性");
        EXPECT_EQ(f.methodGroup->title(), "一次性提醒");
        EXPECT_EQ(f.onceDateEdit->text(), "2025-03-07");
        f.contentEdit->setText(" 回访护理效果 ");
        f.okButton->click();
    });
    memberPage->addReminderButton->click();
    ASSERT_EQ(rules().size(), 1);
    // A one-time rule stores the same text as format and time; the content loses its outer blanks.
    EXPECT_EQ(rules()[0], (QVariantMap{{"会员卡号", "1001"},
                                       {"会员姓名", "王芳"},
                                       {"提醒状态", "1:未联系"},
                                       {"提醒方式", "1:一次性"},
                                       {"提醒格式", "2025-03-07 00:00:00"},
                                       {"提醒时间", "2025-03-07 00:00:00"},
                                       {"提醒内容", "回访护理效果"},
                                       {"联系结果", ""}}));
    EXPECT_EQ(column(memberPage->eventGrid, "提醒内容"), QStringList{"回访护理效果"});

    dialogs.on<TtxnrForm>([](TtxnrForm& f) {
        EXPECT_EQ(f.contentEdit->text(), "回访护理效果");
        // Index 1 is 2:已联系. The rule stays in the list after this change, because being due rests
        // on its date and not on its status.
        f.statusList->setCurrentIndex(1);
        f.resultEdit->setText("已到店");
        f.okButton->click();
    });
    memberPage->modifyReminderButton->click();
    EXPECT_EQ(rules()[0]["提醒状态"].toString(), "2:已联系");
    EXPECT_EQ(column(memberPage->eventGrid, "联系结果"), QStringList{"已到店"});

    memberPage->deleteReminderButton->click();
    EXPECT_EQ(texts(), QStringList{"确定删除该提醒吗？"});
    EXPECT_TRUE(rules().isEmpty());
    EXPECT_EQ(column(memberPage->eventGrid, "提醒内容"), QStringList());
}

// The rule editor from the content page: a member must be chosen, birthday
// rules are refused, a weekly Monday/Wednesday/Friday rule is stored and,
// today being a Friday, listed.
TEST_F(ReminderScreens, ContentPageAddsAWeeklyRule) {
    dialogs.on<TtxnrForm>([&](TtxnrForm& f) {
        EXPECT_EQ(f.windowTitle(), "添加提醒内容");
        EXPECT_TRUE(f.searchEdit->isEnabled());
        EXPECT_EQ(f.monthDayList->currentText(), "07");
        EXPECT_EQ(f.yearMonthList->currentText(), "03");
        // No member has been chosen yet, so OK refuses and the editor stays open for the steps
        // that follow.
        f.okButton->click();
        EXPECT_EQ(texts(), QStringList{"请先选择会员，再添加提醒内容！"});
        EXPECT_EQ(msgs.last().icon, MsgIcon::Warning);

        // Qt emits activated for a choice by the user and not for setCurrentIndex, so the test
        // emits it itself. Index 4 is the birthday method, which the form turns down, falling back
        // to 4:每年.
        f.methodList->setCurrentIndex(4);
        Q_EMIT f.methodList->activated(4);
        EXPECT_EQ(msgs.last().text, "生日提醒由系统通过会员信息自动生成，无需用户建立！");
        EXPECT_EQ(f.methodList->currentText(), "4:每年");
        EXPECT_EQ(f.methodGroup->title(), "每年提醒");

        f.searchEdit->setText("娜");
        f.searchButton->click();
        EXPECT_TRUE(f.searchPanel->isVisibleTo(&f));
        EXPECT_EQ(column(f.memberGrid, "会员姓名"), QStringList{"李娜"});
        // Picking the found member fills in the card and hides the panel; after that OK no longer
        // asks for a member.
        f.pickButton->click();
        EXPECT_FALSE(f.searchPanel->isVisibleTo(&f));
        EXPECT_EQ(f.cardLabel->text(), "1002");

        f.methodList->setCurrentIndex(1);
        Q_EMIT f.methodList->activated(1);
        EXPECT_EQ(f.methodGroup->title(), "每周提醒");
        // Boxes count from Monday, so 0, 2 and 4 give the mask 1010100 and the display text 一三五.
        for (int day : {0, 2, 4}) f.weekdayBoxes[day]->setChecked(true);
        f.contentEdit->setText("每周护理");
        f.okButton->click();
    });
    page().addButton->click();
    ASSERT_EQ(rules().size(), 1);
    EXPECT_EQ(rules()[0], (QVariantMap{{"会员卡号", "1002"},
                                       {"会员姓名", "李娜"},
                                       {"提醒状态", "1:未联系"},
                                       {"提醒方式", "2:每周"},
                                       {"提醒格式", "1010100"},
                                       {"提醒时间", "一三五"},
                                       {"提醒内容", "每周护理"},
                                       {"联系结果", ""}}));
    EXPECT_EQ(column(page().grid, "提醒时间"), QStringList{"一三五"});
}

// Modifying a birthday rule keeps its method and timing; the other methods
// are shown in their own controls; "全部" and "查询" switch the list.
TEST_F(ReminderScreens, ContentPageModifiesAndLists) {
    // The birthday on 10 March is 3 days after the clock's day and within the 6 days ahead set
    // below; 5 December is not due, so one row is listed.
    rule("1001", "王芳", "5:生日提醒", "0310", "生日前6天", "生日问候");
    rule("1002", "李娜", "4:每年", "1205", "12月05号", "年度回访");
    // The settings must be in the table before showDueToday, since the days ahead decide whether
    // the birthday is listed.
    db.exec("update [提醒项目] set [生日提醒]=1,[生日提醒天数]=6");
    page().showDueToday();
    EXPECT_EQ(column(page().grid, "提醒内容"), QStringList{"生日问候"});

    dialogs.on<TtxnrForm>([](TtxnrForm& f) {
        EXPECT_EQ(f.methodList->currentText(), "5:生日提醒");
        EXPECT_FALSE(f.methodList->isEnabled());
        EXPECT_EQ(f.methodGroup->title(), "生日提醒");
        // The stored 0310 is shown as a full date in the clock's year. Method and date are locked,
        // while status, content and result can be changed.
        EXPECT_EQ(f.birthdayEdit->text(), "2025-03-10");
        EXPECT_FALSE(f.birthdayEdit->isEnabled());
        f.statusList->setCurrentIndex(1);
        f.contentEdit->setText("已送生日券");
        f.resultEdit->setText("会员很满意");
        f.okButton->click();
    });
    page().modifyButton->click();
    EXPECT_EQ(rules()[0], (QVariantMap{{"会员卡号", "1001"},
                                       {"会员姓名", "王芳"},
                                       {"提醒状态", "2:已联系"},
                                       {"提醒方式", "5:生日提醒"},
                                       {"提醒格式", "0310"},
                                       {"提醒时间", "生日前6天"},
                                       {"提醒内容", "已送生日券"},
                                       {"联系结果", "会员很满意"}}));

    page().allButton->click();
    EXPECT_EQ(page().mode(), ReminderPage::Mode::All);
    EXPECT_EQ(column(page().grid, "提醒内容"), (QStringList{"年度回访", "已送生日券"}));  // newest first
    dialogs.on<TtxnrForm>([](TtxnrForm& f) {
        EXPECT_EQ(f.yearMonthList->currentText(), "12");
        EXPECT_EQ(f.yearDayList->currentText(), "05");
        // Both lists start at 01, so index 1 is 02 and index 29 is 30, which gives the format 0230
        // and the text 02月30号.
        f.yearMonthList->setCurrentIndex(1);
        f.yearDayList->setCurrentIndex(29);
        f.okButton->click();
    });
    page().modifyButton->click();
    // This is the second rule inserted, although the page shows it in its first row.
    EXPECT_EQ(rules()[1]["提醒格式"].toString(), "0230");
    EXPECT_EQ(rules()[1]["提醒时间"].toString(), "02月30号");
    EXPECT_EQ(column(page().grid, "提醒时间"), (QStringList{"02月30号", "生日前6天"}));  // rebuilt in its mode

    // With birthdays switched off, the birthday rule disappears from the full list too.
    db.exec("update [提醒项目] set [生日提醒]=0");
    page().allButton->click();
    EXPECT_EQ(column(page().grid, "会员卡号"), QStringList{"1002"});
    // 查询 leaves the full list for today's. 王 matches 王芳, whose one rule is the birthday just
    // switched off, so nothing is listed.
    page().searchEdit->setText("王");
    page().queryButton->click();
    EXPECT_EQ(page().mode(), ReminderPage::Mode::DueToday);
    EXPECT_EQ(column(page().grid, "会员卡号"), QStringList());
}

// Deleting asks first; the filter dialog checks its dates and finds a
// Sunday rule in 1 to 7 March.
TEST_F(ReminderScreens, ContentPageDeletesAndFilters) {
    // The clock's day is a Friday, so the Sunday rule is not listed and the one-time rule is the
    // row that the delete button acts on.
    rule("1001", "王芳", "2:每周", "0000001", "七", "周日回访");
    rule("1002", "李娜", "1:一次性", "2025-03-07 00:00:00", "2025-03-07 00:00:00", "今天回访");
    page().showDueToday();
    EXPECT_EQ(column(page().grid, "提醒内容"), QStringList{"今天回访"});
    // The no stops the first deletion, with both rules still stored; the second click is answered
    // yes.
    msgs.answer(false);
    page().deleteButton->click();
    EXPECT_EQ(texts(), QStringList{"您确定删除本记录吗？"});
    EXPECT_EQ(msgs.last().caption, "删除");
    EXPECT_EQ(rules().size(), 2);
    page().deleteButton->click();
    EXPECT_EQ(rules().size(), 1);
    EXPECT_EQ(column(page().grid, "提醒内容"), QStringList());

    msgs.clear();
    dialogs.on<TtxnrglForm>([&](TtxnrglForm& f) {
        EXPECT_EQ(f.windowTitle(), "提醒内容过滤");
        EXPECT_EQ(f.fromEdit->text(), "2025-03-07");
        EXPECT_EQ(f.toEdit->text(), "2025-03-07");
        EXPECT_EQ(f.statusList->currentText(), "全部");
        EXPECT_EQ(f.methodList->currentText(), "全部");
        // The start is now one day after the end. The dialog refuses and stays open, so the
        // handler can correct the date.
        f.fromEdit->setText("2025-03-08");
        f.okButton->click();
        EXPECT_EQ(texts(), QStringList{"起始日期不能大于截止日期！"});
        EXPECT_EQ(msgs.last().icon, MsgIcon::Warning);
        f.fromEdit->setText("2025-03-01");
        // 全部 takes index 0 in this list, so the weekly method is at 2, while the editor's own list
        // has it at 1.
        f.methodList->setCurrentIndex(2);
        f.okButton->click();
    });
    page().filterButton->click();
    // 2 March 2025 is the Sunday in the range. The filter thus lists a rule that is not due today,
    // yet the page's mode stays DueToday.
    EXPECT_EQ(column(page().grid, "提醒内容"), QStringList{"周日回访"});
    EXPECT_EQ(page().mode(), ReminderPage::Mode::DueToday);
}

// Operators without the rights are refused before anything opens.
TEST_F(ReminderScreens, RefusalsOfTheRuleCommands) {
    rule("1001", "王芳", "1:一次性", "2025-03-07 00:00:00", "2025-03-07 00:00:00", "今天回访");
    // The list is filled first so that modify and delete have a row to act on, and their refusal
    // comes from the missing rights.
    page().showDueToday();
    db.exec("insert into [操作人员] ([操作人员],[操作密码]) values ('王丽','')");
    // The operator changes after the page was built and filled, so the rights must be checked at
    // the click. The new operator's row sets just a name and an empty password.
    common::setCurrentOperator("王丽");
    for (QPushButton* b : {page().addButton, page().modifyButton, page().deleteButton}) b->click();
    EXPECT_EQ(texts(), (QStringList{"对不起，您无权进行添加提醒操作！", "对不起，您无权进行修改提醒操作！",
                                    "对不起，您无权进行删除提醒操作！"}));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Error);
    EXPECT_EQ(rules().size(), 1);
    EXPECT_TRUE(dialogs.opened.isEmpty());
}

}  // namespace
