// Shared: where an installation keeps its program, data and backup files.
#pragma once
#include <QString>

namespace common::places {

// Where an installation keeps its files. A build tree or a copied folder has
// everything beside the program; an installed program (in <prefix>/bin) finds
// its manual, templates and translations in <prefix>/share/mry. The shop's
// own files (database, INI) go where the program may write.

inline const QString kApplicationName = QStringLiteral("mry");

// The directory of the running executable, without a trailing slash.
QString programDir();
// <prefix>/share/mry for a program in <prefix>/bin.
QString shareDir(const QString& programDir = places::programDir());
// A file or folder the build ships ("readme.htm", "模板文件"): beside the
// program when it is there, else in the share directory; the path beside the
// program when neither has it, so that a message names the usual place.
QString installedFile(const QString& name, const QString& programDir = places::programDir());
// The directory of the database folder and the INI: the program directory
// when it may be written, else the user's data directory of the application
// ($XDG_DATA_HOME/mry, normally ~/.local/share/mry).
QString dataDir(const QString& programDir = places::programDir());

}  // namespace common::places
