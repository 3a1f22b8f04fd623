/*
 * Checks two services used with data grids: writing the shown rows to a spreadsheet, and keeping
 * the window alive during a long query. The export test binds a grid to a filtered data set,
 * answers the file picker in advance and then reads the sheet's XML back out of the saved file.
 * The busy test runs a slow statement on the same connection as a half-read data set and looks at
 * that data set from a timer. Both suite names are aliases of one fixture, which supplies the
 * database and records the messages.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTimer>

#include "common/Busy.h"
#include "common/grid.h"
#include "data/GlossdeskDM.h"
#include "reports/gridexport.h"
#include "support/fakefiles.h"
#include "support/screenfixture.h"

namespace {

using GridExport = support::OwnWindowsTest;
using BusyWork = support::OwnWindowsTest;

// An xlsx file is a zip archive, and "unzip -p" writes the named member to standard output, so no
// temporary file is needed. If nothing can be read the result is empty and the checks for present
// text fail.
QString sheetXml(const QString& xlsx) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
    unzip.waitForFinished();
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

TEST_F(GridExport, WritesTheShownRowsUnderTheVisibleTitles) {
    support::FakeFiles files;
    for (const char* name : {"洗发", "烫发", "洗发水"})
        db.exec(QStringLiteral("insert into [临时消费商品] ([商品名称],[合计金额]) values (:n,12.5)"),
                {{QStringLiteral("n"), QString::fromUtf8(name)}});
    data::Dataset& ds = db.dm().ADODS_tmpxfsp;
    ds.open();
    common::Grid grid;
    grid.bind(ds);
    grid.setHiddenColumns({QStringLiteral("打折率")});
    // Matches 洗发 and 洗发水 but not 烫发, which gives the two records named in the message below.
    ds.setFilter(data::Filter::contains(QStringLiteral("商品名称"), QStringLiteral("洗发")));

    EXPECT_EQ(reports::visibleColumns(grid),
              (QStringList{QStringLiteral("商品编号"), QStringLiteral("商品名称"), QStringLiteral("单价"),
                           QStringLiteral("数量"), QStringLiteral("折后单价"), QStringLiteral("合计金额")}));

    // The answer has no extension, yet the file is read back as .xlsx, so the export has to add
    // the suffix itself.
    files.answer(db.dir() + QStringLiteral("/商品"));
    ASSERT_TRUE(reports::exportGrid(grid, QStringLiteral("会员消费汇总")));
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_TRUE(files.asked[0].path.endsWith(QStringLiteral("/会员消费汇总.xlsx")));
    EXPECT_EQ(files.asked[0].filter, QStringLiteral("Excel 文件 (*.xlsx);;CSV 文件 (*.csv)"));
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("导出完成，共 2 条记录。")});
    const QString xml = sheetXml(db.dir() + QStringLiteral("/商品.xlsx"));
    EXPECT_TRUE(xml.contains(QStringLiteral("<t>洗发水</t>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<t>合计金额</t>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("烫发")));
    // The tags belong to the check: 编号 alone also occurs inside the visible title 商品编号.
    EXPECT_FALSE(xml.contains(QStringLiteral("<t>编号</t>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("打折率")));

    // Cancelling the picker writes nothing and says nothing.
    msgs.clear();
    EXPECT_FALSE(reports::exportGrid(grid, QStringLiteral("会员消费汇总")));
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(BusyWork, KeepsTheEventLoopRunningDuringALongStatementWithoutSteppingAnother) {
    // Enough rows that opening the data set leaves some unread, which the assertion below confirms
    // before the real check starts.
    db.exec(
        QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<2000) "
                       "insert into [临时消费商品] ([商品名称]) select 'x' from n"));
    data::Dataset& ds = db.dm().ADODS_tmpxfsp;
    ds.open();
    ASSERT_TRUE(ds.canFetchMore());
    bool ran = false;
    bool couldFetch = true;
    // A zero timer fires only once events are processed. Nothing in this test processes them
    // directly, so the flag shows that they ran while the statement was working.
    QTimer::singleShot(0, [&] {
        ran = true;
        couldFetch = ds.canFetchMore();  // a grid repainting now must not step its statement
    });
    common::BusyWork busy(QStringLiteral("正在查询，请稍候……"), &db.conn());
    db.conn().scalar(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i+1 from n where i<3000000) select count(*) from n"));
    EXPECT_TRUE(ran);
    EXPECT_FALSE(couldFetch);
    // The block lasts as long as the statement, not as long as the busy object, which is still in
    // scope here.
    EXPECT_TRUE(ds.canFetchMore());
}

}  // namespace
