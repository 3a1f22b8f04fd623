/*
 * Drives openDatabase through its start-up faults on real files in temporary directories, and
 * checks the INI file's defaults and round trip. A successful open yields a lock and an open
 * connection; a failed one yields a fault, one error message and an exit code, with no lock and no
 * connection. The tests therefore photograph the directory listing and the file bytes before the
 * call and compare them afterwards. The lock has to live as long as the connection, since
 * releasing it is what lets another instance start.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

#include "data/GlossdeskDM.h"
#include "shell/IniFile.h"
#include "shell/Settings.h"
#include "shell/Startup.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "support/Fakes.h"
#include "support/OtherUser.h"
#include "support/TestDb.h"

namespace {

// Hidden entries are included so that a leftover lock or journal file shows up whatever its name;
// QDir sorts by name, so two listings compare directly.
QStringList entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// A missing file and an empty one both give an empty array; the directory listing is what tells
// them apart.
QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the file even for empty bytes, which is how the Empty case gets its file of length zero.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

const QFile::Permissions kReadOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
const QFile::Permissions kWriteAll = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
// Mode 0755. The execute bits matter, since a directory without them cannot be entered and the
// file in it could not be reached.
const QFile::Permissions kOpenDir = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                    QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

// Each start-up fault on a directory of its own: its own message (the
// engine's words as the detail), its own exit code, no connection, and the
// directory and the file exactly as they were.
TEST(Startup, EachFaultSaysItsCause) {
    enum Setup { Missing, WrongKey, Garbage, Empty, PlainDatabase, OtherSchema, Damaged, ReadOnlyFile, ReadOnlyDir };
    const struct {
        Setup setup;
        shell::StartFault fault;
        QString text;
    } cases[] = {
        {Missing, shell::StartFault::Missing,
         QStringLiteral("找不到或无法打开数据库文件，程序不能启动！\n详细信息：unable to open database file")},
        {WrongKey, shell::StartFault::NotOurs,
         QStringLiteral("数据库文件不是本系统的数据库，或者数据库密码不对，程序不能启动！\n"
                        "详细信息：file is encrypted or is not a database")},
        {Garbage, shell::StartFault::NotOurs,
         QStringLiteral("数据库文件不是本系统的数据库，或者数据库密码不对，程序不能启动！\n"
                        "详细信息：file is encrypted or is not a database")},
        {Empty, shell::StartFault::NotOurs,
         QStringLiteral("数据库文件不是本系统的数据库，或者数据库密码不对，程序不能启动！\n"
                        "详细信息：file is encrypted or is not a database")},
        {PlainDatabase, shell::StartFault::NotOurs,
         QStringLiteral("数据库文件不是本系统的数据库，或者数据库密码不对，程序不能启动！\n"
                        "详细信息：file is encrypted or is not a database")},
        {OtherSchema, shell::StartFault::NotOurs,
         QStringLiteral("数据库文件不是本系统的数据库，或者数据库密码不对，程序不能启动！\n"
                        "详细信息：no such table: 会员信息")},
        {Damaged, shell::StartFault::Damaged, QStringLiteral("数据库文件已损坏，请用备份恢复！\n详细信息：")},
        {ReadOnlyFile, shell::StartFault::ReadOnly,
         QStringLiteral("数据库文件是只读的，不能写入数据，请检查文件的权限！\n"
                        "详细信息：attempt to write a readonly database")},
        {ReadOnlyDir, shell::StartFault::LockDirectory,
         QStringLiteral("不能在数据库所在的文件夹中建立锁文件：该文件夹不可写入，请检查文件夹的权限！\n详细信息：")},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("mry.cld"));
        QString key = support::kDbKey;
        switch (c.setup) {
        case Missing: break;
        case WrongKey:
            QFile::copy(support::TestDb::templatePath(), path);
            key = QStringLiteral("wrong-key");
            break;
        case Garbage: writeFile(path, QByteArray(4096, 'x')); break;
        case Empty: writeFile(path, {}); break;
        case PlainDatabase:
        // Both files hold one table of another name. The one created with the right key gets past
        // decryption and fails only at the missing table 会员信息, hence its different detail text.
        case OtherSchema: {
            data::Connection other;
            other.create(path, c.setup == PlainDatabase ? QString() : support::kDbKey);
            other.execute(QStringLiteral("create table [客户] ([编号] INTEGER)"));
            // Closed before the snapshot below, so the bytes are final and no connection of the
            // test's own is in the way of the open.
            other.close();
            break;
        }
        case Damaged: {
            QFile::copy(support::TestDb::templatePath(), path);
            QFile f(path);
            // ReadWrite keeps the existing content, where WriteOnly would truncate it. The 64
            // bytes are overwritten in place, so the length stays the same and the key still fits;
            // that separates Damaged from NotOurs.
            f.open(QIODevice::ReadWrite);
            f.seek(f.size() - 2000);  // inside the last page
            f.write(QByteArray(64, '\0'));
            break;
        }
        case ReadOnlyFile:
        case ReadOnlyDir:
            QFile::copy(support::TestDb::templatePath(), path);
            // Exactly one thing refuses in each case: ReadOnlyFile is a 0444 file in a 0777
            // directory, ReadOnlyDir a 0666 file in a 0555 directory.
            QFile::setPermissions(path, c.setup == ReadOnlyFile ? kReadOnly : kReadOnly | kWriteAll);
            QFile::setPermissions(dir.path(), c.setup == ReadOnlyFile ? kOpenDir | kWriteAll
                                                                      : kOpenDir & ~QFile::Permissions(QFile::WriteOwner));
            break;
        }
        const QStringList before = entries(dir.path());
        const QByteArray content = contentOf(path);
        support::FakeMessages msgs;
        TglossdeskDMForm dm;
        shell::Opened opened;
        // Permission bits do not stop root, so these two opens run under another user; the guard's
        // scope ends before the checks, which need the test's own rights again.
        if (c.setup == ReadOnlyFile || c.setup == ReadOnlyDir) {
            support::AsOtherUser other;
            opened = shell::openDatabase(dm, path, key);
        } else {
            opened = shell::openDatabase(dm, path, key);
        }
        EXPECT_FALSE(opened);
        EXPECT_EQ(opened.lock, nullptr);
        EXPECT_EQ(opened.fault, c.fault) << c.setup;
        // The exit code is the fault's enum value, so renumbering StartFault changes what the
        // program returns to its caller.
        EXPECT_EQ(opened.exitCode(), static_cast<int>(c.fault));
        EXPECT_NE(opened.exitCode(), 0);
        // An ASSERT, because the lines below index shown[0].
        ASSERT_EQ(msgs.shown.size(), 1u) << c.setup;
        EXPECT_EQ(msgs.shown[0].caption, QStringLiteral("提示信息"));
        // Where the detail is not fixed here, only the beginning is compared; a missing file also
        // has its path appended on a line of its own.
        if (c.setup == Damaged || c.setup == ReadOnlyDir)
            EXPECT_TRUE(msgs.shown[0].text.startsWith(c.text)) << msgs.shown[0].text.toStdString();
        else if (c.setup == Missing)
            EXPECT_EQ(msgs.shown[0].text, c.text + "\n数据库文件：" + path);
        else
            EXPECT_EQ(msgs.shown[0].text, c.text) << c.setup;
        EXPECT_EQ(msgs.shown[0].icon, common::MsgIcon::Error);
        EXPECT_FALSE(dm.mainADOC.isOpen());
        EXPECT_EQ(entries(dir.path()), before) << c.setup;
        EXPECT_EQ(contentOf(path), content) << c.setup;
        // Gives the owner the write permission back, without which the temporary directory's
        // content could not be deleted by an ordinary user.
        QFile::setPermissions(dir.path(), kOpenDir);
    }
    // A full disk cannot be set up by the table above, so only its wording and the mapping of
    // SQLite's result code 13 to DiskFull are checked here.
    EXPECT_EQ(shell::startMessage(shell::StartFault::DiskFull, QStringLiteral("database or disk is full")),
              QStringLiteral("磁盘空间已满，程序不能启动，请先清理磁盘！\n详细信息：database or disk is full"));
    EXPECT_EQ(data::DbError(QStringLiteral("database or disk is full"), 13).kind(), data::DbError::Kind::DiskFull);
}

// A file system of its own, mounted for the test and gone after it.
class SmallDisk {
public:
    // Failure to mount is not an error: the reason is kept in why_ and the test skips itself with
    // it. The limit of 8 MB keeps filling the disk quick.
    SmallDisk() {
        if (::geteuid() != 0) {
            why_ = QStringLiteral("mounting a small file system needs root");
            return;
        }
        if (::mount("tmpfs", dir_.path().toLocal8Bit().constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=8m,mode=0700") != 0)
            why_ = QStringLiteral("mount refused: ") + QString::fromLocal8Bit(std::strerror(errno));
        else
            mounted_ = true;
    }
    ~SmallDisk() {
        // Runs before dir_ is destroyed, so the mount is gone when the directory under it is
        // removed. MNT_DETACH lets the unmount succeed even if a file on it is still open.
        if (mounted_) ::umount2(dir_.path().toLocal8Bit().constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    QString why() const { return why_; }
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString dir() const { return dir_.path(); }
    // Writes a filler file until the file system has no byte left.
    void fill() const {
        QFile f(path(QStringLiteral("filler")));
        f.open(QIODevice::WriteOnly);
        const QByteArray block(64 * 1024, 'x');
        // QFile buffers, so a write may seem to succeed on a full disk; only flush shows the
        // failure. Blocks of 64 KB fill most of the space, then single bytes take what is too
        // small for a block.
        while (f.write(block) == block.size() && f.flush()) {
        }
        const QByteArray byte(1, 'x');
        while (f.write(byte) == 1 && f.flush()) {
        }
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString why_;
};

// A start on a really full disk: the lock cannot be written, the start says
// so in its own words, ends with its code, and leaves the directory and the
// database as they were; with space again the program starts.
TEST(Startup, FullDiskIsToldAndChangesNothing) {
    SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
    const QString path = disk.path(QStringLiteral("mry.cld"));
    ASSERT_TRUE(QFile::copy(support::TestDb::templatePath(), path));
    disk.fill();
    // Without this the test could pass or fail for reasons that have nothing to do with a full
    // disk.
    ASSERT_EQ(QStorageInfo(disk.dir()).bytesAvailable(), 0);
    const QStringList before = entries(disk.dir());
    const QByteArray content = contentOf(path);

    support::FakeMessages msgs;
    TglossdeskDMForm dm;
    const shell::Opened opened = shell::openDatabase(dm, path, support::kDbKey);
    EXPECT_EQ(opened.fault, shell::StartFault::DiskFull);
    EXPECT_EQ(opened.exitCode(), 8);
    EXPECT_EQ(opened.lock, nullptr);
    ASSERT_EQ(msgs.shown.size(), 1u);
    // The detail is the directory here, since the lock failed before the engine had anything to
    // say.
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("磁盘空间已满，程序不能启动，请先清理磁盘！\n详细信息：") + disk.dir());
    EXPECT_EQ(msgs.shown[0].icon, common::MsgIcon::Error);
    EXPECT_FALSE(dm.mainADOC.isOpen());
    EXPECT_EQ(entries(disk.dir()), before);
    EXPECT_EQ(contentOf(path), content);

    ASSERT_TRUE(QFile::remove(disk.path(QStringLiteral("filler"))));
    // Uses the same dm again, which shows that the failed start left it fit for another try.
    const shell::Opened again = shell::openDatabase(dm, path, support::kDbKey);
    EXPECT_TRUE(again);
    EXPECT_EQ(dm.mainADOC.scalar(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
    // The connection has to let go of the file before the disk is unmounted; disk is declared
    // first and so is destroyed last, after the lock in again.
    dm.mainADOC.close();
}

// A second instance on the same database is refused and changes nothing.
TEST(Startup, SecondInstanceIsRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mry.cld"));
    QFile::copy(support::TestDb::templatePath(), path);
    support::FakeMessages msgs;
    TglossdeskDMForm first;
    // Not const, because the lock is released by hand further down.
    shell::Opened opened = shell::openDatabase(first, path, support::kDbKey);
    ASSERT_TRUE(opened);
    ASSERT_NE(opened.lock, nullptr);
    EXPECT_TRUE(first.mainADOC.isOpen());
    EXPECT_TRUE(msgs.shown.empty());

    TglossdeskDMForm second;
    const shell::Opened refused = shell::openDatabase(second, path, support::kDbKey);
    EXPECT_EQ(refused.fault, shell::StartFault::SecondInstance);
    EXPECT_EQ(refused.exitCode(), 2);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("本系统已经在运行，不能同时运行两个！"));
    EXPECT_EQ(msgs.shown[0].icon, common::MsgIcon::Error);
    EXPECT_FALSE(second.mainADOC.isOpen());

    // Once the first instance has ended, the program starts again.
    first.mainADOC.close();
    // Closing the connection comes first, so the database is never open without its lock.
    opened.lock.reset();
    EXPECT_TRUE(shell::openDatabase(second, path, support::kDbKey));
}

TEST(IniFile, NamedAfterTheProgramAndNeverCreatedByReading) {
    // An extension is replaced and a missing one is added, so Shop and Shop.exe share the same INI
    // name.
    EXPECT_EQ(shell::Settings::iniPathFor(QStringLiteral("/opt/shop/Shop")), QStringLiteral("/opt/shop/Shop.INI"));
    EXPECT_EQ(shell::Settings::iniPathFor(QStringLiteral("/opt/shop/Shop.exe")), QStringLiteral("/opt/shop/Shop.INI"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Shop.INI"));
    shell::IniFile ini(path);
    // With no file yet, the getters answer with defaults, and asking must not write those defaults
    // to disk.
    EXPECT_EQ(ini.input(), QString());
    EXPECT_EQ(ini.sign(), QStringLiteral("禾朗软件"));
    EXPECT_TRUE(ini.url().endsWith(QStringLiteral("/smsgbk.aspx")));
    EXPECT_FALSE(QFile::exists(path));

    ini.setSign(QStringLiteral("  美丽人生  "));
    ini.setInput(QStringLiteral(" 搜狗拼音输入法 "));
    // New IniFile objects read the values back from disk, so a value merely cached in ini would
    // not pass; the blanks were trimmed on the way.
    EXPECT_EQ(shell::IniFile(path).sign(), QStringLiteral("美丽人生"));
    EXPECT_EQ(shell::IniFile(path).input(), QStringLiteral("搜狗拼音输入法"));
    EXPECT_TRUE(shell::IniFile(path).url().endsWith(QStringLiteral("/smsgbk.aspx")));
}

}  // namespace
