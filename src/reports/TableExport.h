// Report rules: writing a table to .xlsx or .csv.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace data {
class Dataset;
}

namespace reports {

// Writes a table to a spreadsheet file, the kind chosen by the file name:
// ".xlsx" (numbers as numbers, dates as date cells) or ".csv" (UTF-8 with a
// byte-order mark, so spreadsheet programs read the Chinese). The first row
// holds the column titles.
enum class ExportKind { Xlsx, Csv, Unknown };
ExportKind exportKindOf(const QString& path);

// Called now and then with the rows written so far; returning false stops the
// export (the partial file is removed).
using ExportProgress = std::function<bool(int rowsDone, int rowsTotal)>;

struct ExportResult {
    bool ok = false;
    int rows = 0;
    QString error;  // what the operator is told when !ok
};

// A row source: the number of rows and the values of one row in title order.
struct ExportRows {
    int count = 0;
    std::function<QVariantList(int row)> row;
};

ExportResult exportTable(const QString& path, const QStringList& titles, const ExportRows& rows,
                         const ExportProgress& progress = {});
ExportResult exportTable(const QString& path, const QStringList& titles, const QList<QVariantList>& rows,
                         const ExportProgress& progress = {});
// The rows the data set shows (its filter applies), the given fields in order.
// The data set's current record is kept.
ExportResult exportDataset(const QString& path, data::Dataset& ds, const QStringList& fields, const QStringList& titles,
                           const ExportProgress& progress = {});

// A text cell holding a stored date ("yyyy-MM-dd" or "yyyy-MM-dd hh:mm:ss"):
// written as a date cell. Other text (card numbers "0012") stays text.
bool isDateText(const QString& text);

}  // namespace reports
