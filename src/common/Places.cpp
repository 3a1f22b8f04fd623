/*
 * Derives the installation's paths from the program's directory, which callers can pass in to get
 * the paths of another one.
 */
#include "common/Places.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef MRY_SHARE_FROM_BIN
// A build may define another path, as long as it is relative to the program directory.
#define MRY_SHARE_FROM_BIN "../share/mry"
#endif

namespace common::places {

QString programDir() { return QCoreApplication::applicationDirPath(); }

QString shareDir(const QString& programDir) {
    // cleanPath resolves the "..": "/usr/bin" with the default macro gives "/usr/share/mry".
    return QDir::cleanPath(programDir + QLatin1Char('/') + QStringLiteral(MRY_SHARE_FROM_BIN));
}

QString installedFile(const QString& name, const QString& programDir) {
    const QString beside = programDir + QLatin1Char('/') + name;
    if (QFileInfo::exists(beside)) return beside;
    const QString shared = shareDir(programDir) + QLatin1Char('/') + name;
    return QFileInfo::exists(shared) ? shared : beside;
}

QString dataDir(const QString& programDir) {
    if (QFileInfo(programDir).isWritable()) return programDir;
    // The name is fixed rather than taken from the running executable, so
    // that mkdb and the program agree.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') + kApplicationName;
}

}  // namespace common::places
