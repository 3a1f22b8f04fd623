/*
 * Copies a filtered dataset's records into a report document and checks that the shown rows arrive
 * in order, with columns picked by field name, while the dataset's cursor stays put.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "data/Connection.h"
#include "data/Dataset.h"
#include "reports/DatasetRows.h"

namespace {

TEST(DatasetRows, TakesTheShownRecordsAndKeepsTheCursor) {
    QTemporaryDir dir;
    // Declared after the directory, so it is destroyed first and the database file is released
    // before the directory is removed.
    data::Connection c;
    c.create(dir.filePath(QStringLiteral("r.cld")), QStringLiteral("k"));
    c.execute(QStringLiteral("create table [临时消费商品] ([编号] integer primary key autoincrement, [商品名称] text, "
                             "[数量] double, [合计金额] double);"
                             "insert into [临时消费商品] ([商品名称],[数量],[合计金额]) values ('洗发',1,30.3);"
                             "insert into [临时消费商品] ([商品名称],[数量],[合计金额]) values ('烫发',2,240);"
                             "insert into [临时消费商品] ([商品名称],[数量],[合计金额]) values ('洗发水',-1,-45.5)"));
    data::Dataset ds(c, QStringLiteral("ADODS_lsxfsp"), QStringLiteral("select * from [临时消费商品]"));
    ds.open();
    // The text matches 洗发 and 洗发水 but not 烫发, so two of the three records stay shown.
    ds.setFilter(data::Filter::contains(QStringLiteral("商品名称"), QStringLiteral("洗发")));
    ds.moveTo(1);

    reports::ReportDocument doc;
    reports::appendRows(doc, ds, {QStringLiteral("商品名称"), QStringLiteral("数量"), QStringLiteral("合计金额")});

    ASSERT_EQ(doc.rows.size(), 2);
    EXPECT_EQ(doc.rows[0], (QVariantList{QStringLiteral("洗发"), 1.0, 30.3}));
    EXPECT_EQ(doc.rows[1], (QVariantList{QStringLiteral("洗发水"), -1.0, -45.5}));
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_DOUBLE_EQ(doc.sum(2), -15.2);
}

}  // namespace
