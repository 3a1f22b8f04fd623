// 导出 of the statistics grids: the shown rows into a spreadsheet file.
#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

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
// The same for rows a screen holds itself.
bool exportRowsAsked(const QStringList& titles, const QList<QVariantList>& rows, const QString& suggestedName);

}  // namespace reports
