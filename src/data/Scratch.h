// Data layer: a named look-up's yes/no, and one column of a select as a list.
#pragma once
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace data {

class Dataset;

// A named look-up (its SQL fixed) opened with the given parameters: true when
// it finds a row. The look-up is closed again.
bool findsRow(Dataset& lookup, const QVariantMap& params);
// The values of one column over every row of a select, in row order.
QStringList listColumn(const QString& sql, const QString& column, const QVariantMap& params = {});

}  // namespace data
