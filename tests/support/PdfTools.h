#pragma once
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace support {

// Reads a PDF back with poppler's tools, as a person would see it.

// The text of the pages (all of them when both are 0) in drawing order, one
// entry per line, empty lines left out (pdftotext -raw).
QStringList pdfLines(const QString& path, int firstPage = 0, int lastPage = 0);
// One field of pdfinfo: "Pages", "Page size", "Title", ...
QString pdfInfo(const QString& path, const QString& field);
// The names of the embedded fonts (pdffonts).
QStringList pdfFonts(const QString& path);

// The words of one page with their boxes, in millimetres from the page's
// top-left corner (pdftotext -bbox).
struct PdfWord {
    QString text;
    QRectF mm;
};
QList<PdfWord> pdfWords(const QString& path, int page = 1);
// The size of the first page in millimetres.
QSizeF pdfPageMm(const QString& path);

// The XML of the first worksheet of an .xlsx file (unzip -p).
QString xlsxSheetXml(const QString& path);

}  // namespace support
