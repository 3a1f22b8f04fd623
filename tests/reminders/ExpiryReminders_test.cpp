#include <gtest/gtest.h>

#include "reminders/ExpiryReminders.h"
#include "support/TestDb.h"

using reminders::ExpiryReminders;

TEST(ExpiryReminders, SaveAddsAndModifies) {
    support::TestDb db;
    EXPECT_EQ(ExpiryReminders::validate({"1001", " ", "2025-03-07", ""})->text, QStringLiteral("事件名称不能为空！"));
    EXPECT_EQ(ExpiryReminders::validate({"1001", "年卡到期", "2025-02-30", ""})->text,
              QStringLiteral("到期时间不是有效的日期！"));
    ASSERT_FALSE(ExpiryReminders::validate({"1001", "年卡到期", "2025-03-07", ""}));
    ExpiryReminders::save({"1001", " 年卡到期 ", "2025-03-07", " 电话通知 "}, -1);
    auto rows = db.rows(QStringLiteral("select * from [到期提醒]"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["会员卡号"].toString(), QStringLiteral("1001"));
    EXPECT_EQ(rows[0]["事件名称"].toString(), QStringLiteral("年卡到期"));
    EXPECT_EQ(rows[0]["到期时间"].toString(), QStringLiteral("2025-03-07 00:00:00"));
    EXPECT_EQ(rows[0]["备注"].toString(), QStringLiteral("电话通知"));
    ExpiryReminders::save({"1001", "套餐到期", "2025-4-1", ""}, rows[0]["编号"].toLongLong());
    rows = db.rows(QStringLiteral("select * from [到期提醒]"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["事件名称"].toString(), QStringLiteral("套餐到期"));
    EXPECT_EQ(rows[0]["到期时间"].toString(), QStringLiteral("2025-04-01 00:00:00"));
}
