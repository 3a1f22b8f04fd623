#include "shell/ExitBackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data/Connection.h"
#include "data/OwnerOnly.h"

namespace shell {

QString backupFileName(const QDate& today) {
    return QStringLiteral("mry") + today.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".clb");
}

QString ExitBackup(data::Connection& connection, const QString& databasePath, const QString& backupDir,
                   const QDate& today) {
    connection.close();
    QDir dir(backupDir);
    if (!dir.exists()) {
        if (!QDir().mkpath(backupDir) || !dir.exists())
            return QStringLiteral("不能建立备份文件夹“") + QDir::toNativeSeparators(backupDir) + QStringLiteral("”。");
        QFile::setPermissions(backupDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    if (!QFileInfo::exists(databasePath))
        return QStringLiteral("找不到数据库文件“") + QDir::toNativeSeparators(databasePath) + QStringLiteral("”。");

    const QString target = dir.filePath(backupFileName(today));
    // Copy beside the target first, so a failed copy never destroys the
    // morning's backup of the same day.
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    QFile source(databasePath);
    if (!source.copy(partial)) {
        const QString why = source.errorString();
        QFile::remove(partial);
        return QStringLiteral("不能把数据库复制到备份文件夹“") + QDir::toNativeSeparators(backupDir) +
               QStringLiteral("”（") + why + QStringLiteral("）。");
    }
    data::ownerOnly(partial);
    if (QFileInfo::exists(target) && !QFile::remove(target)) {
        QFile::remove(partial);
        return QStringLiteral("不能替换备份文件“") + QDir::toNativeSeparators(target) + QStringLiteral("”。");
    }
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        return QStringLiteral("不能写入备份文件“") + QDir::toNativeSeparators(target) + QStringLiteral("”。");
    }

    const QDate limit = today.addDays(-30);
    const QFileInfoList list =
        dir.entryInfoList({QStringLiteral("*.clb")}, QDir::Files | QDir::Hidden | QDir::System);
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
