#pragma once
// The fixture of the screen tests: every window over a fresh database.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/Session.h"
#include "shell/windows.h"
#include "support/Fakes.h"
#include "support/TestDb.h"
#include "support/scripted.h"

namespace support {

// Every window created over a fresh database, the super user working, the
// clock on 7 March 2025, every dialog scripted and exit backups going to a
// directory of the test's own. A test through windows of its own derives
// from OwnWindowsTest and creates those; one that needs rows in the database
// before the program starts derives from StartUpTest, seeds them and calls
// startUp(). A test that needs another moment sets the clock first.
class ScreenTest : public ::testing::Test {
protected:
    enum class Windows { All, OwnOnly, AtStart };
    explicit ScreenTest(Windows windows = Windows::All) : windows_(windows) {}

    void SetUp() override {
        qputenv("MRY_BACKUP_DIR", backups.path().toUtf8());
        common::setCurrentOperator(common::kSuperUser);
        if (windows_ == Windows::All) startUp();
    }
    void TearDown() override {
        if (started_) shutDown();
        qunsetenv("MRY_BACKUP_DIR");
        EXPECT_TRUE(dialogs.allPlayed());
    }

    // The shell's windows created on the database, as the program does once
    // it has opened it, and destroyed, as at its end.
    void startUp() {
        shell::createWindows();
        started_ = true;
    }
    void shutDown() {
        shell::destroyWindows();
        started_ = false;
    }

    QStringList texts() const { return msgs.texts(); }
    // The stored password of an operator.
    QString storedPassword(const QString& name) {
        return db.scalar(QStringLiteral("select [操作密码] from [操作人员] where [操作人员]=:n"), {{"n", name}}).toString();
    }

    TestDb db;
    FakeMessages msgs;
    FakeClock clock{QDateTime(QDate(2025, 3, 7), QTime(9, 30))};
    ScriptedDialogs dialogs;
    QTemporaryDir backups;

private:
    Windows windows_;
    bool started_ = false;
};

// The fakes and the database without the program's windows, for a test of
// windows or widgets of its own: using Preview = support::OwnWindowsTest;
class OwnWindowsTest : public ScreenTest {
protected:
    OwnWindowsTest() : ScreenTest(Windows::OwnOnly) {}
};

// The program's windows created when the test calls startUp(), once it has
// put the rows it needs in the database.
class StartUpTest : public ScreenTest {
protected:
    StartUpTest() : ScreenTest(Windows::AtStart) {}
};

}  // namespace support
