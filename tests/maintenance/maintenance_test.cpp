/*
 * Drives the maintenance screens through the main window and checks both what the user is told and
 * what the database holds afterwards. A handler for a dialog is registered with dialogs.on before
 * runCommand opens that dialog, and its clicks have all run by the time runCommand returns, so the
 * checks can follow directly. Message texts pile up in msgs in the order shown until msgs.clear(),
 * which is why a test clears them between steps. Replies to file choosers and scripted yes/no
 * answers are likewise queued before the click that needs them.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

#include "common/Session.h"
#include "common/grid.h"
#include "data/DatabaseFile.h"
#include "data/PasswordHash.h"
#include "maintenance/backup.h"
#include "maintenance/clearinggroup.h"
#include "maintenance/czsz.h"
#include "maintenance/gzrysingle.h"
#include "maintenance/restore.h"
#include "maintenance/sjql.h"
#include "maintenance/sjys.h"
#include "maintenance/userinfo.h"
#include "members/memberlist.h"
#include "members/memberpage.h"
#include "sales/SalesBill.h"
#include "shell/mainform.h"
#include "support/screenfixture.h"
#include "support/fakefiles.h"

namespace {

// Adds to the shared screen fixture a count of the listed members and scripted replies for the
// file choosers.
class MaintenanceScreens : public support::ScreenTest {
protected:
    // The rows the member list page stands on.
    int listedMembers() { return dm().ADODS_hyxx.isOpen() ? dm().ADODS_hyxx.recordCount() : -1; }
    // Holds the paths handed to the file choosers and records what was asked, such as the name
    // filter.
    support::FakeFiles files;
};

}  // namespace

// A changed shop name and address must reach everything that displays them without a restart:
// window caption, status bar and a newly made bill.
TEST_F(MaintenanceScreens, CompanyInformationShowsAtOnceInTheCaptionStatusBarAndBills) {
    dialogs.on<TuserinfoForm>([&](TuserinfoForm& d) {
        EXPECT_EQ(d.nameEdit->text(), "禾朗美容院");
        // A name of one space counts as empty. The refusal leaves the dialog open, so the same
        // handler can correct the name and press OK again; only this first click adds a message.
        d.nameEdit->setText(" ");
        d.okButton->click();
        d.nameEdit->setText("丽人坊");
        d.addressEdit->setText("西湖路1号");
        d.okButton->click();
    });
    mainForm->runCommand("用户信息");
    EXPECT_EQ(msgs.texts(), QStringList{"公司名称不能为空！"});
    EXPECT_EQ(msgs.shown.at(0).icon, common::MsgIcon::Warning);
    EXPECT_EQ(mainForm->windowTitle(), "禾朗美容院管理系统6.2版     用户名称：丽人坊");
    EXPECT_EQ(mainForm->statusPanel2->text(), " 本软件使用单位：丽人坊");
    // The bill is given no shop data here, so its name and address line have to come from the
    // settings just saved.
    const sales::SalesBill bill = sales::billForTicket("张三", "1001", QDateTime(QDate(2026, 3, 1), QTime(10, 0)), 0, "现金",
                                                       1);
    EXPECT_EQ(bill.shopName, "丽人坊");
    EXPECT_EQ(bill.addressLine, "地址：西湖路1号");

    // Cancelling writes nothing and leaves the caption.
    dialogs.on<TuserinfoForm>([](TuserinfoForm& d) {
        d.nameEdit->setText("别的名字");
        d.cancelButton->click();
    });
    mainForm->runCommand("用户信息");
    EXPECT_EQ(db.scalar("select [用户名称] from [用户信息]"), "丽人坊");
    EXPECT_EQ(mainForm->windowTitle(), "禾朗美容院管理系统6.2版     用户名称：丽人坊");
}

// Follows one operator from creation through a single granted right to deletion, and checks at the
// menu that the right takes effect.
TEST_F(MaintenanceScreens, OperatorsAreAddedGrantedAndDeletedOnTheRightsScreen) {
    dialogs.on<TczszForm>([&](TczszForm& d) {
        EXPECT_EQ(d.operatorList->count(), 0);
        EXPECT_EQ(d.rightsGrid->rowCount(), 0);
        // Registered inside the outer handler because the add button opens this second dialog
        // while the rights screen is still open. Three attempts are made in it: the super user's
        // name, two differing passwords, then a valid entry.
        dialogs.on<TgzrysingleForm>([](TgzrysingleForm& g) {
            g.nameEdit->setText("超级用户");
            g.passwordEdit->setText("abc");
            g.confirmEdit->setText("abc");
            g.okButton->click();
            // A refused name clears the boxes for a fresh start, whereas the password mismatch
            // further down keeps the name and empties the confirmation.
            EXPECT_EQ(g.nameEdit->text(), "");
            EXPECT_EQ(g.passwordEdit->text(), "");
            g.nameEdit->setText("王丽");
            g.passwordEdit->setText("abc");
            g.confirmEdit->setText("abd");
            g.okButton->click();
            EXPECT_EQ(g.nameEdit->text(), "王丽");
            EXPECT_EQ(g.confirmEdit->text(), "");
            g.passwordEdit->setText("abc");
            g.confirmEdit->setText("abc");
            g.okButton->click();
        });
        d.addButton->click();
        ASSERT_EQ(d.operatorList->count(), 1);
        EXPECT_EQ(d.operatorList->item(0)->text(), "王丽");
        // The grid has one row for each entry in the table of rights, and a new operator starts
        // with none of them ticked. The loop checks this and also finds the backup row by its
        // text, as its position is not fixed here.
        ASSERT_EQ(d.rightsGrid->rowCount(), db.count("操作权限集合表"));
        int backupRow = -1;
        for (int r = 0; r < d.rightsGrid->rowCount(); ++r) {
            EXPECT_EQ(d.rightsGrid->item(r, 2)->checkState(), Qt::Unchecked);
            if (d.rightsGrid->item(r, 1)->text() == "数据备份") backupRow = r;
        }
        ASSERT_GE(backupRow, 0);
        // If column 1 toggled the right too, the two clicks would cancel out and the check below
        // would find the box unticked.
        Q_EMIT d.rightsGrid->cellClicked(backupRow, 1);  // not the right column: nothing
        Q_EMIT d.rightsGrid->cellClicked(backupRow, 2);
        EXPECT_EQ(d.rightsGrid->item(backupRow, 2)->checkState(), Qt::Checked);
    });
    mainForm->runCommand("操作权限");
    EXPECT_EQ(msgs.texts(), (QStringList{"请输入不同的操作人员！", "两次密码不同,请重新输入！"}));
    // The handler pressed no save button, so the click in the grid must have stored the right by
    // itself. Exactly one granted row is expected, which also shows that no other right came
    // along.
    EXPECT_EQ(db.rows("select [系统功能名称] from [工作人员操作权限] where [操作人员]='王丽' and [操作权限]=1"),
              (QList<QVariantMap>{{{"系统功能名称", "数据备份"}}}));

    // The gate reads the rights at once.
    msgs.clear();
    // The operator holds the backup right but not the one for this screen, so the first command is
    // refused and the second is let through. The refusal stays in msgs, and the later comparison
    // therefore lists it again.
    common::setCurrentOperator("王丽");
    mainForm->runCommand("操作权限");
    EXPECT_EQ(msgs.texts(), QStringList{"对不起，您无权进行操作权限操作！"});
    // Past the gate: the backup window, or on a server desk the note of who
    // keeps the copies.
    if (!support::TestDb::onServer()) dialogs.on<TbackupForm>([](TbackupForm& d) { d.reject(); });
    mainForm->runCommand("数据备份");
    EXPECT_EQ(msgs.texts(), support::TestDb::onServer()
                                ? (QStringList{"对不起，您无权进行操作权限操作！", data::kServerKeepsItsOwnCopies})
                                : QStringList{"对不起，您无权进行操作权限操作！"});
    // The rights screen has to be opened once more for the deletion, and the operator just created
    // may not do that.
    common::setCurrentOperator(common::kSuperUser);

    msgs.clear();
    // Answers are used in order: the first question is declined and the operator stays, the second
    // is accepted and the operator goes.
    msgs.answer(false);
    msgs.answer(true);
    dialogs.on<TczszForm>([](TczszForm& d) {
        // Nobody is selected first, so the screen must open with an operator already current.
        d.deleteButton->click();
        EXPECT_EQ(d.operatorList->count(), 1);
        d.deleteButton->click();
        EXPECT_EQ(d.operatorList->count(), 0);
        EXPECT_EQ(d.rightsGrid->rowCount(), 0);
    });
    mainForm->runCommand("操作权限");
    EXPECT_EQ(msgs.shown.at(0).caption, "删除");
    EXPECT_EQ(msgs.texts(), (QStringList{"确定删除该人员吗？", "确定删除该人员吗？"}));
    // Deleting the operator takes the stored rights along, leaving no rows that a later operator
    // of the same name would inherit.
    EXPECT_EQ(db.count("工作人员操作权限"), 0);
    EXPECT_TRUE(dialogs.allPlayed());
}

// Member 1001 exists before the backup and 1002 is added after it, so a true restore brings back
// the first and loses the second.
TEST_F(MaintenanceScreens, BackupThenRestoreBringsTheMainWindowBackToTheBackup) {
    SKIP_ON_SERVER("copies and rewrites the database file; on a server the administrator uses pg_dump and VACUUM");
    QTemporaryDir folder;
    db.exec("insert into [会员信息] ([会员卡号],[会员姓名]) values ('1001','张三')");
    memberListPage->load();
    // The reply for the folder chooser; the backup then lands in this folder as mry.clb instead of
    // the default folder.
    files.answer(folder.path());
    dialogs.on<TbackupForm>([&](TbackupForm& d) {
        EXPECT_TRUE(d.folderEdit->text().endsWith("backup"));
        d.chooseButton->click();
        d.backupButton->click();
    });
    mainForm->runCommand("数据备份");
    EXPECT_EQ(msgs.texts(), QStringList{"恭喜，您已经备份数据成功！"});
    const QString backup = QDir(folder.path()).filePath("mry.clb");
    ASSERT_TRUE(QFileInfo::exists(backup));

    db.exec("insert into [会员信息] ([会员卡号],[会员姓名]) values ('1002','李四')");
    memberListPage->load();
    EXPECT_EQ(listedMembers(), 3);  // the walk-in card and both members
    const QString text = QDir(folder.path()).filePath("members.clb");
    {
        // A plain text file with the right extension, to show that the content decides and not the
        // name. The block closes the file, so its text is on disk before the restore reads it.
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1001,张三\n");
    }
    msgs.clear();
    files.answer(backup);
    dialogs.on<TrestoreForm>([&](TrestoreForm& d) {
        // Three tries in one dialog: a blank name, a file that is no database, and the real
        // backup. The failed second try must leave the database usable for the third.
        d.fileEdit->setText("  ");
        d.restoreButton->click();
        d.fileEdit->setText(text);
        d.restoreButton->click();
        d.chooseButton->click();
        // The box may show the platform's own separators, so they are turned back before
        // comparing.
        EXPECT_EQ(QDir::fromNativeSeparators(d.fileEdit->text()), backup);
        d.restoreButton->click();
    });
    mainForm->runCommand("数据恢复");
    EXPECT_EQ(files.asked.back().filter, "*.clb");
    EXPECT_EQ(msgs.texts(),
              (QStringList{"恢复文件名称不能为空！", "恢复失败，数据库未改变：file is encrypted or is not a database",
                           "恭喜，您已经恢复数据成功！"}));
    EXPECT_EQ(db.count("会员信息", "[会员卡号]='1002'"), 0);
    EXPECT_EQ(db.count("会员信息", "[会员卡号]='1001'"), 1);
    // No load() is called after the restore. The count falls from 3 to 2 only if the restore
    // refreshes the member list itself.
    EXPECT_EQ(listedMembers(), 2);
}

// A second connection stands in for another program. While it reads, compaction must fail with
// advice to the user; once it has finished, the same button must succeed.
TEST_F(MaintenanceScreens, CompactionFailsWhileAnotherProgramReadsThenSucceeds) {
    SKIP_ON_SERVER("copies and rewrites the database file; on a server the administrator uses pg_dump and VACUUM");
    db.exec("insert into [会员信息] ([会员卡号],[会员姓名]) values ('1001','张三')");
    data::Connection other;
    other.open(db.path(), support::kDbKey);
    // In SQLite a plain begin takes no lock until something is read, so the select after it is
    // what makes this connection an active reader.
    other.execute("begin");
    other.scalar("select count(*) from [会员信息]");
    dialogs.on<TsjysForm>([&](TsjysForm& d) {
        d.startButton->click();
        // Ends the read while the dialog is still open, so the second click finds the database
        // free.
        other.execute("commit");
        d.startButton->click();
    });
    mainForm->runCommand("数据压缩");
    // The reload writes nothing while the reminder page is not in view (it
    // rebuilds the day's reminders when next shown), so the other reader
    // brings only the compaction's own answer.
    EXPECT_EQ(msgs.texts(),
              (QStringList{"压缩失败,可能是其它程序也打开了此数据库，请退出其它程序后再试。", "恭喜，您已经压缩数据成功！"}));
    EXPECT_EQ(db.count("会员信息", "[会员卡号]='1001'"), 1);
    EXPECT_EQ(listedMembers(), 2);
}

// The clearing group is part of the main window and needs no dialog handler. Its checks run in a
// fixed order: operator first, then dates, then the confirmation.
TEST_F(MaintenanceScreens, SelectiveClearingIsForTheSuperUserAndChecksDatesFirst) {
    auto* group = mainForm->findChild<DataClearingGroup*>();
    ASSERT_NE(group, nullptr);
    common::setCurrentOperator("王丽");
    group->okButton->click();
    EXPECT_EQ(msgs.texts(), QStringList{"只有超级用户可执行此功能！"});
    common::setCurrentOperator(common::kSuperUser);
    msgs.clear();
    group->consumptionsBox->setChecked(true);
    // February has no 30th day. The date message comes alone, so the user is not asked to confirm
    // a clearing that cannot run.
    group->consumptionsTo->setText("2026-02-30");
    group->okButton->click();
    EXPECT_EQ(msgs.texts(), QStringList{"请输入正确的日期！"});
    msgs.clear();
    group->consumptionsTo->setText("2026-03-03");
    // Gives every member points, so the final count of zero proves that the clearing removed them.
    db.exec("update [会员信息] set [会员积分]=9");
    group->pointsBox->setChecked(true);
    // The consumption box is still ticked, so both kinds are cleared under one confirmation. No
    // answer is queued, and the default reply lets the clearing go on.
    group->okButton->click();
    EXPECT_EQ(msgs.texts(), (QStringList{"清除后数据将不能恢复，是否确定要清除？", "清除数据完成！"}));
    EXPECT_EQ(msgs.shown.at(0).caption, "清除数据");
    EXPECT_EQ(db.count("会员信息", "[会员积分]<>0"), 0);
}

// The full cleanup empties the records, keeps the held ticket and the
// recharges its note names as kept, and leaves the member page empty.
TEST_F(MaintenanceScreens, TheFullCleanupSaysWhatItKeepsAndClearsTheMemberPage) {
    db.exec("insert into [会员信息] ([会员卡号],[会员姓名],[当前状态]) values ('1001','张三','可用')");
    // One settled ticket and one held ticket for the same card; only the settled one may
    // disappear.
    db.exec(
        "insert into [会员消费] ([消费编号],[会员卡号],[消费日期],[结帐状态]) values "
        "('20260301001','1001','2026-03-01 10:00:00','已结帐'),('20260302001','1001','2026-03-02 10:00:00','挂单')");
    db.exec("insert into [会员充值] ([会员卡号]) values ('1001')");
    // Brings the member onto the page first, as otherwise the empty page at the end would prove
    // nothing.
    memberPage->cardBox->setText("1001");
    QTest::keyClick(memberPage->cardBox, Qt::Key_Return);
    ASSERT_EQ(memberPage->shownCard(), "1001");
    dialogs.on<TsjqlForm>([](TsjqlForm& d) {
        EXPECT_EQ(d.windowTitle(), "数据清理");
        EXPECT_EQ(d.startButton->text(), "开始清理");
        // The note is compared with its line breaks, so rewrapping the text also fails here.
        EXPECT_EQ(
            d.note->toPlainText(),
            "    系统数据只能清理一次，请慎重使\n用本功能。本功能清除会员消费、兑换\n商品、事件提醒、到期提醒、商品进退\n"
            "单、员工提成等信息。未结帐的挂单、\n会员充值记录和系统各项基本档案各项\n数据不在清理范围，继续保留，如需清\n"
            "除请用户自行删除。");
        d.startButton->click();
    });
    mainForm->runCommand("数据清理");
    EXPECT_EQ(msgs.texts(), QStringList{"数据清理完毕！"});
    EXPECT_EQ(db.rows("select [消费编号] from [会员消费]"), (QList<QVariantMap>{{{"消费编号", "20260302001"}}}));
    EXPECT_EQ(db.count("会员充值"), 1);
    // The member record survives, so the page is emptied because of the cleanup and not because
    // its card is gone.
    EXPECT_EQ(db.count("会员信息", "[会员卡号]='1001'"), 1);
    EXPECT_EQ(memberPage->shownCard(), "");
    EXPECT_EQ(memberPage->cardBox->text(), "");
    EXPECT_EQ(memberPage->notesBox->toPlainText(), "");
}
