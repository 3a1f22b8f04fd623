// Report rules: the detail rows of a report from a data set.
#pragma once
#include <QStringList>

#include "reports/ReportDocument.h"

namespace data {
class Dataset;
}

namespace reports {

// One detail row per record the data set shows (its filter applies), holding
// the given fields in order. The data set's current record is kept, so a grid
// over it does not jump.
void appendRows(ReportDocument& doc, data::Dataset& ds, const QStringList& fields);

}  // namespace reports
