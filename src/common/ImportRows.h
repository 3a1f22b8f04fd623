// What the spreadsheet imports share: the data rows of a sheet and the one
// message that lists every row refused.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "common/Refusal.h"

namespace common {

// Progress of a long import: rows done of all rows.
using ImportProgress = std::function<void(int done, int total)>;

// A data row of a sheet with its row number as the spreadsheet shows it.
struct SheetRow {
    int number = 0;
    QStringList cells;  // exactly `columns` cells, trimmed
};

// Rows 2 onwards, cut or padded to `columns` cells; rows whose cells are all
// empty are left out.
QList<SheetRow> dataRows(const QList<QStringList>& sheet, int columns);

struct RowProblem {
    int row = 0;
    QString reason;
};

// "以下数据行有误，没有导入任何数据：" and one line per problem (the first
// 30, then how many more).
QString problemsText(const QList<RowProblem>& problems);
// The refusal of an import with problems (warning icon), nothing without.
Check problemsRefusal(const QList<RowProblem>& problems);

// Reports progress every so many rows and at the last, so a long import moves
// its bar without painting on every row.
void reportProgress(const ImportProgress& progress, int done, int total);

}  // namespace common
