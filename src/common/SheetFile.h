// Reading the first worksheet of a spreadsheet file (.xls, .xlsx, .csv)
// without a spreadsheet program: every cell as the text it shows.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace common {

struct SheetRead {
    QList<QStringList> rows;  // row by row from row 1; cells by column from A
    QString error;            // empty when the file was read
    bool ok() const { return error.isEmpty(); }
};

// Chosen by the file's extension (any other is read by its content as .xls).
// Numbers read as text keep no trailing ".0" and never an exponent (1001,
// 6901234567890); date cells become "yyyy-mm-dd" (with " hh:mm:ss" when they
// hold a time). A file that cannot be read gives a Chinese reason.
SheetRead readSheet(const QString& path);

// The parts of it, for files already in memory.
SheetRead readCsv(const QByteArray& bytes);
SheetRead readXlsx(const QString& path);
SheetRead readXls(const QString& path);

// A number as a cell shows it: the shortest decimal form that gives it back.
QString cellNumber(double v);

}  // namespace common
