// Shell rules: where the installation lives and the deployment settings.
#pragma once
#include <QString>

#include "data/ServerAddress.h"

namespace shell {

// Where the installation lives and the deployment settings. The program
// directory is the directory of the running executable; the data directory
// is the program directory when it may be written, else the user's data
// directory (common/Places.h).
namespace Settings {

QString programDir();    // without trailing slash
QString dataDir();       // without trailing slash
QString databasePath();  // <data dir>/data/mry.cld
QString iniPath();       // in the data dir: the executable's name with ".INI" as its extension
QString iniPathFor(const QString& executablePath);
// Deployment settings, taken from the environment with the installation
// defaults; never logged or shown.
QString databasePassword();          // MRY_DB_PASSWORD
QString initialSuperUserPassword();  // MRY_INITIAL_PASSWORD, four digits
QString backupDir();                 // MRY_BACKUP_DIR, default ~/hlbak

// The engine: the encrypted file of one desk (the default) or a PostgreSQL
// server that several desks share. Each setting is the environment variable
// or, when that is not set, the key of the INI file's section "database":
//   MRY_DB_ENGINE    engine     "file" or "postgresql"
//   MRY_PG_HOST      host       server name, address or socket directory
//   MRY_PG_PORT      port       default 5432
//   MRY_PG_DATABASE  database   default "mry"
//   MRY_PG_USER      user       default the login name
// The password is never a setting of the program: libpq reads PGPASSWORD or
// the user's password file (~/.pgpass, PGPASSFILE).
bool serverEngine();
// The engine named by the setting is neither of the two.
bool unknownEngine();
data::ServerAddress serverAddress();

inline const QString kDefaultDatabasePassword = QStringLiteral("vd35kq19mzgp");
inline const QString kDefaultInitialPassword = QStringLiteral("8888");

}  // namespace Settings
}  // namespace shell
