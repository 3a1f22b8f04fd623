#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "data/Connection.h"
#include "data/DatabaseFile.h"
#include "shell/ExitBackup.h"
#include "support/OtherUser.h"
#include "support/TestDb.h"

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
}

// What a backup holds, read with the key; it must be a sound database of
// the program that opens with no other key.
QString shopNameIn(const QString& path) {
    EXPECT_EQ(data::checkDatabaseFile(path, support::kDbKey), QString());
    EXPECT_NE(data::checkDatabaseFile(path, QStringLiteral("another key")), QString());
    data::Connection c;
    c.open(path, support::kDbKey);
    return c.scalar(QStringLiteral("select [用户名称] from [用户信息]")).toString();
}

TEST(ExitBackup, NamesTheCopyByDay) { EXPECT_EQ(shell::backupFileName(QDate(2025, 3, 7)), QStringLiteral("mry250307.clb")); }

// The exit backup is the engine's online backup into a keyed copy, checked
// and renamed into place; a second exit on the same day replaces the
// morning's copy, and the connection is closed afterwards.
TEST(ExitBackup, SecondExitTheSameDayReplacesTheCopy) {
    SKIP_ON_SERVER("copies the database file; a server desk makes no exit backup");
    support::TestDb db;
    QTemporaryDir backups;
    const QDate today = QDate::currentDate();
    db.exec(QStringLiteral("update [用户信息] set [用户名称]='上午'"));
    EXPECT_EQ(shell::ExitBackup(db.conn(), db.path(), backups.path(), support::kDbKey, today), QString());
    EXPECT_FALSE(db.conn().isOpen());
    const QString copy = QDir(backups.path()).filePath(shell::backupFileName(today));
    EXPECT_EQ(shopNameIn(copy), QStringLiteral("上午"));

    db.conn().open(db.path(), support::kDbKey);
    db.exec(QStringLiteral("update [用户信息] set [用户名称]='午后'"));
    EXPECT_EQ(shell::ExitBackup(db.conn(), db.path(), backups.path(), support::kDbKey, today), QString());
    EXPECT_EQ(QDir(backups.path()).entryList(QDir::Files), QStringList{shell::backupFileName(today)});
    EXPECT_EQ(shopNameIn(copy), QStringLiteral("午后"));
}

// Another program holding a write lock on the file makes the backup fail
// out loud; the morning's copy stays.
TEST(ExitBackup, AnotherProgramWritingIsReportedNotCopied) {
    SKIP_ON_SERVER("copies the database file; a server desk makes no exit backup");
    support::TestDb db;
    QTemporaryDir backups;
    const QDate today(2025, 3, 7);
    const QString morning = QDir(backups.path()).filePath(shell::backupFileName(today));
    writeFile(morning, "morning");
    data::Connection other;
    other.open(db.path(), support::kDbKey);
    other.execute(QStringLiteral("begin exclusive"));
    const QString failure = shell::ExitBackup(db.conn(), db.path(), backups.path(), support::kDbKey, today);
    EXPECT_TRUE(failure.startsWith(QStringLiteral("不能把数据库复制到备份文件夹“") + backups.path() + QStringLiteral("”（")))
        << failure.toStdString();
    EXPECT_FALSE(db.conn().isOpen());
    EXPECT_EQ(readAll(morning), QByteArray("morning"));
    EXPECT_EQ(QDir(backups.path()).entryList(QDir::Files), QStringList{shell::backupFileName(today)});
    other.execute(QStringLiteral("rollback"));
}

// Backups are kept 30 days by their creation date; only .clb files are ever
// deleted. The files here are created now, so the exit is dated ahead.
TEST(ExitBackup, KeepsThirtyDaysAndOnlyDeletesBackups) {
    SKIP_ON_SERVER("copies the database file; a server desk makes no exit backup");
    const struct {
        int daysAhead;
        bool oldKept;
    } cases[] = {{30, true}, {31, false}};
    for (const auto& c : cases) {
        support::TestDb db;
        QTemporaryDir backups;
        const QString old = QDir(backups.path()).filePath(QStringLiteral("mry200101.clb"));
        const QString notes = QDir(backups.path()).filePath(QStringLiteral("notes.txt"));
        writeFile(old, "old");
        writeFile(notes, "keep");
        const QDate exitDay = QDate::currentDate().addDays(c.daysAhead);
        shell::ExitBackup(db.conn(), db.path(), backups.path(), support::kDbKey, exitDay);
        EXPECT_EQ(QFile::exists(old), c.oldKept) << c.daysAhead;
        EXPECT_EQ(readAll(notes), QByteArray("keep"));
        EXPECT_TRUE(QFile::exists(QDir(backups.path()).filePath(shell::backupFileName(exitDay))));
    }
}

TEST(ExitBackup, CreatesTheDirectoryOrSaysItCannot) {
    SKIP_ON_SERVER("copies the database file; a server desk makes no exit backup");
    support::TestDb db;
    QTemporaryDir root;
    const QString fresh = root.filePath(QStringLiteral("hlbak"));
    shell::ExitBackup(db.conn(), db.path(), fresh, support::kDbKey, QDate(2025, 3, 7));
    EXPECT_TRUE(QFile::exists(QDir(fresh).filePath(QStringLiteral("mry250307.clb"))));

    // A directory that cannot be created (a file stands in its way).
    const QString blocker = root.filePath(QStringLiteral("file"));
    writeFile(blocker, "x");
    db.conn().open(db.path(), support::kDbKey);
    EXPECT_EQ(shell::ExitBackup(db.conn(), db.path(), blocker + QStringLiteral("/hlbak"), support::kDbKey, QDate(2025, 3, 7)),
              QStringLiteral("不能建立备份文件夹“") + blocker + QStringLiteral("/hlbak”。"));
    EXPECT_FALSE(db.conn().isOpen());
    EXPECT_EQ(readAll(blocker), QByteArray("x"));
}

// A copy that cannot be made is reported, and no earlier backup is lost: not
// the morning's copy of the same day, not one past the thirty days.
TEST(ExitBackup, AFailedCopyIsReportedAndKeepsEveryEarlierBackup) {
    SKIP_ON_SERVER("copies the database file; a server desk makes no exit backup");
    const QDate today(2025, 3, 7);
    enum Way { Unwritable, DatabaseGone };
    for (const Way way : {Unwritable, DatabaseGone}) {
        QTemporaryDir root;
        // Group and others alike: the test may run as root, whose groups
        // the other user keeps.
        const QFile::Permissions read = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        const QFile::Permissions enter = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        QFile::setPermissions(root.path(), read | enter | QFile::WriteOwner);
        const QString database = root.filePath(QStringLiteral("mry.cld"));
        QFile::copy(support::TestDb::templatePath(), database);
        QFile::setPermissions(database, read | QFile::WriteOwner);
        const QString backups = root.filePath(QStringLiteral("hlbak"));
        QDir().mkpath(backups);
        const QString morning = QDir(backups).filePath(shell::backupFileName(today));
        const QString old = QDir(backups).filePath(QStringLiteral("mry250101.clb"));
        writeFile(morning, "morning");
        writeFile(old, "old");
        QFile::setPermissions(backups, read | enter);
        data::Connection c;
        c.open(database, support::kDbKey);
        QString failure;
        if (way == DatabaseGone) {
            QFile::remove(database);
            failure = shell::ExitBackup(c, database, backups, support::kDbKey, today);
            EXPECT_EQ(failure, QStringLiteral("找不到数据库文件“") + database + QStringLiteral("”。"));
        } else {
            support::AsOtherUser other;
            failure = shell::ExitBackup(c, database, backups, support::kDbKey, today);
        }
        if (way == Unwritable) {
            EXPECT_TRUE(failure.startsWith(QStringLiteral("不能把数据库复制到备份文件夹“") + backups + QStringLiteral("”（")))
                << failure.toStdString();
        }
        EXPECT_EQ(shell::backupFailedText(failure), QStringLiteral("备份失败：") + failure);
        EXPECT_FALSE(c.isOpen());
        EXPECT_EQ(readAll(morning), QByteArray("morning"));
        EXPECT_EQ(readAll(old), QByteArray("old"));
        EXPECT_EQ(QDir(backups).entryList(QDir::Files),
                  (QStringList{QStringLiteral("mry250101.clb"), QStringLiteral("mry250307.clb")}));
        QFile::setPermissions(backups, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

}  // namespace
