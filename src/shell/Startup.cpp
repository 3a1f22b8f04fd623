#include "shell/Startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include "common/Messages.h"
#include "data/DbError.h"
#include "data/GlossdeskDM.h"
#include "data/OwnerOnly.h"

namespace shell {

namespace {

bool diskFull(const QString& dir) {
    const QStorageInfo s(dir);
    return s.isValid() && s.bytesAvailable() == 0;
}

// What the engine's refusal means for a start.
StartFault faultOf(const data::DbError& e, const QString& path) {
    if (diskFull(QFileInfo(path).absolutePath())) return StartFault::DiskFull;
    using Kind = data::DbError::Kind;
    switch (e.kind()) {
    case Kind::DiskFull: return StartFault::DiskFull;
    case Kind::ReadOnly: return StartFault::ReadOnly;
    case Kind::NotADatabase: return StartFault::NotOurs;
    case Kind::Damaged: return StartFault::Damaged;
    case Kind::CannotOpen: return StartFault::Missing;
    case Kind::Other: break;
    }
    return StartFault::Other;
}

// An unencrypted database of the engine: never this program's.
bool plainDatabase(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

Opened failed(StartFault fault, const QString& detail) {
    common::error(startMessage(fault, detail));
    Opened o;
    o.fault = fault;
    return o;
}

}  // namespace

QString startMessage(StartFault fault, const QString& detail) {
    QString text;
    switch (fault) {
    case StartFault::None: return {};
    case StartFault::SecondInstance: return kSecondInstance;
    case StartFault::LockDirectory:
        text = QStringLiteral("不能在数据库所在的文件夹中建立锁文件：该文件夹不可写入，请检查文件夹的权限！");
        break;
    case StartFault::Missing: text = QStringLiteral("找不到或无法打开数据库文件，程序不能启动！"); break;
    case StartFault::ReadOnly: text = QStringLiteral("数据库文件是只读的，不能写入数据，请检查文件的权限！"); break;
    case StartFault::NotOurs:
        text = QStringLiteral("数据库文件不是本系统的数据库，或者数据库密码不对，程序不能启动！");
        break;
    case StartFault::Damaged: text = QStringLiteral("数据库文件已损坏，请用备份恢复！"); break;
    case StartFault::DiskFull: text = QStringLiteral("磁盘空间已满，程序不能启动，请先清理磁盘！"); break;
    case StartFault::Other: text = QStringLiteral("数据库打开失败，程序不能启动！"); break;
    case StartFault::ServerUnreachable: text = QStringLiteral("无法连接数据库服务器，程序不能启动！"); break;
    case StartFault::ServerEmpty:
        text = QStringLiteral("数据库服务器上的数据库不是本系统的数据库，请先用 mkdb --server 建立，程序不能启动！");
        break;
    case StartFault::UnknownEngine:
        text = QStringLiteral("数据库引擎的设置不对（只能是 file 或 postgresql），程序不能启动！");
        break;
    }
    if (!detail.isEmpty()) text += QStringLiteral("\n详细信息：") + detail;
    return text;
}

Opened openDatabase(TglossdeskDMForm& dm, const QString& path, const QString& key) {
    const QString dir = QFileInfo(path).absolutePath();
    std::unique_ptr<QLockFile> lock;
    // Only an existing file gets a lock beside it: a failed start leaves the
    // directory exactly as it was.
    if (QFileInfo::exists(path)) {
        lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
        lock->setStaleLockTime(0);  // a crashed instance leaves a lock whose process is gone
        if (!lock->tryLock(0)) {
            switch (lock->error()) {
            case QLockFile::LockFailedError: return failed(StartFault::SecondInstance, {});
            case QLockFile::PermissionError: return failed(StartFault::LockDirectory, dir);
            default:
                QFile::remove(path + QStringLiteral(".lock"));  // a lock begun on a full disk
                return failed(diskFull(dir) ? StartFault::DiskFull : StartFault::Other, dir);
            }
        }
    }
    StartFault fault = StartFault::None;
    QString detail;
    try {
        dm.mainADOC.close();
        dm.mainADOC.open(path, key);
        // The engine opens a file it may not write for reading only and
        // fails at the first sale; the start says so instead.
        if (dm.mainADOC.readOnly()) {
            fault = StartFault::ReadOnly;
            detail = QStringLiteral("attempt to write a readonly database");
        } else if (!dm.mainADOC.hasTable(QStringLiteral("会员信息"))) {
            fault = StartFault::NotOurs;
            detail = QStringLiteral("no such table: 会员信息");
        } else if (const QString problem = dm.mainADOC.damage(); !problem.isEmpty()) {
            fault = StartFault::Damaged;
            detail = problem;
        }
    } catch (const data::DbError& e) {
        fault = plainDatabase(path) ? StartFault::NotOurs : faultOf(e, path);
        detail = e.text();
        // A new installation has no database yet: the message names where it is looked for.
        if (!QFileInfo::exists(path)) detail += QStringLiteral("\n数据库文件：") + QDir::toNativeSeparators(path);
    }
    if (fault != StartFault::None) {
        dm.mainADOC.close();
        lock.reset();  // unlocks and removes the lock file
        return failed(fault, detail);
    }
    if (lock) data::ownerOnly(lock->fileName());
    Opened o;
    o.lock = std::move(lock);
    return o;
}

Opened openServerDatabase(TglossdeskDMForm& dm, const data::ServerAddress& address) {
    try {
        dm.mainADOC.close();
        dm.mainADOC.openServer(address);
        if (!dm.mainADOC.hasTable(QStringLiteral("会员信息"))) {
            dm.mainADOC.close();
            return failed(StartFault::ServerEmpty, address.database);
        }
    } catch (const data::DbError& e) {
        dm.mainADOC.close();
        return failed(StartFault::ServerUnreachable, e.text());
    }
    return Opened();
}

Opened refuseUnknownEngine() { return failed(StartFault::UnknownEngine, {}); }

}  // namespace shell
