#pragma once
#include <QLockFile>
#include <QString>
#include <memory>

class TglossdeskDMForm;

namespace shell {

// Opens the data module's connection on the installation's database. A
// missing file, a wrong key or a file that is not a database give one error
// box with the engine's text; a second instance on the same file is refused.
// Nothing is written or created in any of these cases. On success the
// returned lock is held until the program ends.
std::unique_ptr<QLockFile> openDatabase(TglossdeskDMForm& dm, const QString& path, const QString& key);

inline const QString kSecondInstance = QStringLiteral("本系统已经在运行，不能同时运行两个！");

}  // namespace shell
