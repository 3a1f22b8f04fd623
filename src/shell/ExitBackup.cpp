#include "shell/ExitBackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data/Connection.h"
#include "data/DatabaseFile.h"

namespace shell {

QString backupFileName(const QDate& today) {
    return QStringLiteral("mry") + today.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".clb");
}

QString ExitBackup(data::Connection& connection, const QString& databasePath, const QString& backupDir, const QString& key,
                   const QDate& today) {
    // Whatever happens, the program leaves with the connection closed.
    struct CloseAtEnd {
        data::Connection& c;
        ~CloseAtEnd() { c.close(); }
    } closeAtEnd{connection};
    QDir dir(backupDir);
    if (!dir.exists()) {
        if (!QDir().mkpath(backupDir) || !dir.exists())
            return QStringLiteral("不能建立备份文件夹“") + QDir::toNativeSeparators(backupDir) + QStringLiteral("”。");
        QFile::setPermissions(backupDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    if (!QFileInfo::exists(databasePath))
        return QStringLiteral("找不到数据库文件“") + QDir::toNativeSeparators(databasePath) + QStringLiteral("”。");

    const QString target = dir.filePath(backupFileName(today));
    // The engine's online backup, checked, then renamed over the target: a
    // failed one never destroys the morning's backup of the same day, and a
    // byte copy of a file another program may be committing to is never taken.
    try {
        if (connection.isOpen() && QFileInfo(connection.path()) == QFileInfo(databasePath)) {
            data::backupDatabase(connection, target, key);
        } else {
            data::Connection own;
            own.open(databasePath, key);
            data::backupDatabase(own, target, key);
        }
    } catch (const data::DbError& e) {
        return QStringLiteral("不能把数据库复制到备份文件夹“") + QDir::toNativeSeparators(backupDir) + QStringLiteral("”（") +
               e.cause() + QStringLiteral("）。");
    }

    const QDate limit = today.addDays(-30);
    const QFileInfoList list = dir.entryInfoList({QStringLiteral("*.clb")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& fi : list) {
        if (fi.absoluteFilePath() == QFileInfo(target).absoluteFilePath()) continue;  // just written
        // The creation date where the file system records it, else the last
        // modification.
        QDateTime created = fi.birthTime();
        if (!created.isValid()) created = fi.lastModified();
        if (limit > created.date()) QFile::remove(fi.absoluteFilePath());
    }
    return {};
}

}  // namespace shell
