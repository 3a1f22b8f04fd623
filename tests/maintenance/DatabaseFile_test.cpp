/*
 * Checks backup, restore and compaction on real encrypted database files in the folder of a
 * TestDb. The usual course is to fill tables, take a dump, run the operation and compare a second
 * dump with the first, along with file modes and leftover work files. A backup runs over the open
 * connection, whereas restore and compaction work on the file by path, so the tests close the
 * connection first. Restore is handed a callback that opens it again; after compaction the test
 * reopens it itself. On a server each test is skipped.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data/DatabaseFile.h"
#include "data/Schema.h"
#include "support/TestDb.h"

using support::kDbKey;
using support::TestDb;

namespace {

// Row counts of every table of the program.
std::map<QString, int> counts(TestDb& db) {
    std::map<QString, int> n;
    // SQLite's own counter table is left out. Since the names are the keys, comparing two maps
    // also shows a table that was lost or added.
    for (const QVariantMap& r : db.rows("select name from sqlite_master where type='table' and name<>'sqlite_sequence'"))
        n[r.value("name").toString()] = db.count(r.value("name").toString());
    return n;
}

// Each text is 200 characters of three UTF-8 bytes, about 600 bytes a row, so n sets the file
// size: 300 rows make some 180,000 bytes. One transaction spares a disk sync for each row.
void addReminders(TestDb& db, int n) {
    data::Transaction t(db.conn());
    for (int i = 0; i < n; ++i)
        db.exec("insert into [事件提醒] ([会员卡号],[提醒内容]) values (:k,:m)",
                {{"k", QString::number(i)}, {"m", QString(200, QChar(u'事'))}});
    t.commit();
}

// Permission bits without the file type. A file that cannot be read by stat gives 0, so it can
// never pass for the expected 0600.
mode_t modeOf(const QString& path) {
    struct stat st {};
    return stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// A failed ASSERT leaves just this helper, not the test that called it; the test is still marked
// as failed.
void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

}  // namespace

TEST(Backup, RestoreBringsBackEveryTableAsBackedUp) {
    SKIP_ON_SERVER("copies and rewrites the database file; on a server the administrator uses pg_dump and VACUUM");
    // Under 022 a plainly created file would get mode 0644, so the 0600 expected below must come
    // from the code under test and not from the caller's umask. The umask belongs to the whole
    // process, hence the reset at the end.
    const mode_t umaskBefore = umask(022);
    TestDb db;
    db.exec("insert into [会员信息] ([会员卡号],[会员姓名]) values ('1001','张三')");
    const QString target = QDir(db.dir()).filePath("mry.clb");
    // The target already exists, so the backup has to replace it and not merely create it.
    write(target, "an older backup");
    data::backupDatabase(db.conn(), target, kDbKey);
    EXPECT_EQ(data::checkDatabaseFile(target, kDbKey), "");
    EXPECT_FALSE(QFileInfo::exists(target + ".part"));
    EXPECT_EQ(modeOf(target), mode_t(0600));
    EXPECT_NE(data::checkDatabaseFile(target, "another key"), "");  // written with the key, not plain
    const auto before = counts(db);
    const std::string dumpBefore = db.dumpAll();

    db.exec("insert into [会员信息] ([会员卡号],[会员姓名]) values ('1002','李四')");
    // One row is added and a whole table emptied, so the restore has to remove new data as well as
    // bring back lost data.
    db.exec("delete from [操作权限集合表]");
    db.conn().close();
    // The callback opens the connection on the restored file; the assertion after it relies on
    // that having happened.
    data::restoreDatabase(target, db.path(), kDbKey, [&] { db.conn().open(db.path(), kDbKey); });
    ASSERT_TRUE(db.conn().isOpen());
    EXPECT_EQ(counts(db), before);
    EXPECT_EQ(db.dumpAll(), dumpBefore);
    EXPECT_FALSE(QFileInfo::exists(db.path() + ".old"));
    EXPECT_FALSE(QFileInfo::exists(db.path() + ".new"));
    EXPECT_EQ(modeOf(db.path()), mode_t(0600));
    umask(umaskBefore);
}

TEST(Backup, IntoAMissingFolderFailsAndLeavesNothing) {
    SKIP_ON_SERVER("copies and rewrites the database file; on a server the administrator uses pg_dump and VACUUM");
    TestDb db;
    const QString target = QDir(db.dir()).filePath("missing/mry.clb");
    EXPECT_THROW(data::backupDatabase(db.conn(), target, kDbKey), data::DbError);
    // The folder must not be created on the way to the failure.
    EXPECT_FALSE(QFileInfo::exists(QDir(db.dir()).filePath("missing")));
}

TEST(Restore, RefusesWhatIsNotASoundCopyAndKeepsTheLiveFile) {
    SKIP_ON_SERVER("copies and rewrites the database file; on a server the administrator uses pg_dump and VACUUM");
    TestDb db;
    addReminders(db, 300);
    const QString good = QDir(db.dir()).filePath("good.clb");
    data::backupDatabase(db.conn(), good, kDbKey);
    const QByteArray bytes = readAll(good);
    // Makes sure that half of the copy still spans several pages of 4096 bytes, so the cut case is
    // a damaged database and not a mere stub.
    ASSERT_GT(bytes.size(), 8 * 4096);

    // Another key: a copy made through a connection keyed otherwise.
    const QString otherKey = QDir(db.dir()).filePath("other.clb");
    data::Schema::createDatabase(otherKey, "another key", "8888", QDate(2025, 3, 7));

    struct Case {
        const char* name;
        QByteArray content;  // empty: use otherKey
        QString expected;    // the start of the reason
    };
    // An empty expected text means that any reason will do, as for the cut copy. An empty content
    // selects the file made with the other key.
    const Case cases[] = {
        {"text file", "会员卡号,会员姓名\n1001,张三\n", "file is encrypted or is not a database"},
        {"another key", {}, "file is encrypted or is not a database"},
        {"cut in the middle", bytes.left(bytes.size() / 2), ""},
    };
    // Added after the good copy was taken, so the live data differs from it and a partly applied
    // restore would show in the dump.
    db.exec("insert into [会员信息] ([会员卡号],[会员姓名]) values ('1001','张三')");
    const std::string live = db.dumpAll();
    for (const Case& c : cases) {
        const QString file = c.content.isEmpty() ? otherKey : QDir(db.dir()).filePath("bad.clb");
        if (!c.content.isEmpty()) write(file, c.content);
        const QString reason = data::checkDatabaseFile(file, kDbKey);
        EXPECT_FALSE(reason.isEmpty()) << c.name;
        if (!c.expected.isEmpty()) {
            EXPECT_TRUE(reason.startsWith(c.expected)) << c.name << ": " << reason.toStdString();
        }
        // Each round closes the connection for the restore and opens it again afterwards, so the
        // next case starts from the same live file.
        db.conn().close();
        bool reopened = false;
        EXPECT_THROW(data::restoreDatabase(file, db.path(), kDbKey, [&] { reopened = true; }), data::DbError) << c.name;
        // The refusal has to come before the reconnect callback is ever called.
        EXPECT_FALSE(reopened) << c.name;
        db.conn().open(db.path(), kDbKey);
        EXPECT_EQ(db.dumpAll(), live) << c.name;
        EXPECT_EQ(data::checkDatabaseFile(db.path(), kDbKey), "") << c.name;
    }
}

TEST(Restore, AFailedReconnectPutsTheOldFileBack) {
    SKIP_ON_SERVER("copies and rewrites the database file; on a server the administrator uses pg_dump and VACUUM");
    TestDb db;
    const QString backup = QDir(db.dir()).filePath("mry.clb");
    data::backupDatabase(db.conn(), backup, kDbKey);
    db.exec("insert into [会员信息] ([会员卡号],[会员姓名]) values ('1001','张三')");
    db.conn().close();
    int attempts = 0;
    EXPECT_THROW(data::restoreDatabase(backup, db.path(), kDbKey,
                                       [&] {
                                           // The first call fails on the restored file, the second
                                           // opens the old one that was put back. The error still
                                           // reaches the caller, and member 1001, added after the
                                           // backup, proves which file is live.
                                           if (++attempts == 1) throw data::DbError("unable to open");
                                           db.conn().open(db.path(), kDbKey);
                                       }),
                 data::DbError);
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(db.count("会员信息", "[会员卡号]='1001'"), 1);
}

TEST(Compaction, ShrinksTheFileAndKeepsEveryRowAndCounter) {
    SKIP_ON_SERVER("copies and rewrites the database file; on a server the administrator uses pg_dump and VACUUM");
    const mode_t umaskBefore = umask(022);
    TestDb db;
    addReminders(db, 3000);
    // SQLite normally keeps freed pages inside the file, so dropping 2990 of 3000 rows leaves it
    // large until it is compacted.
    db.exec("delete from [事件提醒] where [编号]>10");
    const std::string dump = db.dumpAll();
    // The counter stands at 3000 although the highest remaining number is 10. It has to survive
    // the compaction, or numbers already used would be given out again.
    const QVariant sequence = db.scalar("select seq from sqlite_sequence where name='事件提醒'");
    const QString stale = QDir(db.dir()).filePath("mry1.cld");
    // A leftover at the working path must neither stop the compaction nor remain after it.
    write(stale, "left from an earlier attempt");
    db.conn().close();
    const qint64 before = QFileInfo(db.path()).size();

    data::compactDatabase(db.path(), stale, kDbKey);
    EXPECT_LT(QFileInfo(db.path()).size(), before / 4);
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_FALSE(QFileInfo::exists(db.path() + "-journal"));
    EXPECT_EQ(modeOf(db.path()), mode_t(0600));
    db.conn().open(db.path(), kDbKey);
    EXPECT_EQ(db.dumpAll(), dump);
    EXPECT_EQ(db.scalar("select seq from sqlite_sequence where name='事件提醒'"), sequence);
    EXPECT_EQ(sequence.toInt(), 3000);
    umask(umaskBefore);
}

TEST(Compaction, FailsWhileAnotherConnectionReadsAndLosesNothing) {
    SKIP_ON_SERVER("copies and rewrites the database file; on a server the administrator uses pg_dump and VACUUM");
    TestDb db;
    addReminders(db, 50);
    const std::string dump = db.dumpAll();
    const QString copy = QDir(db.dir()).filePath("mry1.cld");
    db.conn().close();
    data::Connection other;
    other.open(db.path(), kDbKey);
    other.execute("begin");
    // A plain begin takes no lock in SQLite; it is this read that takes the shared lock and holds
    // it until the commit.
    EXPECT_EQ(other.scalar("select count(*) from [事件提醒]").toInt(), 50);
    EXPECT_THROW(data::compactDatabase(db.path(), copy, kDbKey), data::DbBusy);
    other.execute("commit");
    other.close();
    EXPECT_FALSE(QFileInfo::exists(copy));
    db.conn().open(db.path(), kDbKey);
    EXPECT_EQ(db.dumpAll(), dump);
}
