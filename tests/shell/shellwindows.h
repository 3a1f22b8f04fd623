#pragma once
#include <QTemporaryDir>

#include "shell/windows.h"
#include "support/Fakes.h"
#include "support/TestDb.h"
#include "support/scripted.h"

// A seeded database with the shell's windows created on it, as at start-up,
// and exit backups going to a directory of the test's own.
struct ShellWindows {
    support::TestDb db;
    support::FakeMessages msgs;
    support::ScriptedDialogs dialogs;
    QTemporaryDir backups;

    ShellWindows() { qputenv("MRY_BACKUP_DIR", backups.path().toUtf8()); }
    ~ShellWindows() {
        if (created) shell::destroyWindows();
        qunsetenv("MRY_BACKUP_DIR");
    }
    void create() {
        shell::createWindows();
        created = true;
    }
    bool created = false;
};

// The stored password of an operator.
inline QString storedPassword(support::TestDb& db, const QString& name) {
    return db.scalar("select [操作密码] from [操作人员] where [操作人员]=:n", {{"n", name}}).toString();
}
