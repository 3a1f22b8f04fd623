/*
 * Checks the goods import from sheet file to database. readSheet turns a file into rows of text,
 * and GoodsImport::run checks them and stores the goods with their opening stock. A bad row stops
 * the whole import with one message that lists the faults.
 */
#include <gtest/gtest.h>

#include "common/SheetFile.h"
#include "goods/GoodsImport.h"
#include "support/TestDb.h"

using goods::GoodsImport;

namespace {

const QDate kToday(2025, 3, 7);
// The order of these columns is the order of the cells in the hand-written rows below.
const QStringList kHeading = {"商品编号", "商品名称", "商品条码", "规格型号", "单位",
                              "预售单价", "进货单价", "数量",     "所属类别"};

// MRY_SHEETS is a string literal from the build, joined to the slash at compile time.
QString sheet(const char* name) { return QStringLiteral(MRY_SHEETS "/") + QString::fromUtf8(name); }

}  // namespace

TEST(GoodsImport, EachFormatAddsTheSameGoodsWithTheirOpeningStock) {
    for (const char* name : {"goods.xls", "goods.xlsx", "goods.csv", "goods-gbk.csv"}) {
        // A new database for each format, so the counts and numbers do not clash with the previous
        // file's.
        support::TestDb db;
        const common::SheetRead read = common::readSheet(sheet(name));
        ASSERT_TRUE(read.ok()) << name;
        int last = 0;
        // Progress counts goods without the heading, and the last call must report 4 of 4.
        EXPECT_FALSE(GoodsImport::run(read.rows, "超级用户", kToday, [&](int done, int total) {
            EXPECT_EQ(total, 4);
            last = done;
        })) << name;
        EXPECT_EQ(last, 4);
        const auto goods = db.rows(
            "select [商品编号],[商品名称],[商品条码],[规格型号],[单位],[预售单价],[进货单价],[数量],"
            "[所属类别],[最低折扣],[提成比例/金额],[提成类别] from [商品信息] order by [编号]");
        ASSERT_EQ(goods.size(), 4) << name;
        EXPECT_EQ(goods[0].value("商品名称").toString(), "洗发水");
        EXPECT_EQ(goods[0].value("商品条码").toString(), "6901234567890");
        EXPECT_EQ(goods[0].value("预售单价").toDouble(), 38.5);
        // These sheets give no discount or commission, so the import sets both to 0 and the kind
        // to by rate.
        EXPECT_EQ(goods[0].value("提成类别").toInt(), 1);
        EXPECT_EQ(goods[0].value("最低折扣").toDouble(), 0);
        EXPECT_EQ(goods[1].value("商品条码").toString(), "");
        // The comma belongs to the name, so the CSV reader must honour quoting.
        EXPECT_EQ(goods[3].value("商品名称").toString(), "染发剂, 黑色");
        EXPECT_EQ(goods[3].value("进货单价").toDouble(), 30.25);
        // Quantity 0 has no journal row; the service's 8 has one, as any other.
        const auto journal = db.rows("select [日期],[商品编号],[数量],[操作员],[备注] from [商品进退单] order by rowid");
        ASSERT_EQ(journal.size(), 3) << name;
        EXPECT_EQ(journal[0].value("商品编号").toString(), "1001");
        EXPECT_EQ(journal[1].value("商品编号").toString(), "2001");
        EXPECT_EQ(journal[1].value("数量").toDouble(), 8);
        EXPECT_EQ(journal[2].value("日期").toString(), "2025-03-07 00:00:00");
        EXPECT_EQ(journal[2].value("操作员").toString(), "超级用户");
    }
}

TEST(GoodsImport, AHeadingOnlyFileAddsNothing) {
    support::TestDb db;
    // A heading without goods is accepted and is not an error.
    EXPECT_FALSE(GoodsImport::run({kHeading}, "超级用户", kToday));
    EXPECT_EQ(db.count("商品信息"), 0);
}

TEST(GoodsImport, AnyBadRowWritesNothingAndEveryOneIsNamed) {
    support::TestDb db;
    db.exec("insert into [商品信息] ([商品编号],[商品名称]) values ('A01','旧商品')");
    // A dump of the whole database also catches changes in tables the test does not name.
    const std::string before = db.dumpAll();
    // Row numbers in the message count the heading as row 1, so "a01" is on row 4 and the second
    // "1001" on row 5.
    const QList<QStringList> rows = {
        kHeading,
        {"1001", "洗发水", "", "", "瓶", "38.5", "20", "10", "洗护用品"},
        {"1002", "护发素", "", "", "瓶", "28", "15", "0", "洗护用品"},
        {"a01", "重复的", "", "", "", "1", "1", "1", "洗护用品"},
        {"1001", "", "", "", "", "abc", "1", "1.5.2", ""},
    };
    const common::Check c = GoodsImport::run(rows, "超级用户", kToday);
    ASSERT_TRUE(c);
    // Faults within a row are gathered rather than stopping at the first. The empty category of
    // row 5 is not among them, unlike in the editor, where it is refused.
    EXPECT_EQ(c->text,
              "以下数据行有误，没有导入任何数据：\n第4行：商品编号“a01”已存在\n"
              "第5行：商品编号“1001”与第2行重复；商品名称为空；预售单价不是有效的金额！；数量不是有效的数量！");
    EXPECT_EQ(db.dumpAll(), before);
}
