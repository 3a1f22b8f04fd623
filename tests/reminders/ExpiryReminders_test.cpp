/*
 * Checks expiry reminders against a test database, from the entered texts to the laid-out page.
 * The first test validates a record, saves it and reads the raw table row back. The second saves
 * several reminders, opens the due query on the data module, narrows it with a filter and builds
 * the report from that same query, so the filter set on it decides which rows are printed.
 */
#include <gtest/gtest.h>

#include "reminders/ExpiryReminders.h"
#include "reports/ReportLayout.h"
#include "support/TestDb.h"

using reminders::ExpiryReminders;

TEST(ExpiryReminders, SaveAddsAndModifies) {
    support::TestDb db;
    EXPECT_EQ(ExpiryReminders::validate({"1001", " ", "2025-03-07", ""})->text, QStringLiteral("事件名称不能为空！"));
    EXPECT_EQ(ExpiryReminders::validate({"1001", "年卡到期", "2025-02-30", ""})->text,
              QStringLiteral("到期时间不是有效的日期！"));
    ASSERT_FALSE(ExpiryReminders::validate({"1001", "年卡到期", "2025-03-07", ""}));
    // An id of -1 inserts a row; the later call passes the stored 编号 and updates that row, so the
    // table still holds one. Blanks round name and remark are trimmed.
    ExpiryReminders::save({"1001", " 年卡到期 ", "2025-03-07", " 电话通知 "}, -1);
    auto rows = db.rows(QStringLiteral("select * from [到期提醒]"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["会员卡号"].toString(), QStringLiteral("1001"));
    EXPECT_EQ(rows[0]["事件名称"].toString(), QStringLiteral("年卡到期"));
    EXPECT_EQ(rows[0]["到期时间"].toString(), QStringLiteral("2025-03-07 00:00:00"));
    EXPECT_EQ(rows[0]["备注"].toString(), QStringLiteral("电话通知"));
    // One-digit month and day are accepted and stored padded, with a midnight time.
    ExpiryReminders::save({"1001", "套餐到期", "2025-4-1", ""}, rows[0]["编号"].toLongLong());
    rows = db.rows(QStringLiteral("select * from [到期提醒]"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["事件名称"].toString(), QStringLiteral("套餐到期"));
    EXPECT_EQ(rows[0]["到期时间"].toString(), QStringLiteral("2025-04-01 00:00:00"));
}

// Due today or within N days: 7 days on 1 March lists 1 to 8 March; past
// reminders and those of unknown cards never show. The report prints the
// rows the list shows.
TEST(ExpiryReminders, DueWithinDaysAndTheirReport) {
    support::TestDb db;
    db.exec(
        "insert into [会员信息] ([会员卡号],[会员姓名],[联系电话],[联系地址]) values "
        "('1001','王芳','13800000001','南京路8号'),('1002','李娜','13900000002','')");
    // 28 February and 9 March lie one day outside the widest range tested, 1 and 8 March on its
    // edges. Card 7777 has no member row, so its reminder is missing although the date fits.
    for (const char* row : {"1001|年卡到期|2025-02-28", "1001|套餐到期|2025-03-01", "1002|护理到期|2025-03-08",
                            "1002|疗程到期|2025-03-09", "7777|无此会员|2025-03-02"}) {
        const QStringList f = QString::fromUtf8(row).split('|');
        ExpiryReminders::save({f[0], f[1], f[2], f[1] + "备注"}, -1);
    }
    data::Query& q = db.dm().ADOQ_dqtx;
    auto names = [&] {
        QStringList out;
        // first() rewinds for every reading, because the walk leaves the query at its end.
        for (q.first(); !q.eof(); q.next()) out << q.field("提醒名称").toString();
        return out;
    };
    ExpiryReminders::openDueWithin(QDate(2025, 3, 1), 0);
    EXPECT_EQ(names(), QStringList{"套餐到期"});
    ExpiryReminders::openDueWithin(QDate(2025, 3, 1), 7);
    EXPECT_EQ(names(), (QStringList{"套餐到期", "护理到期"}));
    EXPECT_EQ(q.columns(), (QStringList{"会员卡号", "会员姓名", "提醒名称", "提醒时间", "联系电话", "联系地址", "提醒备注"}));

    // One search text is tried on name and card; 娜 occurs in 李娜 alone, which leaves 护理到期 of the
    // two listed rows.
    q.setFilter(data::Filter::contains("会员姓名", "娜") || data::Filter::contains("会员卡号", "娜"));
    const reports::ReportDocument doc = reminders::expiryReport(q, QDateTime(QDate(2025, 3, 1), QTime(9, 5, 7)));
    EXPECT_EQ(doc.paper.orientation, reports::Orientation::Portrait);
    EXPECT_TRUE(doc.framed);
    ASSERT_EQ(doc.rows.size(), 1);
    EXPECT_EQ(doc.rows[0], (QVariantList{"1002", "李娜", "护理到期", "2025-03-08", "13900000002", "", "护理到期备注"}));
    const QStringList texts = reports::layOut(doc).pages.value(0).texts();
    EXPECT_EQ(texts.mid(0, 9), (QStringList{"到期提醒统计", "打印时间：2025-03-01 09:05:07", "会员卡号", "会员姓名",
                                            "提醒名称", "提醒时间", "联系电话", "联系地址", "提醒备注"}));
    EXPECT_EQ(texts.last(), "记录数：1");
}
