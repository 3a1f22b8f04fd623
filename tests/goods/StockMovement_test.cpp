/*
 * Checks the booking of goods received and returned. StockMovement::book reads the quantity as
 * typed, changes the item's stock and writes a journal row, or returns a refusal and writes
 * nothing.
 */
#include <gtest/gtest.h>

#include "goods/StockMovement.h"
#include "support/TestDb.h"

using goods::StockMovement;

namespace {

const QDate kToday(2025, 3, 7);

// Starts each test with ordinary goods 0007 at a stock of 5 and the service 0100. The helpers read
// the tables afresh, so they see what was really written.
struct Stock : ::testing::Test {
    support::TestDb db;
    void SetUp() override {
        db.exec(
            "insert into [商品信息] ([商品编号],[商品名称],[所属类别],[数量],[进货单价],[预售单价]) "
            "values ('0007','洗发水','洗护用品',5,20,38.5), ('0100','面部护理','服务类',0,0,128)");
    }
    double stock(const QString& n = "0007") {
        return db.scalar("select [数量] from [商品信息] where [商品编号]=:n", {{"n", n}}).toDouble();
    }
    QList<QVariantMap> journal() {
        return db.rows("select [日期],[商品编号],[数量],[操作员],[备注] from [商品进退单] order by rowid");
    }
};

}  // namespace

TEST_F(Stock, ReceiveThenReturnMovesTheStockAndWritesTheJournal) {
    // True receives and false returns: 5 + 10 is 15, then 15 - 3 is 12. The journal keeps the
    // sign, so a return is stored as -3.
    EXPECT_FALSE(StockMovement::book("0007", true, "10", "  供货商甲  ", "王丽", kToday));
    EXPECT_EQ(stock(), 15);
    EXPECT_FALSE(StockMovement::book("0007", false, "3", "", "王丽", kToday));
    EXPECT_EQ(stock(), 12);
    const auto j = journal();
    ASSERT_EQ(j.size(), 2);
    EXPECT_EQ(j[0].value("日期").toString(), "2025-03-07 00:00:00");
    EXPECT_EQ(j[0].value("数量").toDouble(), 10);
    EXPECT_EQ(j[0].value("备注").toString(), "供货商甲");
    EXPECT_EQ(j[0].value("操作员").toString(), "王丽");
    EXPECT_EQ(j[1].value("数量").toDouble(), -3);
}

TEST_F(Stock, AnEmptyQuantityIsAZeroMovement) {
    EXPECT_FALSE(StockMovement::book("0007", true, "", "", "王丽", kToday));
    EXPECT_EQ(stock(), 5);
    // A movement of zero still leaves its journal row.
    ASSERT_EQ(journal().size(), 1);
    EXPECT_EQ(journal()[0].value("数量").toDouble(), 0);
}

TEST_F(Stock, AddsToTheStockAsItIsNotAsTheDialogShowedIt) {
    // A sale booked while the dialog was open took 2.
    db.exec("update [商品信息] set [数量]=3 where [商品编号]='0007'");
    EXPECT_FALSE(StockMovement::book("0007", true, "10", "", "王丽", kToday));
    // The sum starts from the stored 3, giving 13; starting from the earlier 5 would give 15 and
    // lose the sale.
    EXPECT_EQ(stock(), 13);
}

TEST_F(Stock, RefusesServicesAndBadQuantitiesWritingNothing) {
    const auto item = StockMovement::item("0100");
    ASSERT_TRUE(item);
    // The check can be asked for an item by itself, and book repeats it with the same message.
    EXPECT_EQ(StockMovement::allowed(*item)->text, "服务类商品不能进退货！");
    EXPECT_EQ(StockMovement::book("0100", true, "1", "", "王丽", kToday)->text, "服务类商品不能进退货！");
    // Refused are a lone point, an exponent, a negative, a third decimal and a number that is too
    // large.
    for (const char* bad : {".", "1e3", "-5", "1.234", "99999999999999999999"})
        EXPECT_TRUE(StockMovement::book("0007", true, bad, "", "王丽", kToday)) << bad;
    // The message names the direction, here the returned quantity.
    EXPECT_EQ(StockMovement::book("0007", false, "x", "", "王丽", kToday)->text, "退货数量不是有效的数量！");
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_EQ(stock(), 5);
}
