#include <gtest/gtest.h>

#include "common/Command.h"
#include "common/Refusal.h"
#include "data/Connection.h"
#include "support/Fakes.h"
#include "support/TestDb.h"

namespace {

// A database error inside a command: rolled back, the engine's text in one
// error box, and the caller told the command failed.
TEST(Command, DatabaseErrorRollsBackAndIsShownOnce) {
    support::TestDb db;
    support::FakeMessages msgs;
    const bool ok = common::runCommand([&] {
        data::Transaction t(db.conn());
        db.exec(QStringLiteral("update [会员信息] set [卡内余额]=50 where [会员卡号]='0000'"));
        db.exec(QStringLiteral("insert into [不存在的表] values (1)"));
        t.commit();
    });
    EXPECT_FALSE(ok);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].caption, QStringLiteral("提示信息"));
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("no such table: 不存在的表"));
    EXPECT_EQ(msgs.shown[0].icon, common::MsgIcon::Error);
    EXPECT_EQ(db.scalar(QStringLiteral("select [卡内余额] from [会员信息]")).toDouble(), 0.0);

    EXPECT_TRUE(common::runCommand([&] { db.exec(QStringLiteral("update [会员信息] set [卡内余额]=50")); }));
    EXPECT_EQ(msgs.shown.size(), 1u);
}

// A refusal raised half-way: nothing of the command stays, and its own
// text and icon are shown once.
TEST(Command, RaisedRefusalRollsBackAndShowsItsIcon) {
    support::TestDb db;
    support::FakeMessages msgs;
    const bool ok = common::runCommand([&] {
        data::Transaction t(db.conn());
        db.exec(QStringLiteral("update [会员信息] set [卡内余额]=50 where [会员卡号]='0000'"));
        throw common::Refused(QStringLiteral("会员卡内余额不足，请选择其它消费方式！"), common::MsgIcon::Warning);
    });
    EXPECT_FALSE(ok);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].caption, QStringLiteral("提示信息"));
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("会员卡内余额不足，请选择其它消费方式！"));
    EXPECT_EQ(msgs.shown[0].icon, common::MsgIcon::Warning);
    EXPECT_EQ(db.scalar(QStringLiteral("select [卡内余额] from [会员信息]")).toDouble(), 0.0);
}

}  // namespace
