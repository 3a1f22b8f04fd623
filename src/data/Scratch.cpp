#include "data/Scratch.h"

#include "data/Dataset.h"
#include "data/Sql.h"

namespace data {

bool findsRow(Dataset& lookup, const QVariantMap& params) { return sql::row(lookup.sql(), params).has_value(); }

QStringList listColumn(const QString& sql, const QString& column, const QVariantMap& params) {
    QStringList values;
    for (const QVariantMap& row : sql::rows(sql, params)) values.append(row.value(column).toString());
    return values;
}

}  // namespace data
