#include "shell/ExitBackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data/Connection.h"

namespace shell {

QString backupFileName(const QDate& today) {
    return QStringLiteral("mry") + today.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".clb");
}

void ExitBackup(data::Connection& connection, const QString& databasePath, const QString& backupDir,
                const QDate& today) {
    connection.close();
    QDir dir(backupDir);
    if (!dir.exists() && !QDir().mkpath(backupDir)) return;
    if (!dir.exists()) return;

    const QString target = dir.filePath(backupFileName(today));
    // Copy beside the target first, so a failed copy never destroys the
    // morning's backup of the same day.
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    if (QFile::copy(databasePath, partial)) {
        QFile::remove(target);
        if (!QFile::rename(partial, target)) QFile::remove(partial);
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
}

}  // namespace shell
