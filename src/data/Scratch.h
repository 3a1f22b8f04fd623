// Data layer: one column of a select as a list.
#pragma once
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace data {

// The values of one column over every row of a select, in row order.
QStringList listColumn(const QString& sql, const QString& column, const QVariantMap& params = {});

}  // namespace data
