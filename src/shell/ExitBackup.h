// Shell rules: the dated backup made when the program is left.
#pragma once
#include <QDate>
#include <QString>

namespace data {
class Connection;
}

namespace shell {

// Writes a consistent copy of the database to <backup dir>/mry<yymmdd>.clb
// with the same key (the online backup of the backup command, taken through
// the open connection), closes the connection, and deletes .clb backups
// older than 30 days. Leaving the
// program is never stopped by a backup, but a failed one is not silent:
// the reason is returned (empty when the copy was made) for the exit to show
// before the program ends. A failed copy leaves every earlier backup, the
// morning's copy of the same day included, and deletes none. The copy is
// readable and writable by the owner only.
QString ExitBackup(data::Connection& connection, const QString& databasePath, const QString& backupDir, const QString& key,
                   const QDate& today);

// The exit's message for a failed backup.
inline QString backupFailedText(const QString& reason) { return QStringLiteral("备份失败：") + reason; }

QString backupFileName(const QDate& today);  // "mry" + yymmdd + ".clb"

}  // namespace shell
