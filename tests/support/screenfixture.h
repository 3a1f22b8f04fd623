#pragma once
// The fixture of the screen tests: every window over a fresh database.
#include <gtest/gtest.h>

#include "common/Session.h"
#include "shell/windows.h"
#include "support/Fakes.h"
#include "support/TestDb.h"
#include "support/scripted.h"

namespace support {

// Every window created over a fresh database, the super user working, the
// clock on 7 March 2025 and every dialog scripted. A road through a few
// windows of its own passes Windows::OwnOnly and creates those in its SetUp,
// after calling ScreenTest::SetUp(); a test that needs another moment sets
// the clock first.
class ScreenTest : public ::testing::Test {
protected:
    enum class Windows { All, OwnOnly };
    explicit ScreenTest(Windows windows = Windows::All) : windows_(windows) {}

    void SetUp() override {
        common::setCurrentOperator(common::kSuperUser);
        if (windows_ == Windows::All) shell::createWindows();
    }
    void TearDown() override {
        if (windows_ == Windows::All) shell::destroyWindows();
        EXPECT_TRUE(dialogs.allPlayed());
    }
    QStringList texts() const { return msgs.texts(); }

    TestDb db;
    FakeMessages msgs;
    FakeClock clock{QDateTime(QDate(2025, 3, 7), QTime(9, 30))};
    ScriptedDialogs dialogs;

private:
    Windows windows_;
};

}  // namespace support
