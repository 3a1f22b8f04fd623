#pragma once
#include <QString>
#include <QStringList>

namespace common {
class Grid;
}

namespace reports {

// The grid's visible columns in the order shown; the titles are the captions.
QStringList visibleColumns(const common::Grid& grid);

// "导出": asks for a file (.xlsx or .csv; a name without an extension gets
// .xlsx) and writes the rows the grid's data set shows, its filter applied,
// under the grid's visible column titles. False when cancelled or failed
// (the failure is shown).
bool exportGrid(common::Grid& grid, const QString& suggestedName);

}  // namespace reports
