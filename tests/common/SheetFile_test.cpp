#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/SheetFile.h"

namespace {

QString sheet(const char* name) { return QStringLiteral(MRY_SHEETS "/") + QString::fromUtf8(name); }

// The nine goods columns of each row, as every format must give them.
QList<QStringList> goodsColumns(const common::SheetRead& r) {
    QList<QStringList> out;
    for (const QStringList& row : r.rows) {
        QStringList cells;
        for (int c = 0; c < 9; ++c) cells.append(row.value(c));
        out.append(cells);
    }
    while (!out.isEmpty() && out.last().join(QString()).isEmpty()) out.removeLast();
    return out;
}

const QList<QStringList> kGoods = {
    {"商品编号", "商品名称", "商品条码", "规格型号", "单位", "预售单价", "进货单价", "数量", "所属类别"},
    {"1001", "洗发水", "6901234567890", "500ml", "瓶", "38.5", "20", "10", "洗护用品"},
    {"1002", "护发素", "", "300ml", "瓶", "28", "15", "0", "洗护用品"},
    {"2001", "面部护理", "", "", "次", "128", "0", "8", "服务类"},
    {"", "", "", "", "", "", "", "", ""},
    {"1003", "染发剂, 黑色", "6901234567891", "", "盒", "58", "30.25", "3", "洗护用品"},
};

}  // namespace

TEST(SheetFile, EveryFormatReadsTheSameGoods) {
    for (const char* name : {"goods.csv", "goods-gbk.csv", "goods.xlsx", "goods.xls"}) {
        const common::SheetRead r = common::readSheet(sheet(name));
        ASSERT_TRUE(r.ok()) << name << ": " << r.error.toStdString();
        EXPECT_EQ(goodsColumns(r), kGoods) << name;
    }
}

TEST(SheetFile, XlsxDateCellsReadAsDatesByTheirFormat) {
    const common::SheetRead r = common::readSheet(sheet("goods.xlsx"));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.rows.value(1).value(9), "2025-03-06");
    EXPECT_EQ(r.rows.value(0).value(9), "入库日期");
}

TEST(SheetFile, NumbersReadAsTextWithoutExponentOrTrailingZero) {
    const std::pair<double, const char*> cases[] = {{1001, "1001"},        {6901234567890, "6901234567890"},
                                                    {38.5, "38.5"},        {0.1 + 0.2, "0.3"},
                                                    {-12.25, "-12.25"},    {0.000123, "0.000123"},
                                                    {1e17, "100000000000000000"}};
    for (const auto& [v, text] : cases) EXPECT_EQ(common::cellNumber(v), QString::fromUtf8(text)) << text;
}

TEST(SheetFile, CsvQuotingFollowsTheStandard) {
    const common::SheetRead r = common::readCsv("a,\"b,\"\"c\"\"\",\"line\r\nbreak\"\r\n,x\n");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.rows, (QList<QStringList>{{"a", "b,\"c\"", "line\r\nbreak"}, {"", "x"}}));
    EXPECT_FALSE(common::readCsv("a,\"open\n").ok());
}

TEST(SheetFile, UnreadableFilesSayWhy) {
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    };
    const std::pair<QString, QString> cases[] = {
        {write("empty.xls", {}), "无法读取该文件：文件是空的。"},
        {write("text.xls", "just some text, not a workbook"), "无法读取该文件：不是有效的xls文件。"},
        {write("text.xlsx", "just some text"), "无法读取该文件：不是有效的xlsx文件。"},
        {dir.filePath("missing.xls"), "找不到文件：" + dir.filePath("missing.xls")},
    };
    for (const auto& [path, reason] : cases) EXPECT_EQ(common::readSheet(path).error, reason) << path.toStdString();
}
