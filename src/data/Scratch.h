// Data layer: older names of data::sql kept while branches move over.
#pragma once
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace data {

class Dataset;

// Older names of data::sql (data/Sql.h), kept while branches in flight
// move over: a write, and whether a select finds a row.
void execChange(const QString& sql, const QVariantMap& params = {});
bool changeFindsRow(const QString& sql, const QVariantMap& params = {});
// A named look-up (its SQL fixed) opened with the given parameters: true when
// it finds a row. The look-up is closed again.
bool findsRow(Dataset& lookup, const QVariantMap& params);
// The values of one column over every row of a select, in row order.
QStringList listColumn(const QString& sql, const QString& column, const QVariantMap& params = {});

}  // namespace data
