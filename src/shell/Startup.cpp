#include "shell/Startup.h"

#include <QFileInfo>

#include "common/Messages.h"
#include "data/DbError.h"
#include "data/GlossdeskDM.h"

namespace shell {

std::unique_ptr<QLockFile> openDatabase(TglossdeskDMForm& dm, const QString& path, const QString& key) {
    std::unique_ptr<QLockFile> lock;
    // Only an existing file gets a lock beside it: a failed start leaves the
    // directory exactly as it was.
    if (QFileInfo::exists(path)) {
        lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
        lock->setStaleLockTime(0);  // a crashed instance leaves a lock whose process is gone
        if (!lock->tryLock(0)) {
            common::error(kSecondInstance);
            return nullptr;
        }
    }
    try {
        dm.mainADOC.close();
        dm.mainADOC.open(path, key);
    } catch (const data::DbError& e) {
        common::error(e.text());
        return nullptr;
    }
    return lock;
}

}  // namespace shell
