/*
 * Runs a select and gathers one column as text; a null or absent value becomes an empty string.
 */
#include "data/Scratch.h"

#include "data/Sql.h"

namespace data {

QStringList listColumn(const QString& sql, const QString& column, const QVariantMap& params) {
    QStringList values;
    for (const QVariantMap& row : sql::rows(sql, params)) values.append(row.value(column).toString());
    return values;
}

}  // namespace data
