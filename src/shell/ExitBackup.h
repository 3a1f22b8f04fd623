#pragma once
#include <QDate>
#include <QString>

namespace data {
class Connection;
}

namespace shell {

// Copies the database file to <backup dir>/mry<yymmdd>.clb after closing the
// connection, and deletes .clb backups older than 30 days. Every failure is
// silent: leaving the program must never be stopped by a backup.
void ExitBackup(data::Connection& connection, const QString& databasePath, const QString& backupDir,
                const QDate& today);

QString backupFileName(const QDate& today);  // "mry" + yymmdd + ".clb"

}  // namespace shell
