/*
 * Drives the member editor, password dialog, member list and their helper dialogs by clicking real
 * widgets, then checks the database rows and message texts that result. A test queues handlers
 * with dialogs.on<T>() before it calls addMember, modifyMember, ask or a button; when a dialog of
 * that type opens, the next queued handler for it runs and plays the user. Message boxes are
 * recorded in msgs and answered yes unless msgs.answer(false) was called, which refuses just the
 * next question. The database starts with one member, card 0000, so member counts below include
 * it. The tests run on a fixed day, 2025-03-07.
 */
#include <gtest/gtest.h>

#include "support/screenfixture.h"

#include "common/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "common/grid.h"
#include "data/PasswordHash.h"
#include "members/gjcx.h"
#include "members/hymm.h"
#include "members/photo.h"
#include "common/files.h"
#include <QPixmap>
#include "members/hyxx.h"
#include "prepaid/CountCardItems.h"
#include "members/memberlist.h"
#include "prepaid/jcxf.h"
#include "reminders/dqtxsz.h"

namespace {

using MemberScreens = support::ScreenTest;

// Fills just the card number and the name, so the other fields keep the values the editor opened
// with.
void fillNew(ThyxxForm& d, const QString& card, const QString& name) {
    d.cardEdit->setText(card);
    d.nameEdit->setText(name);
}

}  // namespace

// Checks the untouched editor, then cancels it, which must make addMember return false and leave
// the single existing member as it was.
TEST_F(MemberScreens, AddOpensWithItsDefaults) {
    dialogs.on<ThyxxForm>([](ThyxxForm& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("会员基本信息"));
        EXPECT_EQ(d.levelList->count(), 1);  // "无卡客户" is not offered
        EXPECT_EQ(d.levelList->currentText(), QStringLiteral("普通会员"));
        EXPECT_EQ(d.discountList->currentText(), QStringLiteral("不优惠"));
        EXPECT_EQ(d.discountRateEdit->text(), QStringLiteral("1"));
        EXPECT_EQ(d.pointsEdit->text(), QStringLiteral("0"));
        // The end date is one year after the join date but is written without leading zeros, while
        // the join date below has them. Both are compared as text, so a change of format breaks
        // this test.
        EXPECT_EQ(d.endDateEdit->text(), QStringLiteral("2026-3-7"));
        EXPECT_FALSE(d.endDateCheck->isChecked());
        EXPECT_FALSE(d.endDateEdit->isEnabled());
        EXPECT_TRUE(d.autoUpgradeCheck->isChecked());
        EXPECT_TRUE(d.usableCheck->isChecked());
        EXPECT_EQ(d.joinDateEdit->text(), QStringLiteral("2025-03-07"));
        EXPECT_EQ(d.sexList->currentText(), QStringLiteral("男"));
        EXPECT_EQ(d.documentKindList->currentText(), QStringLiteral("身份证"));
        EXPECT_EQ(d.depositEdit->text(), QStringLiteral("0.00"));
        EXPECT_EQ(d.paymentList->currentText(), QStringLiteral("现金"));
        // The count card tab belongs to adding only; ModifyKeepsPasswordAndTakesNewLevelPoints
        // checks that it is hidden when a member is modified.
        EXPECT_TRUE(d.tabs->isTabVisible(d.tabs->indexOf(d.countCardTab)));
        d.cancelButton->click();
    });
    EXPECT_FALSE(hyxxForm->addMember());
    EXPECT_EQ(db.count(QStringLiteral("会员信息")), 1);
}

// With neither a deposit nor count card items there is nothing to collect, so saving must skip the
// payment question and write no top-up row.
TEST_F(MemberScreens, AddWithoutMoneyAsksNothing) {
    dialogs.on<ThyxxForm>([](ThyxxForm& d) {
        // The blanks around the card number must be cut off on saving, since the queries below
        // look for exactly '1001'.
        fillNew(d, QStringLiteral(" 1001 "), QStringLiteral("张三"));
        // The year is dropped on saving: 1990-03-07 becomes 0307 in the reminder row and 03-07 in
        // the member row.
        d.birthDateEdit->setText(QStringLiteral("1990-03-07"));
        d.okButton->click();
    });
    EXPECT_TRUE(hyxxForm->addMember());
    EXPECT_TRUE(msgs.shown.empty()) << texts().join('|').toStdString();
    EXPECT_EQ(db.count(QStringLiteral("会员充值")), 0);
    EXPECT_EQ(db.count(QStringLiteral("事件提醒"), QStringLiteral("[会员卡号]='1001' and [提醒格式]='0307'")), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("select [生日格式] from [会员信息] where [会员卡号]='1001'")).toString(),
              QStringLiteral("03-07"));
    // The member list shows the new member at once.
    EXPECT_EQ(dm().ADODS_hyxx.recordCount(), 2);
}

// Runs the same input twice, first refusing the payment and then accepting it, to show that the
// refusal writes nothing and does not disturb the next attempt.
TEST_F(MemberScreens, AddWithDepositAndCountCardItem) {
    db.exec(QStringLiteral("insert into [商品信息] ([商品编号],[商品名称],[预售单价]) values ('F01','面部护理',58)"));
    // Shared by both runs. The click on addItemButton opens the second dialog and returns after it
    // has closed, so the item handler defined below has already run when the total is checked.
    auto editor = [](ThyxxForm& d) {
        fillNew(d, QStringLiteral("1001"), QStringLiteral("张三"));
        d.depositEdit->setText(QStringLiteral("300"));
        d.tabs->setCurrentWidget(d.countCardTab);
        d.addItemButton->click();
        // The total covers count card items only, so the deposit of 300 is not in it. In the
        // second run it must be 200 again and not 400, which shows that items of the refused
        // attempt are not carried over.
        EXPECT_DOUBLE_EQ(prepaid::CountCardItems::totalPaid(), 200.0);
        EXPECT_EQ(dm().ADODS_tmpjccz.recordCount(), 1);
        d.okButton->click();
    };
    auto item = [](TjcxfForm& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("计次续费"));
        // Part of a number is enough for the lookup: F0 finds F01. Accepting the found row fills
        // in the name and locks the number field.
        d.numberEdit->setText(QStringLiteral("F0"));
        d.lookupButton->click();
        EXPECT_TRUE(d.lookupPanel->isVisible());
        d.lookupOkButton->click();
        EXPECT_EQ(d.nameLabel->text(), QStringLiteral("面部护理"));
        EXPECT_FALSE(d.numberEdit->isEnabled());
        d.usesEdit->setText(QStringLiteral("5"));
        d.amountEdit->setText(QStringLiteral("200"));
        d.okButton->click();
    };
    // First the payment question is cancelled: nothing is written.
    dialogs.on<ThyxxForm>(editor);
    dialogs.on<TjcxfForm>(item);
    msgs.answer(false);
    EXPECT_FALSE(hyxxForm->addMember());
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].caption, QStringLiteral("提示信息"));
    // One question covers both payments: deposit 300 + count card item 200 = 500.
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("现金收款：500元，是否确定？"));
    EXPECT_EQ(msgs.shown[0].icon, common::MsgIcon::Question);
    // Still only card 0000, so the question comes before anything is written to the member or
    // top-up tables.
    EXPECT_EQ(db.count(QStringLiteral("会员信息")), 1);
    EXPECT_EQ(db.count(QStringLiteral("会员充值")), 0);

    // Clears the recorded question so that the list compared below holds the second run's message
    // alone.
    msgs.clear();
    dialogs.on<ThyxxForm>(editor);
    dialogs.on<TjcxfForm>(item);
    EXPECT_TRUE(hyxxForm->addMember());
    EXPECT_EQ(texts(), QStringList{QStringLiteral("现金收款：500元，是否确定？")});
    const auto j = db.rows(
        QStringLiteral("select [充值类型],[交费金额],[实际到账],[付款方式],[备注] from [会员充值] order by rowid"));
    // One payment of 500 is booked as two rows, the deposit first. ASSERT stops the test here if
    // rows are missing, because the lines below index into the list.
    ASSERT_EQ(j.size(), 2);
    EXPECT_EQ(j[0]["充值类型"].toString(), QStringLiteral("储值充值"));
    EXPECT_DOUBLE_EQ(j[0]["交费金额"].toDouble(), 300.0);
    EXPECT_DOUBLE_EQ(j[0]["实际到账"].toDouble(), 300.0);
    EXPECT_EQ(j[1]["充值类型"].toString(), QStringLiteral("计次充值"));
    EXPECT_DOUBLE_EQ(j[1]["交费金额"].toDouble(), 200.0);
    // Count card money is paid but not credited: 200 collected, 0 added to the balance. The
    // deposit row above has 300 in both columns.
    EXPECT_DOUBLE_EQ(j[1]["实际到账"].toDouble(), 0.0);
    EXPECT_EQ(j[1]["备注"].toString(), QStringLiteral("计次交费，项目：面部护理，次数：5"));
    // The 5 uses are stored twice, as the member's total here and per item in the row for F01
    // below. The two must agree.
    EXPECT_EQ(db.scalar(QStringLiteral("select [剩余次数] from [会员信息] where [会员卡号]='1001'")).toInt(), 5);
    EXPECT_EQ(db.scalar(QStringLiteral("select [可用次数] from [会员计次充值] where [会员卡号]='1001' and [服务编号]='F01'"))
                  .toInt(),
              5);
}

// Clicks OK three times in one open editor, mending one error each time, so the three messages
// also pin the order of the checks.
TEST_F(MemberScreens, RefusalsKeepTheEditorOpenAndWriteNothing) {
    db.exec(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名]) values ('1001','老会员')"));
    dialogs.on<ThyxxForm>([](ThyxxForm& d) {
        d.okButton->click();
        fillNew(d, QStringLiteral("1001"), QStringLiteral("张三"));
        // Card 1001 is already taken at this point, yet the message is about the passwords: 12
        // against an empty confirmation. The password check therefore comes before the search for
        // duplicates.
        d.passwordEdit->setText(QStringLiteral("12"));
        d.okButton->click();
        d.confirmEdit->setText(QStringLiteral("12"));
        // A deposit would normally raise the payment question. It is missing from the messages, so
        // the duplicate check has to stop the save before money is mentioned.
        d.depositEdit->setText(QStringLiteral("100"));
        d.okButton->click();
        EXPECT_TRUE(d.isVisible());
        d.cancelButton->click();
    });
    EXPECT_FALSE(hyxxForm->addMember());
    EXPECT_EQ(texts(),
              (QStringList{QStringLiteral("会员卡号不能为空！"), QStringLiteral("两次输入的会员密码不同，请重新输入！"),
                           QStringLiteral("重复的会员卡号！")}));
    EXPECT_EQ(msgs.shown[2].icon, common::MsgIcon::Error);
    // Card 0000 and the member inserted above; the refused entry added none.
    EXPECT_EQ(db.count(QStringLiteral("会员信息")), 2);
    EXPECT_EQ(db.count(QStringLiteral("会员充值")), 0);
    EXPECT_EQ(db.count(QStringLiteral("事件提醒")), 0);
}

TEST_F(MemberScreens, ModifyKeepsPasswordAndTakesNewLevelPoints) {
    // The new level's range is 1000 to 4999, and the column marked 上 holds the smaller number. The
    // two discounts differ so that the test can tell which one the editor takes.
    db.exec(QStringLiteral(
        "insert into [储值卡等级] ([会员卡编号],[会员卡等级],[服务折扣],[产品折扣],[积分区间（上）],[积分区间（下）]) "
        "values ('02','银卡',0.85,0.9,1000,4999)"));
    // Kept in a variable so that the stored value can be compared with it after the save.
    const QString hash = data::PasswordHash::hash(QStringLiteral("666"));
    db.exec(QStringLiteral(
                "insert into [会员信息] ([会员卡号],[会员姓名],[会员卡等级],[会员密码],[优惠方式],[会员积分],[当前状态],"
                "[卡内余额],[单位职业],[会员折扣],[性别],[证件类型],[加入日期]) values "
                "('1001','张三','普通会员',:h,'不优惠',120,'可用',88.5,'未填',1,'女','学生证','2024-01-02 00:00:00')"),
            {{"h", hash}});
    dialogs.on<ThyxxForm>([](ThyxxForm& d) {
        // Card number, discount kind and balance are locked when modifying, and the payment list
        // is hidden, so this route cannot change the balance of 88.5.
        EXPECT_FALSE(d.cardEdit->isEnabled());
        EXPECT_FALSE(d.discountList->isEnabled());
        EXPECT_FALSE(d.depositEdit->isEnabled());
        EXPECT_EQ(d.depositEdit->text(), QStringLiteral("88.50"));
        EXPECT_FALSE(d.paymentList->isVisible());
        EXPECT_FALSE(d.tabs->isTabVisible(d.tabs->indexOf(d.countCardTab)));
        EXPECT_EQ(d.pointsEdit->text(), QStringLiteral("120"));
        // The stored word 未填 stands for a field not filled in and is shown as an empty box.
        EXPECT_EQ(d.occupationEdit->text(), QString());
        EXPECT_EQ(d.sexList->currentText(), QStringLiteral("女"));
        EXPECT_EQ(d.documentKindList->currentText(), QStringLiteral("学生证"));
        EXPECT_EQ(d.joinDateEdit->text(), QStringLiteral("2024-01-02"));
        // The stored hash is not put into the box. Leaving the box empty means the password stays
        // as it is, which the comparison with the hash below confirms.
        EXPECT_EQ(d.passwordEdit->text(), QString());
        // Choosing a level acts at once, before OK: points rise from 120 to 1000, the start of the
        // level's range, and the rate becomes the service discount 0.85 rather than the product
        // discount 0.9.
        d.levelList->setCurrentText(QStringLiteral("银卡"));
        EXPECT_EQ(d.pointsEdit->text(), QStringLiteral("1000"));
        EXPECT_EQ(d.discountRateEdit->text(), QStringLiteral("0.85"));
        d.okButton->click();
    });
    EXPECT_TRUE(hyxxForm->modifyMember(QStringLiteral("1001")));
    EXPECT_TRUE(msgs.shown.empty());
    const auto m = db.rows(QStringLiteral("select * from [会员信息] where [会员卡号]='1001'"));
    EXPECT_EQ(m[0]["会员密码"].toString(), hash);
    EXPECT_EQ(m[0]["会员卡等级"].toString(), QStringLiteral("银卡"));
    EXPECT_EQ(m[0]["会员积分"].toInt(), 1000);
    EXPECT_DOUBLE_EQ(m[0]["会员折扣"].toDouble(), 0.85);
    EXPECT_DOUBLE_EQ(m[0]["卡内余额"].toDouble(), 88.5);
    // The editor shows the date alone, but saving must still give the full stored form with its
    // time part.
    EXPECT_EQ(m[0]["加入日期"].toString(), QStringLiteral("2024-01-02 00:00:00"));

    // No handler is queued for this call: card 0000 is refused with a warning and the call returns
    // false.
    EXPECT_FALSE(hyxxForm->modifyMember(QStringLiteral("0000")));
    EXPECT_EQ(msgs.last().text, QStringLiteral("0000会员为默认会员，不能修改！"));
    EXPECT_EQ(msgs.last().icon, common::MsgIcon::Warning);
}

TEST_F(MemberScreens, ReferrerSearchAndExpiryTab) {
    // Made to match 13 in different columns: 1300 by card number, 2000 by name, 3000 not at all.
    db.exec(QStringLiteral(
        "insert into [会员信息] ([会员卡号],[会员姓名]) values ('1300','李四'),('2000','王13'),('3000','赵六')"));
    db.exec(QStringLiteral("insert into [事件名称] ([事件名称]) values ('年卡到期'),('套餐到期')"));
    dialogs.on<ThyxxForm>([](ThyxxForm& d) {
        fillNew(d, QStringLiteral("1001"), QStringLiteral("张三"));
        d.findReferrerButton->click();
        EXPECT_TRUE(d.searchPanel->isVisible());
        EXPECT_EQ(d.searchPanel->title(), QStringLiteral("会员查询："));
        EXPECT_EQ(dm().ADODS_jsrxx.recordCount(), 3);  // "0000" is never a referrer
        d.searchEdit->setText(QStringLiteral("13"));
        EXPECT_EQ(dm().ADODS_jsrxx.recordCount(), 2);
        // Of the two matches, 1300 is row 0 and 2000 is row 1. The referrer field then takes the
        // card number, not the name.
        d.referrerGrid->selectRow(1);
        d.searchOkButton->click();
        EXPECT_EQ(d.referrerEdit->text(), QStringLiteral("2000"));
        EXPECT_FALSE(d.searchPanel->isVisible());

        d.tabs->setCurrentWidget(d.expiryTab);
        // Opens the reminder dialog, whose handler is queued further down. Handlers are found by
        // dialog type, so it may be registered after this one as long as both precede addMember.
        d.addExpiryButton->click();
        EXPECT_EQ(dm().ADOQ_hydqtx.recordCount(), 1);
        d.okButton->click();
    });
    dialogs.on<TdqtxszForm>([](TdqtxszForm& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("到期提醒设置"));
        EXPECT_EQ(d.eventList->currentIndex(), -1);
        EXPECT_EQ(d.dueDateEdit->text(), QStringLiteral("2025-03-07"));
        d.okButton->click();  // no name chosen
        // The refused OK left the dialog open, so the same handler can choose a name and try
        // again. The single row checked later shows that the first click stored nothing.
        d.eventList->setCurrentText(QStringLiteral("套餐到期"));
        d.dueDateEdit->setText(QStringLiteral("2025-06-30"));
        d.okButton->click();
    });
    EXPECT_TRUE(hyxxForm->addMember());
    EXPECT_EQ(texts(), QStringList{QStringLiteral("事件名称不能为空！")});
    const auto r = db.rows(QStringLiteral("select * from [到期提醒]"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0]["会员卡号"].toString(), QStringLiteral("1001"));
    EXPECT_EQ(r[0]["事件名称"].toString(), QStringLiteral("套餐到期"));
    EXPECT_EQ(r[0]["到期时间"].toString(), QStringLiteral("2025-06-30 00:00:00"));
    EXPECT_EQ(db.scalar(QStringLiteral("select [介绍人] from [会员信息] where [会员卡号]='1001'")).toString(),
              QStringLiteral("2000"));
}

// The last argument of ask picks the mode: 2 checks the password and then blocks the card, 1 only
// checks the password. Both use the same form object, so what one call leaves behind could reach
// the next.
TEST_F(MemberScreens, PasswordDialogModes) {
    db.exec(QStringLiteral(
                "insert into [会员信息] ([会员卡号],[会员姓名],[会员密码],[当前状态]) values ('1001','张三',:h,'可用')"),
            {{"h", data::PasswordHash::hash(QStringLiteral("666"))}});
    dialogs.on<ThymmForm>([&](ThymmForm& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("会员卡挂失"));
        d.passwordEdit->setText(QStringLiteral("123"));
        d.okButton->click();
        // A wrong password neither confirms nor closes the dialog, and the card's state stays 可用,
        // so the handler has to cancel.
        EXPECT_FALSE(d.confirmed);
        EXPECT_EQ(db.scalar(QStringLiteral("select [当前状态] from [会员信息] where [会员卡号]='1001'")).toString(),
                  QStringLiteral("可用"));
        d.cancelButton->click();
    });
    EXPECT_FALSE(hymmForm->ask(QStringLiteral("1001"), QStringLiteral("张三"), 2));
    dialogs.on<ThymmForm>([&](ThymmForm& d) {
        EXPECT_EQ(d.passwordEdit->text(), QString());  // emptied by the opener
        d.passwordEdit->setText(QStringLiteral("666"));
        d.okButton->click();
    });
    EXPECT_TRUE(hymmForm->ask(QStringLiteral("1001"), QStringLiteral("张三"), 2));
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("会员密码不正确！"), QStringLiteral("会员卡挂失成功！")}));
    EXPECT_EQ(msgs.shown[0].icon, common::MsgIcon::Error);
    EXPECT_EQ(msgs.shown[1].icon, common::MsgIcon::Warning);
    EXPECT_EQ(db.scalar(QStringLiteral("select [当前状态] from [会员信息] where [会员卡号]='1001'")).toString(),
              QStringLiteral("不可用"));
    dialogs.on<ThymmForm>([](ThymmForm& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("验证密码"));
        d.passwordEdit->setText(QStringLiteral("666"));
        d.okButton->click();
    });
    // The card is blocked by now, but its password can still be verified. Success is silent in
    // this mode: the message count stays at the 2 from before.
    EXPECT_TRUE(hymmForm->ask(QStringLiteral("1001"), QStringLiteral("张三"), 1));
    EXPECT_EQ(msgs.shown.size(), 2u);
}

// Follows one list page through searches, deletion and advanced queries. The steps build on each
// other: the deletion of 1002 changes the counts expected later.
TEST_F(MemberScreens, MemberListDeleteAndSearches) {
    db.exec(
        QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[当前状态],[加入日期]) values "
                       "('1001','O''Neil','可用','2024-03-01 00:00:00'),('1002','张*三','不可用','2024-03-31 00:00:00'),"
                       "('1003','李四','可用','2024-04-01 00:00:00')"));
    // Gives 1003 alone some points, for the query on points at the end.
    db.exec(QStringLiteral("update [会员信息] set [会员积分]=5 where [会员卡号]='1003'"));
    // 1002 gets a row in two other tables to show which of them the deletion clears.
    db.exec(QStringLiteral("insert into [挂帐单] ([会员卡号]) values ('1002')"));
    db.exec(QStringLiteral("insert into [会员充值] ([会员卡号]) values ('1002')"));
    auto& page = *memberListPage;
    auto& ds = dm().ADODS_hyxx;
    page.reopen();
    EXPECT_EQ(ds.recordCount(), 4);

    // A quote must be searched for as an ordinary character, finding only O'Neil, and must not
    // break the statement.
    page.searchEdit->setText(QStringLiteral("'"));
    page.searchButton->click();
    EXPECT_EQ(ds.recordCount(), 1);
    // The asterisk is taken literally too. As a wildcard it would match more than the one member
    // 张*三.
    page.searchEdit->setText(QStringLiteral("*"));
    page.searchButton->click();
    ASSERT_EQ(ds.recordCount(), 1);
    page.grid->selectRow(0);

    // Refuses the next question only. The second click on the button below is answered yes and
    // does delete.
    msgs.answer(false);
    page.deleteButton->click();
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].caption, QStringLiteral("删除"));
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("该会员的充值记录、消费记录等所有信息会被删除，是否要删除当前会员？"));
    EXPECT_EQ(db.count(QStringLiteral("会员信息"), QStringLiteral("[会员卡号]='1002'")), 1);
    page.deleteButton->click();
    EXPECT_EQ(db.count(QStringLiteral("会员信息"), QStringLiteral("[会员卡号]='1002'")), 0);
    EXPECT_EQ(db.count(QStringLiteral("会员充值")), 0);
    // Deleting the member removes the top-up rows but leaves the 挂帐单 row in place.
    EXPECT_EQ(db.count(QStringLiteral("挂帐单")), 1);
    EXPECT_EQ(ds.recordCount(), 0);  // the search stays in force after the reopen

    // Matches 0000, 1001 and 1003. Card 0000 comes first, so row 0 is the member that may not be
    // deleted, and the refusal comes without a question beforehand.
    page.searchEdit->setText(QStringLiteral("00"));
    page.searchButton->click();
    EXPECT_EQ(ds.recordCount(), 3);
    page.grid->selectRow(0);
    msgs.clear();
    page.deleteButton->click();
    EXPECT_EQ(texts(), QStringList{QStringLiteral("0000会员为默认会员，不能删除！")});

    // Advanced query: join dates of March, both ends included.
    dialogs.on<TgjcxForm>([](TgjcxForm& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("高级查询"));
        EXPECT_FALSE(d.joinedFromEdit->isEnabled());
        // The date boxes stay locked until their condition is ticked.
        d.joinedCheck->setChecked(true);
        EXPECT_TRUE(d.joinedFromEdit->isEnabled());
        d.joinedFromEdit->setText(QStringLiteral("2024-03-01"));
        d.joinedToEdit->setText(QStringLiteral("2024-03-31"));
        d.queryButton->click();
    });
    page.advancedButton->click();
    // Only 1001, joined on 1 March, is left in the range: 1002, joined on 31 March, was deleted
    // above, and 1003 joined on 1 April.
    ASSERT_EQ(ds.recordCount(), 1);
    ds.first();
    EXPECT_EQ(ds.field(QStringLiteral("会员卡号")).toString(), QStringLiteral("1001"));
    // Reopened: nothing ticked, today's dates; an emptied points box counts as 0.
    dialogs.on<TgjcxForm>([](TgjcxForm& d) {
        EXPECT_FALSE(d.joinedCheck->isChecked());
        EXPECT_EQ(d.joinedFromEdit->text(), QStringLiteral("2025-03-07"));
        EXPECT_EQ(d.pointsEdit->text(), QStringLiteral("0"));
        d.pointsCheck->setChecked(true);
        d.pointsOp->setCurrentText(QStringLiteral(">"));
        // With the box empty the condition becomes points > 0, which 1003 with its 5 points meets.
        // The query also writes the 0 back into the box.
        d.pointsEdit->clear();
        d.queryButton->click();
        EXPECT_EQ(d.pointsEdit->text(), QStringLiteral("0"));
    });
    page.advancedButton->click();
    ASSERT_EQ(ds.recordCount(), 1);
    ds.first();
    EXPECT_EQ(ds.field(QStringLiteral("会员卡号")).toString(), QStringLiteral("1003"));
    // With nothing ticked there is no condition, so the remaining members 0000, 1001 and 1003 are
    // listed.
    dialogs.on<TgjcxForm>([](TgjcxForm& d) { d.queryButton->click(); });
    page.advancedButton->click();
    EXPECT_EQ(ds.recordCount(), 3);
}

// Guards against loading the whole table when the page opens. The rows are inserted before the
// timer starts, so only opening and drawing are measured.
TEST_F(MemberScreens, LargeMemberListOpensAtOnce) {
    db.exec(
        QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<100000) "
                       "insert into [会员信息] ([会员卡号],[会员姓名],[加入日期]) "
                       "select printf('%06d',i), '会员'||i, '2024-01-01 00:00:00' from n"));
    QElapsedTimer t;
    t.start();
    memberListPage->reopen();
    // Renders the grid into a picture, which forces the layout and the reading of visible rows
    // into the measured time.
    memberListPage->grid->grab();
    EXPECT_LT(t.elapsed(), 1500);
    // Checked before the calls below, so it counts just the rows that opening and drawing needed.
    // The record count must still report all 100001 members, 100000 new ones and card 0000.
    EXPECT_LT(dm().ADODS_hyxx.fetchedCount(), 5000);
    // Row 0 is card 0000: as text it sorts before 000001 because it is a prefix of it.
    EXPECT_EQ(dm().ADODS_hyxx.value(1, 0).toString(), QStringLiteral("000001"));
    EXPECT_EQ(dm().ADODS_hyxx.recordCount(), 100001);
}

namespace {
// Answers the picture file dialog with a set path.
class PickedFile : public common::Files {
public:
    // Registers a pointer to this object for the whole program, so the object has to outlive every
    // dialog that may ask for a file.
    explicit PickedFile(QString path) : path_(std::move(path)) { common::setFiles(this); }
    // Takes the registration back so that later tests are not left with a dangling pointer. It
    // resets to null, not to a former object, so two of these should not be nested.
    ~PickedFile() override { common::setFiles(nullptr); }
    QString openFile(const QString&, const QString&, const QString&) override { return path_; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString pickDirectory(const QString&, const QString&) override { return {}; }
    bool openDocument(const QString&) override { return false; }

private:
    QString path_;
};
}  // namespace

// Covers the photo commands and a count card item that is removed before saving: money and uses
// must follow what is left in the list.
TEST_F(MemberScreens, PhotoMenuAndDeletedItemLowersThePayment) {
    const QString picture = db.dir() + QStringLiteral("/photo.png");
    QPixmap pix(40, 60);
    pix.fill(Qt::red);
    ASSERT_TRUE(pix.save(picture));
    PickedFile picked(picture);
    dialogs.on<ThyxxForm>([&](ThyxxForm& d) {
        // No picture is chosen yet, so this gives a message and opens no window.
        d.enlargePhoto();
        EXPECT_EQ(texts(), QStringList{QStringLiteral("会员照片不存在！")});
        d.browsePhoto();
        EXPECT_EQ(d.photoPath, picture);
        d.enlargePhoto();  // the photo window opens with the picture's size
        fillNew(d, QStringLiteral("1001"), QStringLiteral("张三"));
        // Two clicks use up the two queued item handlers in order, F01 for 200 and then F02 for
        // 100, which makes 300.
        d.addItemButton->click();
        d.addItemButton->click();
        EXPECT_DOUBLE_EQ(prepaid::CountCardItems::totalPaid(), 300.0);
        dm().ADODS_tmpjccz.fetchAll();
        d.countCardGrid->selectRow(0);
        // Row 0 is F01. The delete question is answered yes, and the total falls from 300 to 100.
        d.deleteItemButton->click();
        EXPECT_DOUBLE_EQ(prepaid::CountCardItems::totalPaid(), 100.0);
        d.okButton->click();
    });
    dialogs.on<TphotoForm>([](TphotoForm& p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("会员照片"));
        // The window takes the picture's own 40 by 60 pixels.
        EXPECT_EQ(p.size(), QSize(40, 60));
        p.accept();
    });
    // Builds a handler from fixed values. The inner lambda copies the pointers, which stay valid
    // because they point to string literals, so it can run long after this call has returned.
    auto item = [](const char* number, const char* uses, const char* amount) {
        return [=](TjcxfForm& d) {
            d.numberEdit->setText(QString::fromUtf8(number));
            d.usesEdit->setText(QString::fromUtf8(uses));
            d.amountEdit->setText(QString::fromUtf8(amount));
            d.okButton->click();
        };
    };
    dialogs.on<TjcxfForm>(item("F01", "5", "200"));
    dialogs.on<TjcxfForm>(item("F02", "2", "100"));
    EXPECT_TRUE(hyxxForm->addMember());
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("会员照片不存在！"), QStringLiteral("您确定删除本记录吗？"),
                                    QStringLiteral("现金收款：100元，是否确定？")}));
    EXPECT_EQ(db.scalar(QStringLiteral("select [会员照片] from [会员信息] where [会员卡号]='1001'")).toString(), picture);
    // Only the 2 uses of F02 are booked; the 5 of the deleted F01 must not be counted.
    EXPECT_EQ(db.scalar(QStringLiteral("select [剩余次数] from [会员信息] where [会员卡号]='1001'")).toInt(), 2);
    EXPECT_EQ(db.count(QStringLiteral("会员充值")), 1);
}

// Makes a write fail in the middle of the booking and checks that the earlier writes are undone,
// the input survives, and a second OK in the same editor succeeds.
TEST_F(MemberScreens, AFailedBookingKeepsTheEditorOpenAndWritesNothing) {
    // The trigger aborts the insert of the reminder row. Its text turns up in the error message,
    // so the user sees the database's reason.
    db.exec(QStringLiteral(
        "create trigger fail_reminder before insert on [事件提醒] begin select raise(abort, '磁盘已满'); end"));
    dialogs.on<ThyxxForm>([&](ThyxxForm& d) {
        fillNew(d, QStringLiteral("1001"), QStringLiteral("张三"));
        d.depositEdit->setText(QStringLiteral("300"));
        d.okButton->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.cardEdit->text(), QStringLiteral("1001"));
        // Removes the cause while the editor is still open; the next click repeats the save with
        // the same input and asks the payment question again.
        db.exec(QStringLiteral("drop trigger fail_reminder"));
        d.okButton->click();
    });
    EXPECT_TRUE(hyxxForm->addMember());
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("现金收款：300元，是否确定？"),
                                    QStringLiteral("本次操作未能完成：磁盘已满。没有更改任何数据。"),
                                    QStringLiteral("现金收款：300元，是否确定？")}));
    EXPECT_EQ(msgs.shown[1].caption, QStringLiteral("提示信息"));
    EXPECT_EQ(msgs.shown[1].icon, common::MsgIcon::Error);
    // The second try booked the member once, with one deposit row.
    EXPECT_EQ(db.count(QStringLiteral("会员信息"), QStringLiteral("[会员卡号]='1001' and [卡内余额]=300")), 1);
    EXPECT_EQ(db.count(QStringLiteral("会员充值")), 1);
    // One reminder only, so nothing of the failed attempt was kept. The row is written even though
    // no birth date was entered.
    EXPECT_EQ(db.count(QStringLiteral("事件提醒")), 1);
    EXPECT_EQ(dm().ADODS_hyxx.recordCount(), 2);
}

// Uses an empty list to show the order of the checks: the missing right is reported even though
// there is no member to modify.
TEST_F(MemberScreens, ModifyPassesTheGateBeforeLookingAtTheList) {
    db.exec(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values ('张三','')"));
    // The operator is session-wide state. 张三 exists but has been granted no right to modify
    // members.
    common::setCurrentOperator(QStringLiteral("张三"));
    auto& page = *memberListPage;
    page.reopen();
    page.searchEdit->setText(QStringLiteral("没有这个人"));
    page.searchButton->click();
    ASSERT_EQ(dm().ADODS_hyxx.recordCount(), 0);
    page.modifyButton->click();
    EXPECT_EQ(texts(), QStringList{QStringLiteral("对不起，您无权进行修改会员操作！")});
    EXPECT_EQ(msgs.shown[0].icon, common::MsgIcon::Error);
    // With the right, an empty list opens nothing and says nothing.
    common::setCurrentOperator(common::kSuperUser);
    msgs.clear();
    page.modifyButton->click();
    EXPECT_TRUE(msgs.shown.empty());
    // Covers the whole test: neither click opened a dialog.
    EXPECT_TRUE(dialogs.opened.isEmpty());
}

// Reminders are changed and deleted from inside the member editor. The list is sorted by date with
// the latest first, so row numbers shift after a change.
TEST_F(MemberScreens, ExpiryTabModifiesAndDeletesTheSelectedReminder) {
    db.exec(
        QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[会员卡等级],[优惠方式],[当前状态]) "
                       "values ('1001','张三','普通会员','不优惠','可用'),('1002','李四','普通会员','不优惠','可用')"));
    db.exec(QStringLiteral("insert into [事件名称] ([事件名称]) values ('年卡到期'),('套餐到期')"));
    db.exec(
        QStringLiteral("insert into [到期提醒] ([会员卡号],[事件名称],[到期时间],[备注]) values "
                       "('1001','年卡到期','2025-01-10 00:00:00','旧'),('1001','套餐到期','2025-06-30 00:00:00','新'),"
                       "('1002','年卡到期','2025-02-01 00:00:00','别人的')"));
    dialogs.on<ThyxxForm>([&](ThyxxForm& d) {
        d.tabs->setCurrentWidget(d.expiryTab);
        // A failing ASSERT in here leaves only the handler, not the test.
        ASSERT_EQ(dm().ADOQ_hydqtx.recordCount(), 2);  // the member's own, latest first
        // Row 0 is due 2025-06-30 and row 1 is due 2025-01-10, so this picks the older one, as the
        // reminder dialog's handler confirms.
        d.expiryGrid->selectRow(1);
        d.modifyExpiryButton->click();
        // Reopened: the changed reminder is now the latest.
        ASSERT_EQ(dm().ADOQ_hydqtx.recordCount(), 2);
        EXPECT_EQ(dm().ADOQ_hydqtx.value(0, 2).toString(), QStringLiteral("2026-01-10 00:00:00"));
        // After the change to 2026 the order is reversed: row 1 is now 套餐到期, and that is the one
        // deleted.
        d.expiryGrid->selectRow(1);
        msgs.answer(false);
        d.deleteExpiryButton->click();
        EXPECT_EQ(dm().ADOQ_hydqtx.recordCount(), 2);
        d.deleteExpiryButton->click();
        EXPECT_EQ(dm().ADOQ_hydqtx.recordCount(), 1);
        // Cancelling the editor does not take the reminder changes back. They were written when
        // made, as the final rows show although modifyMember returns false.
        d.cancelButton->click();
    });
    dialogs.on<TdqtxszForm>([](TdqtxszForm& d) {
        EXPECT_EQ(d.eventList->currentText(), QStringLiteral("年卡到期"));
        EXPECT_EQ(d.dueDateEdit->text(), QStringLiteral("2025-01-10"));
        EXPECT_EQ(d.remarkEdit->toPlainText(), QStringLiteral("旧"));
        // Entered without a leading zero, but stored as 2026-01-10 00:00:00.
        d.dueDateEdit->setText(QStringLiteral("2026-1-10"));
        d.okButton->click();
    });
    EXPECT_FALSE(hyxxForm->modifyMember(QStringLiteral("1001")));
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("您确定删除本记录吗？"), QStringLiteral("您确定删除本记录吗？")}));
    EXPECT_EQ(msgs.shown[0].caption, QStringLiteral("删除"));
    // The changed reminder keeps its name and remark, and the one of member 1002 is untouched.
    EXPECT_EQ(
        db.rows(QStringLiteral("select [会员卡号],[事件名称],[到期时间],[备注] from [到期提醒] order by [会员卡号],[编号]")),
        (QList<QVariantMap>{
            {{"会员卡号", "1001"}, {"事件名称", "年卡到期"}, {"到期时间", "2026-01-10 00:00:00"}, {"备注", "旧"}},
            {{"会员卡号", "1002"}, {"事件名称", "年卡到期"}, {"到期时间", "2025-02-01 00:00:00"}, {"备注", "别人的"}}}));

    // Adding a reminder needs a card number first.
    dialogs.on<ThyxxForm>([](ThyxxForm& d) {
        // The card number is still empty, so the click brings an error and no reminder dialog.
        d.addExpiryButton->click();
        d.cancelButton->click();
    });
    msgs.clear();
    EXPECT_FALSE(hyxxForm->addMember());
    EXPECT_EQ(texts(), QStringList{QStringLiteral("会员卡号不能为空！")});
    EXPECT_EQ(msgs.shown[0].icon, common::MsgIcon::Error);
}
