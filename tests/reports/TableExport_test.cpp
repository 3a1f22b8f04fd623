/*
 * Exports small tables to .xlsx and .csv and reads the files back to check what a spreadsheet
 * program would find. The workbook is unpacked with the unzip command and its XML parsed into
 * cells by reference, while the CSV is compared byte for byte. Direct tables and datasets go
 * through exportTable and exportDataset, and the failing cases check both the message and that no
 * file is left behind.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "data/GlossdeskDM.h"
#include "reports/TableExport.h"
#include "support/TestDb.h"

namespace {

// Runs unzip, which must be on the path; -p writes the member to standard output. If it cannot run
// or the member is absent, the result is empty and the cell checks fail.
QByteArray unzipped(const QString& xlsx, const QString& member) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, member});
    unzip.waitForFinished();
    return unzip.readAllStandardOutput();
}

struct Cell {
    QString type;    // the t attribute: "inlineStr", "s", "" for numbers
    QString format;  // the number format of its style, "" for none
    QString value;   // the number or the text
};

// The cells of the first sheet by reference ("A1"), with their formats.
QHash<QString, Cell> readSheet(const QString& xlsx) {
    // Position in this list is the style number a cell refers to, so every xf inside cellXfs adds
    // an entry, even one without a format code.
    QStringList formatOfStyle;
    QHash<int, QString> codes;
    QXmlStreamReader styles(unzipped(xlsx, QStringLiteral("xl/styles.xml")));
    // Other parts of the style sheet, such as cellStyleXfs, also contain xf elements; counting
    // those would shift the style numbers.
    bool inXfs = false;
    while (!styles.atEnd()) {
        styles.readNext();
        if (styles.isStartElement() && styles.name() == u"numFmt")
            codes[styles.attributes().value(QLatin1String("numFmtId")).toInt()] =
                styles.attributes().value(QLatin1String("formatCode")).toString();
        if (styles.isStartElement() && styles.name() == u"cellXfs") inXfs = true;
        if (styles.isEndElement() && styles.name() == u"cellXfs") inXfs = false;
        // Formats are defined ahead of cellXfs, so their codes are already known here. Built-in
        // numbers without a definition give an empty code.
        if (inXfs && styles.isStartElement() && styles.name() == u"xf")
            formatOfStyle << codes.value(styles.attributes().value(QLatin1String("numFmtId")).toInt());
    }
    QHash<QString, Cell> cells;
    QXmlStreamReader sheet(unzipped(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
    // Kept between elements because the value or text element follows inside its cell and carries
    // no reference itself.
    QString ref;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement()) continue;
        if (sheet.name() == u"c") {
            ref = sheet.attributes().value(QLatin1String("r")).toString();
            cells[ref].type = sheet.attributes().value(QLatin1String("t")).toString();
            // A cell without a style attribute converts to 0 and takes the first style.
            cells[ref].format = formatOfStyle.value(sheet.attributes().value(QLatin1String("s")).toInt());
        } else if (sheet.name() == u"v" || sheet.name() == u"t") {
            cells[ref].value = sheet.readElementText();
        }
    }
    return cells;
}

const QStringList kTitles{QStringLiteral("会员卡号"), QStringLiteral("会员姓名"), QStringLiteral("消费日期"),
                          QStringLiteral("消费金额"), QStringLiteral("消费次数")};
// The rows cover the awkward values: leading zeros, a date at midnight and one with a time, a name
// with an equals sign, comma and quotes, a negative number and an empty value.
const QList<QVariantList> kRows{
    {QStringLiteral("0012"), QStringLiteral("张三"), QStringLiteral("2026-12-21 00:00:00"), 100.5, qint64(3)},
    {QStringLiteral("1203"), QStringLiteral("=李四,\"小\""), QStringLiteral("2026-12-21 14:05:09"), -2.0, QVariant()},
};

TEST(TableExport, XlsxHoldsTitlesTextNumbersAndDates) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("会员消费.xlsx"));
    const reports::ExportResult r = reports::exportTable(path, kTitles, kRows);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // The title line is not counted in the rows.
    EXPECT_EQ(r.rows, 2);

    const QHash<QString, Cell> c = readSheet(path);
    EXPECT_EQ(c.value(QStringLiteral("A1")).value, QStringLiteral("会员卡号"));
    EXPECT_EQ(c.value(QStringLiteral("E1")).value, QStringLiteral("消费次数"));
    // Card numbers stay text with their leading zeros; a formula-looking name stays text.
    EXPECT_EQ(c.value(QStringLiteral("A2")).type, QStringLiteral("inlineStr"));
    EXPECT_EQ(c.value(QStringLiteral("A2")).value, QStringLiteral("0012"));
    EXPECT_EQ(c.value(QStringLiteral("B3")).type, QStringLiteral("inlineStr"));
    EXPECT_EQ(c.value(QStringLiteral("B3")).value, QStringLiteral("=李四,\"小\""));
    // Dates are serial day numbers with a date format.
    const qint64 day = QDate(1899, 12, 30).daysTo(QDate(2026, 12, 21));
    EXPECT_EQ(c.value(QStringLiteral("C2")).type, QString());
    // 2026-12-21 is day 46377 counted from 1899-12-30. The source value is text, so the export has
    // to recognise it as a date; midnight leaves a whole number and a format without a time.
    EXPECT_EQ(c.value(QStringLiteral("C2")).value.toDouble(), double(day));
    EXPECT_EQ(c.value(QStringLiteral("C2")).format, QStringLiteral("yyyy-mm-dd"));
    // 14:05:09 is 50709 seconds, about 0.58691 of a day, added to the day number.
    EXPECT_NEAR(c.value(QStringLiteral("C3")).value.toDouble(), day + (14 * 3600 + 5 * 60 + 9) / 86400.0, 1e-9);
    EXPECT_EQ(c.value(QStringLiteral("C3")).format, QStringLiteral("yyyy-mm-dd hh:mm:ss"));
    // Numbers are numbers.
    EXPECT_EQ(c.value(QStringLiteral("D2")).type, QString());
    EXPECT_EQ(c.value(QStringLiteral("D2")).value, QStringLiteral("100.5"));
    EXPECT_EQ(c.value(QStringLiteral("D3")).value, QStringLiteral("-2"));
    EXPECT_EQ(c.value(QStringLiteral("E2")).value, QStringLiteral("3"));
    // An empty value writes no cell at all, rather than a blank or a 0.
    EXPECT_FALSE(c.contains(QStringLiteral("E3")));
}

TEST(TableExport, CsvIsUtf8WithMarkAndQuotedCells) {
    QTemporaryDir dir;
    // The upper-case extension must select CSV just as .csv does.
    const QString path = dir.filePath(QStringLiteral("会员消费.CSV"));
    ASSERT_TRUE(reports::exportTable(path, kTitles, kRows).ok);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The leading bytes mark UTF-8. The name gets an apostrophe so that a spreadsheet does not
    // take it for a formula, and is quoted with its inner quotes doubled because it holds a comma
    // and quotes. The number -2 gets no apostrophe, midnight is dropped from the date, and the
    // empty last value leaves a trailing comma.
    EXPECT_EQ(f.readAll(),
              QByteArray("\xEF\xBB\xBF") + QStringLiteral("会员卡号,会员姓名,消费日期,消费金额,消费次数\r\n"
                                                          "0012,张三,2026-12-21,100.5,3\r\n"
                                                          "1203,\"'=李四,\"\"小\"\"\",2026-12-21 14:05:09,-2,\r\n")
                                               .toUtf8());
}

TEST(TableExport, RefusesOtherFileKindsAndUnwritablePlaces) {
    QTemporaryDir dir;
    // The first path fails on its extension; the other two name a folder that does not exist, so
    // the error ends with the full path.
    const struct {
        QString path;
        QString error;
    } cases[] = {
        {dir.filePath(QStringLiteral("a.xls")), QStringLiteral("导出文件的扩展名只能是 .xlsx 或 .csv。")},
        {dir.filePath(QStringLiteral("none/a.csv")),
         QStringLiteral("无法写入文件：") + dir.filePath(QStringLiteral("none/a.csv"))},
        {dir.filePath(QStringLiteral("none/a.xlsx")),
         QStringLiteral("无法写入文件：") + dir.filePath(QStringLiteral("none/a.xlsx"))},
    };
    for (const auto& c : cases) {
        const reports::ExportResult r = reports::exportTable(c.path, kTitles, kRows);
        EXPECT_FALSE(r.ok) << c.path.toStdString();
        EXPECT_EQ(r.error, c.error);
        EXPECT_FALSE(QFile::exists(c.path));
    }
}

TEST(TableExport, DatasetExportTakesTheFilteredRowsAndStopsOnRequest) {
    support::TestDb db;
    for (const auto& [name, amount] : {std::pair{"洗发", 30.3}, std::pair{"烫发", 240.0}, std::pair{"洗发水", -45.5}})
        db.exec(QStringLiteral("insert into [临时消费商品] ([商品名称],[合计金额]) values (:n,:a)"),
                {{QStringLiteral("n"), QString::fromUtf8(name)}, {QStringLiteral("a"), amount}});
    data::Dataset& ds = db.dm().ADODS_tmpxfsp;
    ds.open();
    ds.setFilter(data::Filter::contains(QStringLiteral("商品名称"), QStringLiteral("洗发")));
    ds.moveTo(1);
    // The order differs from the insert above, so the file shows that columns follow this list.
    // The same list also serves as the titles.
    const QStringList fields{QStringLiteral("合计金额"), QStringLiteral("商品名称")};
    const QString path = db.dir() + QStringLiteral("/out.csv");
    ASSERT_TRUE(reports::exportDataset(path, ds, fields, fields).ok);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(),
              QByteArray("\xEF\xBB\xBF") + QStringLiteral("合计金额,商品名称\r\n30.3,洗发\r\n-45.5,洗发水\r\n").toUtf8());
    // The export visits both shown records yet leaves the current one as it was.
    EXPECT_EQ(ds.recNo(), 1);

    const QString stopped = db.dir() + QStringLiteral("/stopped.xlsx");
    // The callback returns false whenever it is called, which ends the export as cancelled, and
    // the unfinished workbook must not remain on disk.
    const reports::ExportResult r = reports::exportDataset(stopped, ds, fields, fields, [](int, int) { return false; });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, QStringLiteral("导出已取消。"));
    EXPECT_FALSE(QFile::exists(stopped));
}

}  // namespace
