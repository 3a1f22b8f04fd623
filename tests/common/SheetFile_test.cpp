/*
 * Checks that csv, xls and xlsx files come out of readSheet as the same rows of text cells, or
 * with an error that gives the reason. Sample sheets are read from the MRY_SHEETS directory, while
 * damaged or unusual ones are written to a temporary directory during the test. goodsColumns
 * brings the samples to one shape before they are compared with kGoods. For the markup test,
 * workbook zips given sheet XML into a small xlsx, which then goes through readSheet like any
 * other file.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/SheetFile.h"

#include <zip.h>

#include <cstdlib>
#include <cstring>

namespace {

// MRY_SHEETS has to be a macro for a string literal, because it is joined to the slash at compile
// time.
QString sheet(const char* name) { return QStringLiteral(MRY_SHEETS "/") + QString::fromUtf8(name); }

// The nine goods columns of each row, as every format must give them.
QList<QStringList> goodsColumns(const common::SheetRead& r) {
    QList<QStringList> out;
    for (const QStringList& row : r.rows) {
        QStringList cells;
        // value(c) gives an empty string past the end of a row, so short rows are padded to nine
        // cells and a tenth column, such as the date in goods.xlsx, is dropped.
        for (int c = 0; c < 9; ++c) cells.append(row.value(c));
        out.append(cells);
    }
    while (!out.isEmpty() && out.last().join(QString()).isEmpty()) out.removeLast();
    // Only blank rows at the end have been removed; one between goods stays, as kGoods expects.
    return out;
}

// The blank fifth row must survive reading, and the comma in 染发剂, 黑色 must not split the cell in
// the csv files.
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
    // Index 9 is the tenth column, which goodsColumns leaves out, so the date is checked here.
    EXPECT_EQ(r.rows.value(1).value(9), "2025-03-06");
    EXPECT_EQ(r.rows.value(0).value(9), "入库日期");
}

TEST(SheetFile, NumbersReadAsTextWithoutExponentOrTrailingZero) {
    // 0.1 + 0.2 is 0.30000000000000004 at 17 significant digits, so the text has to be rounded to
    // fewer, yet all 13 digits of a barcode must remain. 1e17 is written out as a 1 and 17 zeros.
    const std::pair<double, const char*> cases[] = {
        {1001, "1001"},         {6901234567890, "6901234567890"}, {38.5, "38.5"}, {0.1 + 0.2, "0.3"}, {-12.25, "-12.25"},
        {0.000123, "0.000123"}, {1e17, "100000000000000000"}};
    for (const auto& [v, text] : cases) EXPECT_EQ(common::cellNumber(v), QString::fromUtf8(text)) << text;
}

TEST(SheetFile, CsvQuotingFollowsTheStandard) {
    // Inside quotes a doubled quote stands for one, and commas and line breaks belong to the cell.
    // Both CR LF and a bare LF end a row, the leading comma gives an empty first cell, and the
    // final LF adds no third row.
    const common::SheetRead r = common::readCsv("a,\"b,\"\"c\"\"\",\"line\r\nbreak\"\r\n,x\n");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.rows, (QList<QStringList>{{"a", "b,\"c\"", "line\r\nbreak"}, {"", "x"}}));
    // A quote that is never closed refuses the text instead of giving a partial row.
    EXPECT_FALSE(common::readCsv("a,\"open\n").ok());
}

TEST(SheetFile, UnreadableFilesSayWhy) {
    QTemporaryDir dir;
    // Returns the path of the written file. The file is closed as the lambda returns, so the bytes
    // are on disk before readSheet opens it.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    };
    // The files are written while this array is being built. An empty file gets its own reason,
    // ahead of the complaint about an invalid format.
    const std::pair<QString, QString> cases[] = {
        {write("empty.xls", {}), "无法读取该文件：文件是空的。"},
        {write("text.xls", "just some text, not a workbook"), "无法读取该文件：不是有效的xls文件。"},
        {write("text.xlsx", "just some text"), "无法读取该文件：不是有效的xlsx文件。"},
        {dir.filePath("missing.xls"), "找不到文件：" + dir.filePath("missing.xls")},
    };
    for (const auto& [path, reason] : cases) EXPECT_EQ(common::readSheet(path).error, reason) << path.toStdString();
}

namespace {

// A workbook of one sheet whose XML is given, written with the archive
// library as any spreadsheet program would zip it.
QString workbook(const QTemporaryDir& dir, const QString& name, const QByteArray& sheetXml) {
    const QString path = dir.filePath(name);
    int error = 0;
    // ZIP_TRUNCATE discards an earlier archive of the same name, which lets the broken cases reuse
    // broken.xlsx.
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    const auto add = [z](const char* entry, const QByteArray& bytes) {
        // libzip reads the buffer only in zip_close, after this lambda has returned, so it needs a
        // copy that lives on. The final argument 1 hands the copy to libzip, which releases it
        // with free, hence malloc.
        char* copy = static_cast<char*>(std::malloc(static_cast<size_t>(bytes.size())));
        std::memcpy(copy, bytes.constData(), static_cast<size_t>(bytes.size()));
        zip_source_t* src = zip_source_buffer(z, copy, static_cast<zip_uint64_t>(bytes.size()), 1);
        zip_file_add(z, entry, src, ZIP_FL_OVERWRITE);
    };
    add("xl/workbook.xml",
        "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
        "<sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    // rId1 in the workbook leads through this entry to the sheet; the target is relative to xl/.
    add("xl/_rels/workbook.xml.rels",
        "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>");
    // String 1 is split into two formatted runs, 洗发 and 水, which must be joined to 洗发水.
    add("xl/sharedStrings.xml",
        "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<si><t>商品编号</t></si><si><r><t>洗发</t></r><r><rPr><b/></rPr><t>水</t></r></si></sst>");
    add("xl/worksheets/sheet1.xml", sheetXml);
    // The archive is written to disk here, so the path is of no use to a reader before this call.
    zip_close(z);
    return path;
}

}  // namespace

// The sheet's own markup, read by the fast scanner or, where it holds what
// the scanner leaves to the general reader, by that: both give the same
// cells, and broken markup is refused.
TEST(SheetFile, XlsxMarkupOfEveryKindReadsTheSameCells) {
    // Row 1 has no B1, so C1 must leave an empty second cell. In row 2 the cell without a
    // reference follows the empty D2 and lands in column E. The last row has no references at all:
    // it becomes the third row, and its stored result 2.50 reads as 2.5 while the formula is
    // ignored.
    const QByteArray body =
        "<sheetData>"
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"C1\" t='inlineStr'><is><t>A&amp;B &lt;1&gt; &#20013;&#x6587;</t></is></c></row>"
        "<row r=\"2\" spans=\"1:4\"><c r=\"A2\" t=\"s\" s=\"0\"><v>1</v></c><c r=\"B2\"><v>6901234567890</v></c>"
        "<c r=\"C2\" t=\"b\"><v>1</v></c><c r=\"D2\"/><c t=\"inlineStr\"><is><r><t xml:space=\"preserve\">染发 </t></r><r><t>剂</t></r></is></c></row>"
        "<row><c><f>1+1</f><v>2.50</v></c></row>"
        "</sheetData>";
    const QList<QStringList> expected = {
        {QStringLiteral("商品编号"), QString(), QStringLiteral("A&B <1> 中文")},
        {QStringLiteral("洗发水"), QStringLiteral("6901234567890"), QStringLiteral("TRUE"), QString(),
         QStringLiteral("染发 剂")},
        {QStringLiteral("2.5")},
    };
    const QByteArray open =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    QByteArray prefixed = open + body + "</worksheet>";
    // Binding the namespace to x alone leaves unprefixed tags outside it, so the loop below has to
    // rename every element of the body.
    prefixed.replace("<worksheet xmlns=", "<x:worksheet xmlns:x=").replace("</worksheet>", "</x:worksheet>");
    // Each name is matched together with the character after it, so replacing r does not touch
    // row.
    for (const char* tag : {"sheetData", "row", "c", "v", "is", "r", "t", "f"}) {
        const QByteArray t(tag);
        prefixed.replace(QByteArray("<" + t + ">"), QByteArray("<x:" + t + ">"));
        prefixed.replace(QByteArray("<" + t + " "), QByteArray("<x:" + t + " "));
        prefixed.replace(QByteArray("</" + t + ">"), QByteArray("</x:" + t + ">"));
    }
    QTemporaryDir dir;
    // In the CDATA variant & and < stand for themselves, while the numeric character references
    // stay outside the section because they are not decoded within it.
    const std::pair<const char*, QByteArray> variants[] = {
        {"plain.xlsx", open + body + "</worksheet>"},
        {"prefixed.xlsx", prefixed},
        {"comment.xlsx", open + "<!-- made by hand -->" + body + "</worksheet>"},
        {"cdata.xlsx",
         open + QByteArray(body).replace("A&amp;B &lt;1&gt; &#20013;&#x6587;", "<![CDATA[A&B <1> ]]>&#20013;&#x6587;") +
             "</worksheet>"},
    };
    for (const auto& [name, xml] : variants) {
        const common::SheetRead r = common::readSheet(workbook(dir, QString::fromUtf8(name), xml));
        EXPECT_TRUE(r.error.isEmpty()) << name << " " << r.error.toStdString();
        EXPECT_EQ(r.rows, expected) << name;
    }
    // In turn: closing tags that cross, a sheet that ends with sheetData and worksheet still open,
    // and an entity that is not defined.
    const QByteArray broken[] = {open + "<sheetData><row><c><v>1</c></v></row></sheetData></worksheet>",
                                 open + "<sheetData><row><c><v>1</v></c></row>",
                                 open + "<sheetData><row><c><v>1&bogus;</v></c></row></sheetData></worksheet>"};
    for (const QByteArray& xml : broken) {
        const common::SheetRead r = common::readSheet(workbook(dir, QStringLiteral("broken.xlsx"), xml));
        EXPECT_EQ(r.error, QStringLiteral("无法读取该文件：工作表内容已损坏。")) << xml.toStdString();
    }
}
