#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "shell/ExitBackup.h"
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

TEST(ExitBackup, NamesTheCopyByDay) {
    EXPECT_EQ(shell::backupFileName(QDate(2025, 3, 7)), QStringLiteral("mry250307.clb"));
}

// A second exit on the same day replaces the morning's copy; the copy is
// taken after the connection is closed.
TEST(ExitBackup, SecondExitTheSameDayReplacesTheCopy) {
    support::TestDb db;
    QTemporaryDir backups;
    const QDate today = QDate::currentDate();
    shell::ExitBackup(db.conn(), db.path(), backups.path(), today);
    EXPECT_FALSE(db.conn().isOpen());
    const QString copy = QDir(backups.path()).filePath(shell::backupFileName(today));
    EXPECT_EQ(readAll(copy), readAll(db.path()));

    db.conn().open(db.path(), support::kDbKey);
    db.exec(QStringLiteral("update [用户信息] set [用户名称]='午后'"));
    shell::ExitBackup(db.conn(), db.path(), backups.path(), today);
    EXPECT_EQ(QDir(backups.path()).entryList(QDir::Files), QStringList{shell::backupFileName(today)});
    EXPECT_EQ(readAll(copy), readAll(db.path()));
}

// Backups are kept 30 days by their creation date; only .clb files are ever
// deleted. The files here are created now, so the exit is dated ahead.
TEST(ExitBackup, KeepsThirtyDaysAndOnlyDeletesBackups) {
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
        shell::ExitBackup(db.conn(), db.path(), backups.path(), exitDay);
        EXPECT_EQ(QFile::exists(old), c.oldKept) << c.daysAhead;
        EXPECT_EQ(readAll(notes), QByteArray("keep"));
        EXPECT_TRUE(QFile::exists(QDir(backups.path()).filePath(shell::backupFileName(exitDay))));
    }
}

TEST(ExitBackup, CreatesTheDirectoryOrSkipsSilently) {
    support::TestDb db;
    QTemporaryDir root;
    const QString fresh = root.filePath(QStringLiteral("hlbak"));
    shell::ExitBackup(db.conn(), db.path(), fresh, QDate(2025, 3, 7));
    EXPECT_TRUE(QFile::exists(QDir(fresh).filePath(QStringLiteral("mry250307.clb"))));

    // A directory that cannot be created (a file stands in its way).
    const QString blocker = root.filePath(QStringLiteral("file"));
    writeFile(blocker, "x");
    db.conn().open(db.path(), support::kDbKey);
    EXPECT_NO_THROW(shell::ExitBackup(db.conn(), db.path(), blocker + QStringLiteral("/hlbak"), QDate(2025, 3, 7)));
    EXPECT_FALSE(db.conn().isOpen());
    EXPECT_EQ(readAll(blocker), QByteArray("x"));
}

}  // namespace
