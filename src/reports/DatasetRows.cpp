/*
 * Copies the records of a data set into report rows by walking its cursor, then puts the cursor
 * back.
 */
#include "reports/DatasetRows.h"

#include "data/Dataset.h"

namespace reports {

void appendRows(ReportDocument& doc, data::Dataset& ds, const QStringList& fields) {
    const int keep = ds.recNo();
    for (ds.first(); !ds.eof(); ds.next()) {
        QVariantList row;
        row.reserve(fields.size());
        for (const QString& f : fields) row.append(ds.field(f));
        doc.addRow(row);
    }
    ds.moveTo(keep);
}

}  // namespace reports
