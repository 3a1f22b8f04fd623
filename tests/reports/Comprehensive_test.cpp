#include <gtest/gtest.h>

#include "reports/Comprehensive.h"
#include "support/TestDb.h"

namespace {

// Each figure from its own column or kind only: distinct amounts per
// method show a figure taken from its neighbour.
TEST(Takings, EachFigureFromItsOwnColumnAndKind) {
    support::TestDb db;
    db.exec(QStringLiteral(
        "insert into [会员消费] ([消费编号],[消费日期],[消费金额],[现金],[储值卡],[信用卡],[微信],[支付宝],[代金券],"
        "[消费次数],[结帐状态]) values "
        "('A','2026-12-01 00:00:00',63.21,1.01,2.02,4.04,8.08,16.16,32.32,1,'已结帐'),"
        "('B','2026-12-21 23:59:59',0.64,0.64,0,0,0,0,0,2,'挂单'),"
        "('C','2026-11-30 23:59:59',500,500,0,0,0,0,0,4,'已结帐')"));
    db.exec(
        QStringLiteral("insert into [会员充值] ([会员卡号],[交费日期],[付款方式],[交费金额],[实际到账],[充值类型]) values "
                       "('0012','2026-12-02 10:00:00','现金',100,120,'储值充值'),"
                       "('0012','2026-12-03 10:00:00','微信',30.1,35.1,'储值充值'),"
                       "('0012','2026-12-04 10:00:00','支付宝',7.7,9.7,'计次充值'),"
                       "('0012','2026-12-22 00:00:00','现金',900,990,'储值充值')"));
    const reports::Takings t = reports::takings(reports::periodBounds(reports::Period::Month, QDate(2026, 12, 21)));
    EXPECT_EQ(t.cashSale, 165);
    EXPECT_EQ(t.storedSale, 202);
    EXPECT_EQ(t.creditSale, 404);
    EXPECT_EQ(t.wechatSale, 808);
    EXPECT_EQ(t.alipaySale, 1616);
    EXPECT_EQ(t.voucherSale, 3232);
    EXPECT_EQ(t.countUses, 3);
    EXPECT_EQ(t.settled, 6321);
    EXPECT_EQ(t.held, 64);
    EXPECT_EQ(t.cashTopUp, 10000);
    EXPECT_EQ(t.wechatTopUp, 3010);
    EXPECT_EQ(t.alipayTopUp, 770);
    EXPECT_EQ(t.bonus, 2500);  // the count-card top-up's difference is no bonus

    // A period without a ticket or top-up: every figure 0.
    const reports::Takings none = reports::takings(reports::wholeDays(QDate(2026, 10, 1), QDate(2026, 10, 31)));
    EXPECT_EQ(none.cashSale + none.settled + none.held + none.countUses + none.cashTopUp + none.bonus, 0);
}

}  // namespace
