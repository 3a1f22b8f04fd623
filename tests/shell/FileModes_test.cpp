/*
 * Creates a database, opens it, writes the INI file and makes an exit backup in a fresh directory,
 * then compares the permission bits of what these steps left on disk. The backup uses the
 * connection that opening set up, so it has to come after it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QTemporaryDir>

#include "data/Connection.h"
#include "data/GlossdeskDM.h"
#include "data/Schema.h"
#include "shell/ExitBackup.h"
#include "shell/IniFile.h"
#include "shell/Startup.h"
#include "support/Fakes.h"
#include "support/TestDb.h"

namespace {

// The mask drops the file type and keeps the permission bits. A path that cannot be examined gives
// 0, so a missing file fails the comparison with 0600.
mode_t modeOf(const QString& path) {
    struct stat st {};
    if (stat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

// The database, its lock, the INI file and every backup are the owner's
// alone, even when the program starts under the usual umask of 022.
TEST(FileModes, TheShopsFilesAreTheOwnersOnly) {
    // The umask belongs to the whole process, so the old value is kept and put back at the end.
    const mode_t before = umask(022);
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("mry.cld"));
    data::Schema::createDatabase(database, support::kDbKey, support::kSuperPassword, QDate(2025, 3, 7));
    support::FakeMessages msgs;
    TglossdeskDMForm dm;
    const shell::Opened opened = shell::openDatabase(dm, database, support::kDbKey);
    ASSERT_TRUE(opened) << (msgs.shown.empty() ? std::string() : msgs.shown[0].text.toStdString());
    const QString ini = dir.filePath(QStringLiteral("mry.INI"));
    shell::IniFile(ini).setSign(QStringLiteral("美丽人生"));
    const QString backups = dir.filePath(QStringLiteral("hlbak"));
    EXPECT_EQ(shell::ExitBackup(dm.mainADOC, database, backups, support::kDbKey, QDate(2025, 3, 7)), QString());
    const QString backup = QDir(backups).filePath(QStringLiteral("mry250307.clb"));
    for (const QString& path : QStringList{database, database + QStringLiteral(".lock"), ini, backup})
        EXPECT_EQ(modeOf(path), mode_t(0600)) << path.toStdString();
    EXPECT_EQ(modeOf(backups), mode_t(0700));
    umask(before);
}

}  // namespace
