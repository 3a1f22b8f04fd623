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
