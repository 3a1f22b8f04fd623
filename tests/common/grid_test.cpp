#include <gtest/gtest.h>

#include <QFontMetrics>

#include "common/grid.h"
#include "data/GlossdeskDM.h"
#include "sales/SalesData.h"
#include "support/screenfixture.h"

namespace {

using GridFormats = support::OwnWindowsTest;

struct Shown {
    QString text;
    Qt::Alignment horizontal;
};

Shown cell(const common::Grid& g, const QString& column) {
    const data::Dataset& ds = g.datasetModel()->dataset();
    const QModelIndex i = g.datasetModel()->index(0, ds.columns().indexOf(column));
    return {i.data(Qt::DisplayRole).toString(),
            Qt::Alignment(i.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask};
}

// Money reads one way in every list: two decimals, right-aligned, whether a
// screen named the column or not; other figures right-aligned in their
// shortest form; texts left-aligned.
TEST_F(GridFormats, MoneyHasTwoDecimalsAndFiguresLineUpRight) {
    db.exec(QStringLiteral("delete from [会员信息]"));  // the walk-in row first in the list otherwise
    salesdata::member(db, QStringLiteral("1001"), QStringLiteral("普通会员"), 500, 68.5, 20);
    db.exec(
        QStringLiteral("insert into [临时消费商品] ([商品编号],[商品名称],[单价],[打折率],[数量],[折后单价],[合计金额]) "
                       "values ('0001','精华液',10,0.85,3,8.5,25.5)"));
    struct Case {
        data::Dataset* ds;
        const char* column;
        const char* text;
        Qt::Alignment align;
    };
    TglossdeskDMForm& d = db.dm();
    const Case cases[] = {
        {&d.ADODS_tmpxfsp, "单价", "10.00", Qt::AlignRight},     {&d.ADODS_tmpxfsp, "打折率", "0.85", Qt::AlignRight},
        {&d.ADODS_tmpxfsp, "数量", "3", Qt::AlignRight},         {&d.ADODS_tmpxfsp, "折后单价", "8.50", Qt::AlignRight},
        {&d.ADODS_tmpxfsp, "合计金额", "25.50", Qt::AlignRight}, {&d.ADODS_tmpxfsp, "商品名称", "精华液", Qt::AlignLeft},
        {&d.ADODS_hyxx, "卡内余额", "500.00", Qt::AlignRight},   {&d.ADODS_hyxx, "累计消费", "68.50", Qt::AlignRight},
        {&d.ADODS_hyxx, "会员积分", "20", Qt::AlignRight},       {&d.ADODS_hyxx, "会员卡号", "1001", Qt::AlignLeft},
    };
    for (const Case& c : cases) {
        c.ds->reopen();
        common::Grid g;
        g.bind(*c.ds);
        const Shown s = cell(g, QString::fromUtf8(c.column));
        EXPECT_EQ(s.text, QString::fromUtf8(c.text)) << c.column;
        EXPECT_EQ(s.horizontal, c.align) << c.column;
    }
}

// A card or phone number is never cut: its column takes the width of the
// longest one, even where the screen gave it less.
TEST_F(GridFormats, CardAndPhoneColumnsHoldTheirLongestValue) {
    salesdata::member(db, QStringLiteral("880012345678901"));
    data::Dataset& ds = db.dm().ADODS_hyxx;
    ds.reopen();
    common::Grid g;
    g.bind(ds, {{QStringLiteral("会员卡号"), 40}, {QStringLiteral("联系电话"), 40}, {QStringLiteral("会员姓名"), 40}});
    const QFontMetrics fm(g.font());
    const QStringList cols = ds.columns();
    EXPECT_GE(g.columnWidth(cols.indexOf(QStringLiteral("会员卡号"))),
              fm.horizontalAdvance(QStringLiteral("880012345678901")));
    EXPECT_GE(g.columnWidth(cols.indexOf(QStringLiteral("联系电话"))), fm.horizontalAdvance(QStringLiteral("13800000000")));
    EXPECT_EQ(g.columnWidth(cols.indexOf(QStringLiteral("会员姓名"))), 40);
}

// Another window's command reads the row chosen in a grid from the data set:
// the grid keeps the cursor on its current row, the first after a reopen.
TEST_F(GridFormats, TheCursorRecordIsTheGridsCurrentRow) {
    salesdata::member(db, QStringLiteral("1001"));
    salesdata::member(db, QStringLiteral("1002"));
    data::Dataset& ds = db.dm().ADODS_hyxx;
    ds.close();
    EXPECT_TRUE(common::cursorRecord(ds).isEmpty());
    ds.reopen();
    common::Grid g;
    g.bind(ds);
    const auto card = [&ds] { return common::cursorRecord(ds).value(QStringLiteral("会员卡号")).toString(); };
    const QString first = card();
    EXPECT_EQ(first, common::currentRecord(&g).value(QStringLiteral("会员卡号")).toString());
    g.selectRow(2);
    EXPECT_EQ(card(), QStringLiteral("1002"));
    EXPECT_EQ(common::cursorRecord(ds), common::currentRecord(&g));
    ds.reopen();
    EXPECT_EQ(card(), first);
    EXPECT_EQ(g.currentRow(), 0);
    ds.moveTo(3);  // past the end
    EXPECT_TRUE(common::cursorRecord(ds).isEmpty());
}

}  // namespace
