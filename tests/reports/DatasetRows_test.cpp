/*
 * Runs the row copy against a dataset owned by the data module of a test database, so the module's
 * own query, a filter and a cursor position are in play when the report rows are built.
 */
#include <gtest/gtest.h>

#include "data/GlossdeskDM.h"
#include "reports/DatasetRows.h"
#include "support/TestDb.h"

namespace {

TEST(DatasetRows, TakesTheShownRecordsAndKeepsTheCursor) {
    support::TestDb db;
    for (const auto& [name, quantity, amount] :
         {std::tuple{"洗发", 1.0, 30.3}, std::tuple{"烫发", 2.0, 240.0}, std::tuple{"洗发水", -1.0, -45.5}})
        db.exec(
            QStringLiteral("insert into [临时消费商品] ([商品名称],[数量],[合计金额]) values (:n,:q,:a)"),
            {{QStringLiteral("n"), QString::fromUtf8(name)}, {QStringLiteral("q"), quantity}, {QStringLiteral("a"), amount}});
    data::Dataset& ds = db.dm().ADODS_tmpxfsp;
    ds.open();
    ds.setFilter(data::Filter::contains(QStringLiteral("商品名称"), QStringLiteral("洗发")));
    // Moved after filtering, so the position compared at the end was set on the filtered records.
    ds.moveTo(1);

    reports::ReportDocument doc;
    reports::appendRows(doc, ds, {QStringLiteral("商品名称"), QStringLiteral("数量"), QStringLiteral("合计金额")});

    ASSERT_EQ(doc.rows.size(), 2);
    EXPECT_EQ(doc.rows[0], (QVariantList{QStringLiteral("洗发"), 1.0, 30.3}));
    EXPECT_EQ(doc.rows[1], (QVariantList{QStringLiteral("洗发水"), -1.0, -45.5}));
    EXPECT_EQ(ds.recNo(), 1);
    // 30.3 - 45.5 = -15.2; the hidden 240 must not enter the sum.
    EXPECT_DOUBLE_EQ(doc.sum(2), -15.2);
}

}  // namespace
