/*
 * Feeds the member import with rows as they would come from a sheet, heading first, and checks its
 * two outcomes. Either the whole list is written, with opening balances and birthday reminders,
 * and nothing is returned, or a message lists the faulty rows and the database stays as it was.
 * The fixture prepares a reminder setting and a second level that the rows refer to.
 */
#include <gtest/gtest.h>

#include "members/MemberImport.h"
#include "reports/Comprehensive.h"
#include "support/TestDb.h"

using members::MemberImport;

namespace {

const QDateTime kNow(QDate(2025, 3, 7), QTime(9, 30));
const QStringList kHeading = {"会员卡号",   "会员姓名", "性别",     "联系电话", "联系地址", "出生日期",
                              "会员卡等级", "优惠方式", "卡内余额", "会员积分", "加入日期", "备注"};

struct Import : ::testing::Test {
    support::TestDb db;
    void SetUp() override {
        // Six days, so that the expected 生日前6天 proves the text is taken from this setting.
        db.exec("update [提醒项目] set [生日提醒天数]=6");
        db.exec(
            "insert into [储值卡等级] ([会员卡编号],[会员卡等级],[服务折扣],[产品折扣],[积分区间（上）],[积分区间（下）]) "
            "values ('02','金卡',0.8,0.9,1000,4999)");
    }
};

}  // namespace

TEST_F(Import, AGoodFileAddsEveryMemberWithBalancePointsAndBirthdayReminder) {
    // The first member fills all the columns, the second leaves the optional ones empty to show
    // the defaults: 男, the day of the import and a zero balance.
    const QList<QStringList> rows = {
        kHeading,
        {"1001", "张三", "女", "13900000001", "北京路1号", "1980-05-06", "金卡", "不优惠", "150.50", "1200", "2019-04-01",
         "老会员"},
        {"1002", "李四", "", "", "", "", "普通会员", "不优惠", "", "", "", ""},
    };
    EXPECT_FALSE(MemberImport::run(rows, kNow, "超级用户"));
    const auto m = db.rows(
        "select [会员卡号],[会员姓名],[性别],[联系电话],[出生日期],[生日格式],[会员卡等级],[优惠方式],"
        "[卡内余额],[会员积分],[累计消费],[加入日期],[备注],[会员折扣],[当前状态] from [会员信息] "
        "where [会员卡号]<>'0000' order by [会员卡号]");
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0].value("性别").toString(), "女");
    EXPECT_EQ(m[0].value("卡内余额").toDouble(), 150.5);
    EXPECT_EQ(m[0].value("会员积分").toInt(), 1200);
    EXPECT_EQ(m[0].value("累计消费").toDouble(), 0);
    EXPECT_EQ(m[0].value("加入日期").toString(), "2019-04-01 00:00:00");
    EXPECT_EQ(m[0].value("生日格式").toString(), "05-06");
    // The heading has no discount column. The 0.8 is the service discount of 金卡, not its product
    // discount of 0.9.
    EXPECT_EQ(m[0].value("会员折扣").toDouble(), 0.8);
    EXPECT_EQ(m[0].value("备注").toString(), "老会员");
    EXPECT_EQ(m[0].value("当前状态").toString(), "可用");
    EXPECT_EQ(m[1].value("性别").toString(), "男");
    EXPECT_EQ(m[1].value("加入日期").toString(), "2025-03-07 00:00:00");
    EXPECT_EQ(m[1].value("卡内余额").toDouble(), 0);

    // The opening balance is explained by one row that took no money.
    const auto journal = db.rows("select [会员卡号],[交费金额],[实际到账],[付款方式],[充值类型],[操作员] from [会员充值]");
    // Member 1002 has no opening balance and so gets no journal row.
    ASSERT_EQ(journal.size(), 1);
    EXPECT_EQ(journal[0].value("会员卡号").toString(), "1001");
    EXPECT_EQ(journal[0].value("交费金额").toDouble(), 0);
    EXPECT_EQ(journal[0].value("实际到账").toDouble(), 150.5);
    EXPECT_EQ(journal[0].value("付款方式").toString(), "导入");
    EXPECT_EQ(journal[0].value("充值类型").toString(), "期初余额");

    const auto reminders = db.rows("select [会员卡号],[提醒方式],[提醒格式],[提醒时间] from [事件提醒] order by [会员卡号]");
    // A reminder is written for 1002 too, although it has no birth date.
    ASSERT_EQ(reminders.size(), 2);
    EXPECT_EQ(reminders[0].value("提醒方式").toString(), "5:生日提醒");
    EXPECT_EQ(reminders[0].value("提醒格式").toString(), "0506");
    EXPECT_EQ(reminders[0].value("提醒时间").toString(), "生日前6天");

    // No money was taken: the day's takings count none of the opening balance.
    const reports::Takings t = reports::takings(reports::periodBounds(reports::Period::Today, kNow.date()));
    EXPECT_EQ(t.cashTopUp, 0);
    EXPECT_EQ(t.bonus, 0);
    EXPECT_EQ(t.cashTaken(), 0);
}

TEST_F(Import, BadRowsAreListedAndNothingIsWritten) {
    // A dump of the whole database catches a stray write in any table, not just in the member
    // table.
    const std::string before = db.dumpAll();
    // Row 3 is correct and must still not be imported. The row numbers in the message count the
    // heading as row 1, so the second 1002 is row 4.
    const QList<QStringList> rows = {
        kHeading,
        {"1001", "张三", "女", "", "", "", "钻石卡", "不优惠", "", "", "", ""},
        {"1002", "李四", "男", "", "", "", "普通会员", "不优惠", "", "", "", ""},
        {"1002", "王五", "男", "", "", "", "普通会员", "不优惠", "", "", "", ""},
        {"1003", "赵六", "男", "", "", "1980-02-30", "普通会员", "不优惠", "-5", "", "", ""},
        {"0000", "散客", "人", "", "", "", "无卡客户", "不优惠", "", "", "", ""},
    };
    const common::Check c = MemberImport::run(rows, kNow, "超级用户");
    ASSERT_TRUE(c);
    // Unlike the editor's validation, which stops at the first problem, the import collects them
    // all: one line for each bad row, with the faults of a row joined by ；.
    EXPECT_EQ(c->text,
              "以下数据行有误，没有导入任何数据：\n"
              "第2行：会员卡等级“钻石卡”不存在\n"
              "第4行：会员卡号“1002”与第3行重复\n"
              "第5行：出生日期不是有效的日期！；卡内余额不能是负数！\n"
              "第6行：重复的会员卡号！；会员卡等级“无卡客户”不存在；性别只能是男或女");
    EXPECT_EQ(db.dumpAll(), before);
}
