#include "shell/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "common/Places.h"

namespace shell::Settings {

namespace {
QString env(const char* name, const QString& fallback) {
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? fallback : v;
}
}  // namespace

QString programDir() { return common::places::programDir(); }
QString dataDir() { return common::places::dataDir(); }
QString databasePath() { return dataDir() + QStringLiteral("/data/mry.cld"); }

// Named after the executable, as beside it, wherever the data directory is.
QString iniPath() {
    return iniPathFor(dataDir() + QLatin1Char('/') + QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

QString iniPathFor(const QString& executablePath) {
    const QFileInfo exe(executablePath);
    return exe.absolutePath() + QLatin1Char('/') + exe.completeBaseName() + QStringLiteral(".INI");
}

QString databasePassword() { return env("MRY_DB_PASSWORD", kDefaultDatabasePassword); }
QString initialSuperUserPassword() { return env("MRY_INITIAL_PASSWORD", kDefaultInitialPassword); }
QString backupDir() { return env("MRY_BACKUP_DIR", QDir::homePath() + QStringLiteral("/hlbak")); }

}  // namespace shell::Settings
