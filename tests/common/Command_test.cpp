/*
 * Makes a command fail in its second step in five ways and checks what common::runCommand leaves
 * behind: the first step undone, one message with the right text and icon, and false returned.
 * Each case then runs a command that succeeds, to show that the connection still works and that no
 * further message appears.
 */
#include <gtest/gtest.h>

#include <functional>

#include "common/Command.h"
#include "common/Refusal.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Money.h"
#include "support/Fakes.h"
#include "support/TestDb.h"

namespace {

// A command failing half-way, by a database error or by a refusal it
// raises: rolled back, its text in one box with its icon, and the caller
// told the command failed.
TEST(Command, FailureRollsBackAndIsShownOnce) {
    SKIP_ON_SERVER("asserts the file engine's own error texts and its read-only switch");
    struct Case {
        std::function<void(support::TestDb&)> secondStep;
        QString text;
        common::MsgIcon icon;
    };
    // Failures of the database or of an amount get the introductory sentence about the operation;
    // a refusal is shown in its own words with its own icon.
    const Case cases[] = {
        {[](support::TestDb& db) { db.exec(QStringLiteral("insert into [不存在的表] values (1)")); },
         QStringLiteral("本次操作未能完成：数据库出错。没有更改任何数据。\n详细信息：no such table: 不存在的表"),
         common::MsgIcon::Error},
        {[](support::TestDb& db) {
             // Makes the connection refuse writes, so the update after it fails.
             db.exec(QStringLiteral("pragma query_only=1"));
             db.exec(QStringLiteral("update [会员信息] set [卡内余额]=60"));
         },
         QStringLiteral("本次操作未能完成：数据库文件是只读的，不能写入。没有更改任何数据。\n"
                        "详细信息：attempt to write a readonly database"),
         common::MsgIcon::Error},
        {[](support::TestDb&) { throw data::DbError(QStringLiteral("database or disk is full"), 13); },
         QStringLiteral("本次操作未能完成：磁盘空间已满。没有更改任何数据。\n详细信息：database or disk is full"),
         common::MsgIcon::Error},
        {[](support::TestDb&) { data::Money::toCents(1e20); },
         QStringLiteral("本次操作未能完成：金额超出可以记账的范围。没有更改任何数据。"), common::MsgIcon::Error},
        {[](support::TestDb&) {
             throw common::Refused(QStringLiteral("会员卡内余额不足，请选择其它消费方式！"), common::MsgIcon::Warning);
         },
         QStringLiteral("会员卡内余额不足，请选择其它消费方式！"), common::MsgIcon::Warning},
    };
    for (const Case& c : cases) {
        support::TestDb db;
        support::FakeMessages msgs;
        const bool ok = common::runCommand([&] {
            data::Transaction t(db.conn());
            // Succeeds first, so that there is a change to roll back. The second step then throws,
            // the commit is not reached, and the transaction is undone as it goes out of scope.
            db.exec(QStringLiteral("update [会员信息] set [卡内余额]=50 where [会员卡号]='0000'"));
            c.secondStep(db);
            t.commit();
        });
        EXPECT_FALSE(ok);
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].caption, QStringLiteral("提示信息"));
        EXPECT_EQ(msgs.shown[0].text, c.text);
        EXPECT_EQ(msgs.shown[0].icon, c.icon);
        EXPECT_EQ(db.scalar(QStringLiteral("select [卡内余额] from [会员信息]")).toDouble(), 0.0);

        // The switch belongs to the connection and is not undone by the rollback; left on, it
        // would make the next update fail.
        db.exec(QStringLiteral("pragma query_only=0"));
        EXPECT_TRUE(common::runCommand([&] { db.exec(QStringLiteral("update [会员信息] set [卡内余额]=50")); }));
        EXPECT_EQ(msgs.shown.size(), 1u);
    }
}

}  // namespace
