/*
 * Works out paths and deployment settings anew on each call, so nothing is cached here. Engine and
 * server values go through deployment, which needs iniPath and therefore the data directory;
 * passwords and the backup directory skip the INI file and go from the environment straight to
 * their default.
 */
#include "shell/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "common/Places.h"
#include "shell/IniFile.h"

namespace shell::Settings {

namespace {
// A variable that is set but empty counts as not set.
QString env(const char* name, const QString& fallback) {
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? fallback : v;
}

// The environment first, then the INI file's section "database".
QString deployment(const char* variable, const char* key, const QString& fallback) {
    // Trimming makes a variable of blanks count as unset, so the INI file is asked next.
    const QString v = qEnvironmentVariable(variable).trimmed();
    if (!v.isEmpty()) return v;
    const QString ini = IniFile(iniPath()).database(QString::fromLatin1(key));
    return ini.isEmpty() ? fallback : ini;
}

QString engineName() { return deployment("MRY_DB_ENGINE", "engine", QStringLiteral("file")).toLower(); }
}  // namespace

QString programDir() { return common::places::programDir(); }
QString dataDir() { return common::places::dataDir(); }
QString databasePath() { return dataDir() + QStringLiteral("/data/mry.cld"); }

// Named after the executable, as beside it, wherever the data directory is.
QString iniPath() {
    // Only the file name of the executable is used; its directory is replaced by the data
    // directory.
    return iniPathFor(dataDir() + QLatin1Char('/') + QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

QString iniPathFor(const QString& executablePath) {
    const QFileInfo exe(executablePath);
    // completeBaseName drops just the last suffix: "/opt/a/desk.v2.exe" gives
    // "/opt/a/desk.v2.INI".
    return exe.absolutePath() + QLatin1Char('/') + exe.completeBaseName() + QStringLiteral(".INI");
}

QString databasePassword() { return env("MRY_DB_PASSWORD", kDefaultDatabasePassword); }
QString initialSuperUserPassword() { return env("MRY_INITIAL_PASSWORD", kDefaultInitialPassword); }
bool serverEngine() {
    const QString e = engineName();
    // engineName is already in lower case, so "PostgreSQL" matches too.
    return e == QStringLiteral("postgresql") || e == QStringLiteral("postgres") || e == QStringLiteral("pg");
}

bool unknownEngine() { return !serverEngine() && engineName() != QStringLiteral("file"); }

data::ServerAddress serverAddress() {
    data::ServerAddress a;
    a.host = deployment("MRY_PG_HOST", "host", QString());
    bool ok = false;
    const int port = deployment("MRY_PG_PORT", "port", QStringLiteral("5432")).toInt(&ok);
    // Text that is not a number, and numbers outside 1 to 65535, fall back to the default: "abc",
    // "0" and "70000" each give 5432.
    a.port = ok && port > 0 && port < 65536 ? port : 5432;
    a.database = deployment("MRY_PG_DATABASE", "database", QStringLiteral("mry"));
    a.user = deployment("MRY_PG_USER", "user", QString());
    return a;
}

QString backupDir() { return env("MRY_BACKUP_DIR", QDir::homePath() + QStringLiteral("/hlbak")); }

}  // namespace shell::Settings
