/*
 * Checks which operators may run the guarded functions. The permission tests set up a TestDb for
 * the rights rows and a FakeMessages whose shown list collects the refusals, then name an operator
 * and ask CheckPermission or RequireSuperUser. The current operator is kept outside the tests, so
 * each of these tests sets its own before the first check. The last test compares the catalogue in
 * code with the table in a fresh database.
 */
#include <gtest/gtest.h>

#include "data/FunctionCatalogue.h"
#include "common/Permission.h"
#include "common/Session.h"
#include "support/Fakes.h"
#include "support/TestDb.h"

namespace {

void grant(support::TestDb& db, const QString& op, const QString& fn, int yes) {
    // The insert names no columns, so the four values must follow the table's column order:
    // operator, group, function, flag.
    db.exec(QStringLiteral("insert into [工作人员操作权限] values (:o,'会员管理',:f,:y)"), {{"o", op}, {"f", fn}, {"y", yes}});
}

}  // namespace

TEST(Permission, SuperUserPassesEveryFunctionWithNoRights) {
    support::TestDb db;
    support::FakeMessages msgs;
    // With the rights table empty, a pass can only come from who the operator is.
    ASSERT_EQ(db.count("工作人员操作权限"), 0);
    common::setCurrentOperator("超级用户");
    for (const data::GuardedFunction& f : data::guardedFunctions()) EXPECT_TRUE(common::CheckPermission(f.name));
    EXPECT_TRUE(common::RequireSuperUser());
    EXPECT_TRUE(msgs.shown.empty());
}

TEST(Permission, MissingOrNoRowRefusesWithTheFunctionsOwnMessage) {
    support::TestDb db;
    support::FakeMessages msgs;
    db.exec(QStringLiteral("insert into [操作人员] values ('王丽','x'),('李娜','y')"));
    grant(db, "王丽", "添加会员", 0);
    grant(db, "王丽", "其它操作", 1);
    grant(db, "李娜", "添加会员", 1);  // someone else's right is not 王丽's
    common::setCurrentOperator("王丽");

    // 添加会员 has a row with 0 and 数据清理 has no row at all; both refuse.
    EXPECT_FALSE(common::CheckPermission("添加会员"));
    EXPECT_FALSE(common::CheckPermission("数据清理"));
    EXPECT_TRUE(common::CheckPermission("其它操作"));
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(msgs.shown[0].caption, "提示信息");
    EXPECT_EQ(msgs.shown[0].text, "对不起，您无权进行添加会员操作！");
    EXPECT_EQ(msgs.shown[0].icon, common::MsgIcon::Error);
    EXPECT_FALSE(msgs.shown[0].okCancel);
    EXPECT_EQ(msgs.shown[1].text, "对不起，您无权进行数据清理操作！");

    // Every function of the catalogue refuses with its own text.
    msgs.clear();
    common::setCurrentOperator("李娜");
    for (const data::GuardedFunction& f : data::guardedFunctions()) {
        if (f.name == "添加会员") continue;
        EXPECT_FALSE(common::CheckPermission(f.name)) << f.name.toStdString();
    }
    // The 32 functions less the skipped one give 31 messages in catalogue order, so index 30 is
    // the last.
    ASSERT_EQ(msgs.shown.size(), 31u);
    EXPECT_EQ(msgs.shown[2].text, "对不起，您无权进行会员其它操作！");
    EXPECT_EQ(msgs.shown[30].text, "对不起，您无权进行员工提成统计操作！");
}

TEST(Permission, RevokedRightRefusesTheNextAttempt) {
    support::TestDb db;
    support::FakeMessages msgs;
    grant(db, "王丽", "系统设置", 1);
    common::setCurrentOperator("王丽");
    EXPECT_TRUE(common::CheckPermission("系统设置"));
    // The operator is not set again, so the changed answer shows that the flag is read afresh at
    // each check.
    db.exec(QStringLiteral("update [工作人员操作权限] set [操作权限]=0 where [操作人员]='王丽'"));
    EXPECT_FALSE(common::CheckPermission("系统设置"));
    db.exec(QStringLiteral("update [工作人员操作权限] set [操作权限]=1 where [操作人员]='王丽'"));
    EXPECT_TRUE(common::CheckPermission("系统设置"));
    ASSERT_EQ(msgs.texts(), QStringList{"对不起，您无权进行系统设置操作！"});
}

TEST(Permission, OnlyTheSuperUserPassesRequireSuperUser) {
    support::TestDb db;
    support::FakeMessages msgs;
    common::setCurrentOperator("王丽");
    EXPECT_FALSE(common::RequireSuperUser());
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.last().text, "只有超级用户可执行此功能！");
    EXPECT_EQ(msgs.last().icon, common::MsgIcon::Warning);
}

TEST(Permission, CatalogueHoldsTheThirtyTwoFunctions) {
    support::TestDb db;
    const auto& list = data::guardedFunctions();
    ASSERT_EQ(list.size(), 32);
    EXPECT_EQ(db.count("操作权限集合表"), 32);
    for (const data::GuardedFunction& f : list) {
        EXPECT_EQ(db.count("操作权限集合表", "[系统功能名称]=:n", {{"n", f.name}}), 1) << f.name.toStdString();
        // 其它操作 is worded as 会员其它操作 in its refusal, so that text cannot be built from the name
        // alone.
        const QString expected = f.name == "其它操作" ? QStringLiteral("对不起，您无权进行会员其它操作！")
                                                      : "对不起，您无权进行" + f.name + "操作！";
        EXPECT_EQ(f.refusal, expected);
    }
}
