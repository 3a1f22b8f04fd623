/*
 * Tests exchanging a member's points for goods, correcting and deleting such an exchange, and the
 * checks on the goods themselves. Goods are first gathered in a selection that PointsExchange
 * keeps between static calls; exchange then books them for one member, touching points, stock and
 * the exchange records together. Refusals come in two forms: a filled Check where input is tested,
 * and a thrown Refused where a booking is stopped. Around failing bookings the tests compare full
 * database dumps, so a half-written change would show in whichever table it hit.
 */
#include <gtest/gtest.h>

#include "data/DbError.h"
#include "points/PointsExchange.h"
#include "common/Refusal.h"
#include "support/TestDb.h"

using points::PointsExchange;

namespace {

// A fixed day, so the stored 兑换日期 can be compared as text.
const QDate kToday(2025, 3, 7);

// Both members start with 100 points. D1 has 5 pieces at 30 points, D2 one piece at 40, so two of
// D1 and one of D2 use up exactly 100 points and the whole stock of D2.
class PointsExchangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.exec(
            QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[会员积分],[当前状态]) values "
                           "('1001','张三',100,'可用'),('1002','李四',100,'可用')"));
        db.exec(
            QStringLiteral("insert into [兑换商品] ([商品编号],[商品名称],[库存数量],[兑换积分]) values "
                           "('D1','雨伞',5,30),('D2','水杯',1,40)"));
    }
    qint64 points(const QString& card) {
        return db.scalar(QStringLiteral("select [会员积分] from [会员信息] where [会员卡号]=:k"), {{"k", card}}).toLongLong();
    }
    qint64 stock(const QString& number) {
        return db.scalar(QStringLiteral("select [库存数量] from [兑换商品] where [商品编号]=:b"), {{"b", number}}).toLongLong();
    }
    // The key of the newest record; with no records max gives null, which becomes 0.
    qint64 lastRecord() { return db.scalar(QStringLiteral("select max(rowid) from [兑换商品记录]")).toLongLong(); }
    // Clears first, because the selection belongs to PointsExchange and not to the fixture, so
    // lines from an earlier choice would be added in. An empty Check means the line was accepted.
    // A failing ASSERT leaves this helper but not the test that called it.
    void choose(std::initializer_list<std::tuple<const char*, const char*, qint64, qint64>> lines) {
        PointsExchange::clearSelection();
        for (const auto& [number, name, pieces, unit] : lines)
            ASSERT_FALSE(PointsExchange::addSelection(QString::fromLatin1(number), QString::fromUtf8(name), pieces, unit));
    }
    support::TestDb db;
};

TEST_F(PointsExchangeTest, ExchangeSpendsThePointsLineByLine) {
    choose({{"D1", "雨伞", 2, 30}, {"D2", "水杯", 1, 40}});
    EXPECT_EQ(PointsExchange::pointsNeeded(), 100);
    // The same name again is refused, whatever its number.
    const points::Check again = PointsExchange::addSelection(QStringLiteral("D9"), QStringLiteral("雨伞"), 1, 30);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->text, QStringLiteral("该商品已存在已选商品列表中！"));
    EXPECT_EQ(PointsExchange::pointsNeeded(), 100);

    // The result is the points left on the card: 100 - 60 - 40 = 0.
    EXPECT_EQ(PointsExchange::exchange(QStringLiteral("1001"), QStringLiteral("张三"), kToday), 0);
    const auto rows = db.rows(QStringLiteral("select * from [兑换商品记录] order by rowid"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][QStringLiteral("兑换日期")].toString(), QStringLiteral("2025-03-07 00:00:00"));
    // Each record holds the balance after its own line, not after the whole exchange: 2 x 30
    // leaves 40, then 40 leaves 0. This makes the order of the lines matter.
    EXPECT_EQ(rows[0][QStringLiteral("兑换分数")].toInt(), 60);
    EXPECT_EQ(rows[0][QStringLiteral("剩余积分")].toInt(), 40);
    EXPECT_EQ(rows[1][QStringLiteral("兑换分数")].toInt(), 40);
    EXPECT_EQ(rows[1][QStringLiteral("剩余积分")].toInt(), 0);
    EXPECT_EQ(points(QStringLiteral("1001")), 0);
    EXPECT_EQ(stock(QStringLiteral("D1")), 3);
    EXPECT_EQ(stock(QStringLiteral("D2")), 0);

    // 101 needed is refused before anything is written.
    db.exec(QStringLiteral("update [会员信息] set [会员积分]=100 where [会员卡号]='1001'"));
    choose({{"D1", "雨伞", 2, 30}, {"D2", "水杯", 1, 41}});
    const std::string before = db.dumpAll();
    // Caught by hand because the notice is checked as well as the type. D2 is down to 0 pieces by
    // now, yet the notice is about the points.
    try {
        PointsExchange::exchange(QStringLiteral("1001"), QStringLiteral("张三"), kToday);
        ADD_FAILURE() << "exchanged without the points";
    } catch (const common::Refused& r) {
        EXPECT_EQ(r.text(), QStringLiteral("会员积分不够，无法兑换！"));
    }
    EXPECT_EQ(db.dumpAll(), before);
}

TEST_F(PointsExchangeTest, ChangedAtTheUnitOfTheExchangeAndDeletedExactly) {
    choose({{"D1", "雨伞", 2, 30}});
    PointsExchange::exchange(QStringLiteral("1002"), QStringLiteral("李四"), kToday);
    const qint64 key = lastRecord();
    // A new price after the exchange must not touch what was already booked.
    db.exec(QStringLiteral("update [兑换商品] set [兑换积分]=40 where [商品编号]='D1'"));
    // The unit comes from the record, 60 / 2 = 30, not from the new 40. Three pieces cost 90, so
    // one more piece takes 30 from the 40 left and 10 remain. At 40 each the total would be 120,
    // more than the member ever had.
    EXPECT_EQ(PointsExchange::changeQuantity(key, 3), 10);
    QVariantMap r = db.rows(QStringLiteral("select * from [兑换商品记录]")).value(0);
    EXPECT_EQ(r[QStringLiteral("兑换数量")].toInt(), 3);
    EXPECT_EQ(r[QStringLiteral("兑换分数")].toInt(), 90);
    EXPECT_EQ(r[QStringLiteral("剩余积分")].toInt(), 10);
    EXPECT_EQ(points(QStringLiteral("1002")), 10);
    EXPECT_EQ(stock(QStringLiteral("D1")), 2);

    // Four pieces would need 30 more than the 10 left.
    std::string before = db.dumpAll();
    EXPECT_THROW(PointsExchange::changeQuantity(key, 4), common::Refused);
    EXPECT_EQ(db.dumpAll(), before);

    // Gives back the 90 points and 3 pieces as last changed, not the 60 and 2 first booked: 10 +
    // 90 = 100, and 2 + 3 = 5.
    EXPECT_EQ(PointsExchange::removeRecord(key), 100);
    EXPECT_EQ(points(QStringLiteral("1002")), 100);
    EXPECT_EQ(stock(QStringLiteral("D1")), 5);
    EXPECT_EQ(db.count(QStringLiteral("兑换商品记录")), 0);

    // A failure at the last statement leaves every table as it was.
    choose({{"D1", "雨伞", 1, 30}});
    PointsExchange::exchange(QStringLiteral("1002"), QStringLiteral("李四"), kToday);
    db.exec(QStringLiteral("create trigger fail before delete on [兑换商品记录] begin select raise(abort, '磁盘已满'); end"));
    // Taken after the trigger is created, so the dump differs later just if removeRecord leaves
    // something behind. Points and stock changed before the failing delete have to be rolled back
    // with it.
    before = db.dumpAll();
    EXPECT_THROW(PointsExchange::removeRecord(lastRecord()), data::DbError);
    EXPECT_EQ(db.dumpAll(), before);
}

TEST_F(PointsExchangeTest, GoodsEditorChecks) {
    struct Case {
        // Filled in the order key, number, name, stock, points. Stock and points are text, as
        // typed, so that unreadable input can be refused.
        points::ExchangeGoods g;
        bool adding;
        const char* text;
        int field;
    };
    const int before = db.count(QStringLiteral("兑换商品"));
    // Each row has one fault, so the notice and the field can be tied to it. "d1" clashes with the
    // stored D1, so numbers are compared without regard to case. 1e309 is beyond the range of a
    // double, and twenty nines are beyond a 64-bit integer.
    const Case cases[] = {
        {{0, QStringLiteral(" "), QStringLiteral("毛巾"), {}, {}}, true, "商品编号不能为空！", PointsExchange::Number},
        {{0, QStringLiteral("D3"), QStringLiteral(" "), {}, {}}, true, "商品名称不能为空！", PointsExchange::Name},
        {{0, QStringLiteral("d1"), QStringLiteral("毛巾"), {}, {}}, true, "重复的商品编号！", PointsExchange::Number},
        // What is typed is what is stored, or refused: never 0 in its place.
        {{0, QStringLiteral("D3"), QStringLiteral("毛巾"), QStringLiteral("."), {}},
         true,
         "库存数量不是有效的数量！",
         PointsExchange::Stock},
        {{0, QStringLiteral("D3"), QStringLiteral("毛巾"), QString(20, QLatin1Char('9')), {}},
         true,
         "库存数量不能超过999999！",
         PointsExchange::Stock},
        {{0, QStringLiteral("D3"), QStringLiteral("毛巾"), QStringLiteral("-5"), {}},
         true,
         "库存数量不能是负数！",
         PointsExchange::Stock},
        {{0, QStringLiteral("D3"), QStringLiteral("毛巾"), {}, QStringLiteral("1e309")},
         true,
         "兑换积分不是有效的整数！",
         PointsExchange::Points},
        {{0, QStringLiteral("D3"), QStringLiteral("毛巾"), {}, QStringLiteral("2.5")},
         true,
         "兑换积分必须是整数！",
         PointsExchange::Points},
        {{0, QStringLiteral("D3"), QStringLiteral("毛巾"), {}, QString(20, QLatin1Char('9'))},
         true,
         "兑换积分不能超过99999999！",
         PointsExchange::Points},
    };
    for (const Case& c : cases) {
        const points::Check r = PointsExchange::saveGoods(c.g, c.adding);
        // Must stop the test here, since r is dereferenced next.
        ASSERT_TRUE(r) << c.text;
        EXPECT_EQ(r->text, QString::fromUtf8(c.text));
        EXPECT_EQ(r->field, c.field);
    }
    EXPECT_EQ(db.count(QStringLiteral("兑换商品")), before);
    // Blanks around the number are dropped, as the lookup by 'D3' shows, and a stock left empty
    // reads back as 0.
    EXPECT_FALSE(
        PointsExchange::saveGoods({0, QStringLiteral(" D3 "), QStringLiteral("毛巾"), {}, QStringLiteral("25")}, true));
    const QVariantMap d3 = db.rows(QStringLiteral("select * from [兑换商品] where [商品编号]='D3'")).value(0);
    EXPECT_EQ(d3[QStringLiteral("库存数量")].toInt(), 0);
    EXPECT_EQ(d3[QStringLiteral("兑换积分")].toInt(), 25);
    const qint64 key = d3[QStringLiteral("编号")].toLongLong();
    // With adding false the row is found by its key, and keeping its own number D3 does not count
    // as a duplicate.
    EXPECT_FALSE(PointsExchange::saveGoods(
        {key, QStringLiteral("D3"), QStringLiteral("大毛巾"), QStringLiteral("4"), QStringLiteral("25")}, false));
    EXPECT_EQ(db.scalar(QStringLiteral("select [商品名称] from [兑换商品] where [编号]=:k"), {{"k", key}}).toString(),
              QStringLiteral("大毛巾"));
    PointsExchange::removeGoods(key);
    EXPECT_EQ(db.count(QStringLiteral("兑换商品")), 2);
}

}  // namespace
