/*
 * Tests the rules behind the maintenance dialogs without opening them: company details, operators
 * and their rights, clearing of old records, and database copies. A call that can be refused
 * returns std::nullopt when it succeeded, or a Refusal with text, icon and the field at fault;
 * database errors in the cleanups arrive as exceptions. Calls without a connection argument find
 * the database by themselves, so a TestDb or Ledger has to exist before them. The results are then
 * read back from the tables with plain SQL.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/Permission.h"
#include "common/Session.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/PasswordHash.h"
#include "maintenance/CompanyInfo.h"
#include "maintenance/DataCleanup.h"
#include "maintenance/DatabaseCopies.h"
#include "maintenance/OperatorRights.h"
#include "support/Fakes.h"
#include "support/TestDb.h"

using common::MsgIcon;
using common::Refusal;
using maintenance::OperatorField;
using support::TestDb;

namespace {

// Returns the whole table, so a comparison with one expected row also fails if a save adds a
// second row instead of changing the first.
QList<QVariantMap> shop(TestDb& db) { return db.rows("select * from [用户信息]"); }

}  // namespace

TEST(CompanyInfo, SavesTheTrimmedTextsAndRequiresAName) {
    TestDb db;
    // A name of blanks counts as empty. The refused save must write nothing, so the telephone
    // number given with it is lost and the old name stays.
    const auto refused = maintenance::saveCompanyInfo({"  ", "123", "", "", ""});
    EXPECT_EQ(refused, (Refusal{"公司名称不能为空！", MsgIcon::Warning, 0}));
    EXPECT_EQ(shop(db).at(0).value("用户名称"), "禾朗美容院");

    EXPECT_EQ(maintenance::saveCompanyInfo({" 丽人坊 ", " 0571-88886666 ", "", "", " 西湖路1号 "}), std::nullopt);
    EXPECT_EQ(shop(db), (QList<QVariantMap>{{{"用户名称", "丽人坊"},
                                             {"联系电话", "0571-88886666"},
                                             {"电子邮箱", ""},
                                             {"公司网址", ""},
                                             {"联系地址", "西湖路1号"}}}));
    EXPECT_EQ(maintenance::loadCompanyInfo().address, "西湖路1号");
}

TEST(CompanyInfo, AFileWithoutTheRowGetsItInserted) {
    TestDb db;
    // Without the row an update would change nothing, so saving has to insert one; loading gives
    // empty texts until then.
    db.exec("delete from [用户信息]");
    EXPECT_EQ(maintenance::loadCompanyInfo().name, "");
    EXPECT_EQ(maintenance::saveCompanyInfo({"丽人坊", "", "a@b.cn", "", ""}), std::nullopt);
    EXPECT_EQ(shop(db),
              (QList<QVariantMap>{
                  {{"用户名称", "丽人坊"}, {"联系电话", ""}, {"电子邮箱", "a@b.cn"}, {"公司网址", ""}, {"联系地址", ""}}}));
}

TEST(OperatorRights, ANewOperatorHasEveryRightOffUntilOneIsTicked) {
    TestDb db;
    support::FakeMessages msgs;
    // Name and password are both trimmed before use: \" abc \" matches the confirmation \"abc\",
    // and the stored hash verifies against the trimmed form.
    ASSERT_EQ(maintenance::addOperator(" 王丽 ", " abc ", "abc"), std::nullopt);
    EXPECT_EQ(maintenance::listedOperators(), QStringList{"王丽"});
    EXPECT_TRUE(
        data::PasswordHash::verify("abc", db.scalar("select [操作密码] from [操作人员] where [操作人员]='王丽'").toString()));
    const QList<maintenance::RightRow> rights = maintenance::rightsOf("王丽");
    ASSERT_EQ(rights.size(), db.count("操作权限集合表"));
    // The rights come in the order of the catalogue table, which lets the loop compare them row by
    // row, each one switched off.
    const QList<QVariantMap> catalogue = db.rows("select * from [操作权限集合表] order by rowid");
    for (int i = 0; i < rights.size(); ++i) {
        EXPECT_EQ(rights[i], (maintenance::RightRow{catalogue[i].value("系统功能类别").toString(),
                                                    catalogue[i].value("系统功能名称").toString(), false}));
    }

    common::setCurrentOperator("王丽");
    EXPECT_FALSE(common::CheckPermission("数据备份"));
    EXPECT_EQ(msgs.last().text, "对不起，您无权进行数据备份操作！");
    // The right counts from the next check on, with no new login, and it leaves the other rights
    // as they were.
    maintenance::setRight("王丽", "数据备份", true);
    EXPECT_TRUE(common::CheckPermission("数据备份"));
    EXPECT_FALSE(common::CheckPermission("数据恢复"));
    // The current operator outlives this test, so the super user is put back for those that
    // follow.
    common::setCurrentOperator(common::kSuperUser);
}

TEST(OperatorRights, RefusesInTheOrderOfTheChecks) {
    TestDb db;
    ASSERT_EQ(maintenance::addOperator("wangli", "abc", "abc"), std::nullopt);
    struct Case {
        QString name, password, confirm;
        Refusal expected;
    };
    // The first row breaks several rules at once, a blank name, a blank password and a different
    // confirmation, yet only the name is reported, as it is checked first. The last two rows show
    // that names are compared after trimming and without regard to case: WangLi collides with
    // wangli.
    const Case cases[] = {
        {" ", " ", "x", {"操作人员不能为空！", MsgIcon::Error, int(OperatorField::Name)}},
        {"李娜", "  ", "", {"操作密码不能为空！", MsgIcon::Error, int(OperatorField::Password)}},
        {"李娜", "abc", "abd", {"两次密码不同,请重新输入！", MsgIcon::Error, int(OperatorField::Mismatch)}},
        {" 超级用户 ", "abc", "abc", {"请输入不同的操作人员！", MsgIcon::Error, int(OperatorField::Duplicate)}},
        {"WangLi", "abc", "abc", {"请输入不同的操作人员！", MsgIcon::Error, int(OperatorField::Duplicate)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(maintenance::addOperator(c.name, c.password, c.confirm), c.expected) << c.name.toStdString();
    // The super user and wangli; none of the refused calls added a row.
    EXPECT_EQ(db.count("操作人员"), 2);
}

TEST(OperatorRights, DeletingTakesTheRightsAndSparesTheSuperUser) {
    TestDb db;
    ASSERT_EQ(maintenance::addOperator("王丽", "abc", "abc"), std::nullopt);
    // Neither this call nor the next has an effect on the super user: the account stays, and no
    // rights row is written for it.
    maintenance::removeOperator("超级用户");
    maintenance::setRight("超级用户", "数据备份", false);
    maintenance::removeOperator("王丽");
    EXPECT_EQ(db.count("操作人员"), 1);
    EXPECT_EQ(db.count("操作人员", "[操作人员]='超级用户'"), 1);
    EXPECT_EQ(db.count("工作人员操作权限"), 0);
    EXPECT_TRUE(maintenance::listedOperators().isEmpty());
}

namespace {

// A member and consumptions of 1 to 4 March with one line each, a held ticket of
// 2 March with its commission, and exchanges on 3 and 4 March.
struct Ledger {
    TestDb db;
    Ledger() {
        db.exec(
            "insert into [会员信息] ([会员卡号],[会员姓名],[会员积分],[累计消费],[卡内余额]) values "
            "('1001','张三',120,800,300)");
        // The times sit on the edges of a range ending on 3 March: X3 falls in its last second and
        // X4 on the midnight right after it. X2 lies inside the range but is held.
        const struct {
            const char* number;
            const char* date;
            const char* state;
        } tickets[] = {{"X1", "2026-03-01 00:00:00", "已结帐"},
                       {"X2", "2026-03-02 09:30:00", "挂单"},
                       {"X3", "2026-03-03 23:59:59", "已结帐"},
                       {"X4", "2026-03-04 00:00:00", "已结帐"}};
        for (const auto& t : tickets) {
            // One set of values serves all three inserts, so each ticket has a goods line and a
            // commission under the same number and date. Only the first statement uses the state.
            const QVariantMap p{{"n", t.number}, {"d", t.date}, {"s", t.state}};
            db.exec(
                "insert into [会员消费] ([消费编号],[会员卡号],[消费日期],[消费金额],[结帐状态]) values (:n,'1001',:d,10,:s)",
                p);
            db.exec("insert into [消费商品] ([消费编号],[会员卡号],[消费日期],[商品编号]) values (:n,'1001',:d,'S1')", p);
            db.exec("insert into [员工提成] ([员工姓名],[日期],[消费编号]) values ('小美',:d,:n)", p);
        }
        db.exec(
            "insert into [兑换商品记录] ([会员卡号],[兑换日期],[商品编号]) values "
            "('1001','2026-03-03 00:00:00','J1'),('1001','2026-03-04 00:00:00','J2')");
        db.exec("insert into [会员充值] ([会员卡号]) values ('1001')");
        db.exec("insert into [事件提醒] ([会员卡号]) values ('1001')");
    }
    // The table name goes into the SQL as it stands, so callers pass it with its brackets.
    QStringList numbers(const QString& table) {
        QStringList n;
        for (const QVariantMap& r : db.rows("select [消费编号] from " + table + " order by [消费编号]"))
            n.append(r.value("消费编号").toString());
        return n;
    }
};

}  // namespace

TEST(DataCleanup, ARangeTakesWholeDaysAndKeepsHeldTickets) {
    Ledger l;
    maintenance::Clearing c;
    c.consumptions = true;
    c.consumptionsFrom = QDate(2026, 3, 1);
    // The end date counts in full: X3 at 23:59:59 on the 3rd goes, X4 at 00:00 on the 4th stays.
    // X2 is spared because it is held, and its goods line stays with it.
    c.consumptionsTo = QDate(2026, 3, 3);
    c.exchanges = true;
    c.exchangesFrom = QDate(2026, 3, 1);
    c.exchangesTo = QDate(2026, 3, 3);
    maintenance::clearSelected(c);
    EXPECT_EQ(l.numbers("[会员消费]"), (QStringList{"X2", "X4"}));
    EXPECT_EQ(l.numbers("[消费商品]"), (QStringList{"X2", "X4"}));
    // Clearing a range leaves the commissions alone, even those of the deleted tickets X1 and X3.
    EXPECT_EQ(l.numbers("[员工提成]"), (QStringList{"X1", "X2", "X3", "X4"}));
    EXPECT_EQ(l.db.rows("select [商品编号] from [兑换商品记录]"), (QList<QVariantMap>{{{"商品编号", "J2"}}}));
    // Deleting consumptions does not lower the points or the total spent; those change only when
    // points is chosen, as below.
    EXPECT_EQ(l.db.rows("select [会员积分],[累计消费] from [会员信息] where [会员卡号]='1001'"),
              (QList<QVariantMap>{{{"会员积分", 120}, {"累计消费", 800.0}}}));

    maintenance::Clearing points;
    points.points = true;
    // Member 0000 is already in the new database. Giving it values shows that the reset reaches
    // all members, while the 300 on the card of 1001 is untouched.
    l.db.exec("update [会员信息] set [会员积分]=7,[累计消费]=70 where [会员卡号]='0000'");
    maintenance::clearSelected(points);
    EXPECT_EQ(l.db.rows("select [会员卡号],[会员积分],[累计消费],[卡内余额] from [会员信息] order by [会员卡号]"),
              (QList<QVariantMap>{{{"会员卡号", "0000"}, {"会员积分", 0}, {"累计消费", 0.0}, {"卡内余额", 0.0}},
                                  {{"会员卡号", "1001"}, {"会员积分", 0}, {"累计消费", 0.0}, {"卡内余额", 300.0}}}));
}

TEST(DataCleanup, EverythingGoesButHeldTicketsRechargesAndMasterData) {
    Ledger l;
    maintenance::clearAllRecords();
    EXPECT_EQ(l.numbers("[会员消费]"), QStringList{"X2"});
    EXPECT_EQ(l.numbers("[消费商品]"), QStringList{"X2"});
    // Unlike the clearing by range, this one also takes the commissions of the deleted tickets and
    // keeps only that of the held one.
    EXPECT_EQ(l.numbers("[员工提成]"), QStringList{"X2"});
    for (const char* t : {"兑换商品记录", "事件提醒", "到期提醒", "商品进退单"})
        EXPECT_EQ(l.db.count(QString::fromUtf8(t)), 0) << t;
    EXPECT_EQ(l.db.count("会员充值"), 1);
    // Points, total spent and balance belong to the member and survive the clearing of all
    // records.
    EXPECT_EQ(l.db.rows("select [会员卡号],[会员积分],[累计消费],[卡内余额] from [会员信息] where [会员卡号]='1001'"),
              (QList<QVariantMap>{{{"会员卡号", "1001"}, {"会员积分", 120}, {"累计消费", 800.0}, {"卡内余额", 300.0}}}));
}

// A statement failing half-way leaves every table as it was: the cleanups
// run in one transaction.
TEST(DataCleanup, AFailureHalfWayUndoesEveryDeletion) {
    Ledger l;
    const std::string before = l.db.dumpAll();
    // The trigger fires once for each row deleted, so it depends on the reminder that Ledger
    // inserts; with an empty table the clearing would succeed.
    l.db.exec("create trigger [拒绝清理] before delete on [事件提醒] begin select raise(abort, '拒绝'); end");
    EXPECT_THROW(maintenance::clearAllRecords(), data::DbError);
    maintenance::Clearing c;
    c.consumptions = c.exchanges = c.points = true;
    c.consumptionsFrom = c.exchangesFrom = QDate(2026, 3, 1);
    // The range covers all four tickets and both exchanges, so there are deletions to undo when
    // the reset of the points fails.
    c.consumptionsTo = c.exchangesTo = QDate(2026, 3, 4);
    l.db.exec("create trigger [拒绝清零] before update on [会员信息] begin select raise(abort, '拒绝'); end");
    EXPECT_THROW(maintenance::clearSelected(c), data::DbError);
    // The dump to compare with was taken before the triggers existed, so both are dropped first.
    l.db.exec("drop trigger [拒绝清理]");
    l.db.exec("drop trigger [拒绝清零]");
    EXPECT_EQ(l.db.dumpAll(), before);
}

// The copies answer with the dialog's own texts, point at the path box where
// the path is the fault, and leave the connection open whatever happens.
TEST(DatabaseCopies, RefusalsNameTheFaultAndKeepTheConnectionOpen) {
    SKIP_ON_SERVER("copies and rewrites the database file; on a server the administrator uses pg_dump and VACUUM");
    TestDb db;
    // This folder is never created; the backup has to refuse it and not make it.
    const QString missing = QDir(db.dir()).filePath("missing");
    EXPECT_EQ(maintenance::backUp(db.conn(), missing, support::kDbKey),
              (Refusal{"备份失败：备份路径不存在！", MsgIcon::Error, 0}));
    EXPECT_FALSE(QFileInfo::exists(missing));

    EXPECT_EQ(maintenance::checkRestore("", support::kDbKey), (Refusal{"恢复文件名称不能为空！", MsgIcon::Error, 0}));
    const QString text = QDir(db.dir()).filePath("members.clb");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1001,张三\n");
    }
    // Here the path is filled in and the content is at fault, so the refusal carries -1 and points
    // at no field.
    EXPECT_EQ(maintenance::checkRestore(text, support::kDbKey),
              (Refusal{"恢复失败，数据库未改变：file is encrypted or is not a database", MsgIcon::Error, -1}));

    data::Connection other;
    other.open(db.path(), support::kDbKey);
    other.execute("begin");
    // The read inside the open transaction holds a shared lock, which keeps the compaction from
    // getting the file for itself.
    other.scalar("select count(*) from [会员信息]");
    EXPECT_EQ(maintenance::compact(db.conn(), db.path(), support::kDbKey),
              (Refusal{"压缩失败,可能是其它程序也打开了此数据库，请退出其它程序后再试。", MsgIcon::Warning, -1}));
    // The connection has to be usable again even though the compaction failed.
    EXPECT_TRUE(db.conn().isOpen());
    other.execute("commit");
    other.close();

    // Backed up, changed, restored: the change is gone and the desk reads on.
    EXPECT_EQ(maintenance::backUp(db.conn(), db.dir(), support::kDbKey), std::nullopt);
    const QString backup = QDir(db.dir()).filePath("mry.clb");
    // Member 1002 is added after the backup, so its absence later proves that the restored data is
    // in use.
    db.exec("insert into [会员信息] ([会员卡号],[会员姓名]) values ('1002','李四')");
    EXPECT_EQ(maintenance::checkRestore(backup, support::kDbKey), std::nullopt);
    EXPECT_EQ(maintenance::restoreFrom(db.conn(), backup, db.path(), support::kDbKey), std::nullopt);
    EXPECT_TRUE(db.conn().isOpen());
    EXPECT_EQ(db.count("会员信息", "[会员卡号]='1002'"), 0);
    // The same call that was refused above succeeds now that the other connection is closed.
    EXPECT_EQ(maintenance::compact(db.conn(), db.path(), support::kDbKey), std::nullopt);
    EXPECT_TRUE(db.conn().isOpen());
}
