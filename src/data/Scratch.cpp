#include "data/Scratch.h"

#include "data/Dataset.h"
#include "data/GlossdeskDM.h"
#include "data/Sql.h"

namespace data {

bool findsRow(Dataset& lookup, const QVariantMap& params) { return sql::row(lookup.sql(), params).has_value(); }

QStringList listColumn(const QString& sql, const QString& column, const QVariantMap& params) {
    // A statement of its own; field() refuses a column the select lacks.
    Dataset ds(dm().mainADOC, QStringLiteral("list"), sql);
    for (auto it = params.begin(); it != params.end(); ++it) ds.setParam(it.key(), it.value());
    ds.open();
    QStringList values;
    for (ds.first(); !ds.eof(); ds.next()) values.append(ds.field(column).toString());
    return values;
}

}  // namespace data
