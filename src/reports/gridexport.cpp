/*
 * Takes a grid or a list of rows from the screen to a file the operator names. Both entry points
 * hand a writer callback to exportAsked, which runs the file dialog, the write and the closing
 * message, so they differ only in where the rows come from.
 */
#include "reports/gridexport.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>

#include "common/Messages.h"
#include "common/Busy.h"
#include "common/files.h"
#include "common/grid.h"
#include "data/Dataset.h"
#include "reports/TableExport.h"

namespace reports {

QStringList visibleColumns(const common::Grid& grid) {
    QStringList columns;
    if (!grid.datasetModel()) return columns;
    const QHeaderView* header = grid.horizontalHeader();
    const QStringList& all = grid.datasetModel()->dataset().columns();
    for (int visual = 0; visual < header->count(); ++visual) {
        // The header's visual position can differ from the model's column, so it is mapped to the
        // logical index, which is also the index into the data set's columns. Indexes outside that
        // list are skipped.
        const int logical = header->logicalIndex(visual);
        if (logical >= 0 && logical < all.size() && !grid.isColumnHidden(logical)) columns << all[logical];
    }
    return columns;
}

namespace {

// Asks for the file, writes through `write` under the busy indicator, and
// tells the result.
bool exportAsked(const QString& suggestedName, data::Connection* connection,
                 const std::function<ExportResult(const QString&, const ExportProgress&)>& write) {
    QString path = common::files().saveFile(QStringLiteral("导出"),
                                            QDir::home().filePath(suggestedName + QStringLiteral(".xlsx")),
                                            QStringLiteral("Excel 文件 (*.xlsx);;CSV 文件 (*.csv)"));
    if (path.isEmpty()) return false;
    // Has to happen before the write, because the format is picked from the suffix and a bare name
    // would be refused.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".xlsx");
    ExportResult result;
    {
        // The inner scope destroys busy before any message is shown.
        common::BusyWork busy(QStringLiteral("正在导出，请稍候……"), connection);
        // The answer is always true, so the callback only keeps the indicator ticking and never
        // stops the export.
        result = write(path, [&busy](int, int) {
            busy.tick();
            return true;
        });
    }
    if (!result.ok) {
        common::error(result.error);
        return false;
    }
    common::information(QStringLiteral("导出完成，共 ") + QString::number(result.rows) + QStringLiteral(" 条记录。"));
    return true;
}

}  // namespace

bool exportGrid(common::Grid& grid, const QString& suggestedName) {
    if (!grid.datasetModel()) return false;
    data::Dataset& ds = grid.datasetModel()->dataset();
    if (!ds.isOpen()) return false;
    const QStringList columns = visibleColumns(grid);
    // The column names serve both as the fields to read and as the titles.
    return exportAsked(suggestedName, &ds.connection(), [&](const QString& path, const ExportProgress& progress) {
        return exportDataset(path, ds, columns, columns, progress);
    });
}

bool exportRowsAsked(const QStringList& titles, const QList<QVariantList>& rows, const QString& suggestedName) {
    // These rows have no data set behind them, so no connection is passed on.
    return exportAsked(suggestedName, nullptr, [&](const QString& path, const ExportProgress& progress) {
        return exportTable(path, titles, rows, progress);
    });
}

}  // namespace reports
