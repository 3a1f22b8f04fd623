// Shell rules: where the installation lives and the deployment settings.
#pragma once
#include <QString>

namespace shell {

// Where the installation lives and the deployment settings. The program
// directory is the directory of the running executable; the data directory
// is the program directory when it may be written, else the user's data
// directory (common/Places.h).
namespace Settings {

QString programDir();  // without trailing slash
QString dataDir();     // without trailing slash
QString databasePath();  // <data dir>/data/mry.cld
QString iniPath();  // in the data dir: the executable's name with ".INI" as its extension
QString iniPathFor(const QString& executablePath);
// Deployment settings, taken from the environment with the installation
// defaults; never logged or shown.
QString databasePassword();  // MRY_DB_PASSWORD
QString initialSuperUserPassword();  // MRY_INITIAL_PASSWORD, four digits
QString backupDir();  // MRY_BACKUP_DIR, default ~/hlbak

inline const QString kDefaultDatabasePassword = QStringLiteral("vd35kq19mzgp");
inline const QString kDefaultInitialPassword = QStringLiteral("8888");

}  // namespace Settings
}  // namespace shell
