#include "data/Scratch.h"

#include "data/GlossdeskDM.h"

namespace data {

namespace {

Dataset& prepare(Dataset& ds, const QString& sql, const QVariantMap& params) {
    ds.setSql(sql);
    ds.clearParams();
    for (auto it = params.begin(); it != params.end(); ++it) ds.setParam(it.key(), it.value());
    return ds;
}

}  // namespace

void execChange(const QString& sql, const QVariantMap& params) { prepare(dm().ADOQ_change, sql, params).execSql(); }

bool findsRow(Dataset& lookup, const QVariantMap& params) {
    lookup.close();
    for (auto it = params.begin(); it != params.end(); ++it) lookup.setParam(it.key(), it.value());
    lookup.open();
    const bool found = !lookup.isEmpty();
    lookup.close();
    return found;
}

bool changeFindsRow(const QString& sql, const QVariantMap& params) {
    return findsRow(prepare(dm().ADOQ_change, sql, params), {});
}

QStringList listColumn(const QString& sql, const QString& column, const QVariantMap& params) {
    Dataset& ds = prepare(dm().ADODS_list, sql, params);
    ds.open();
    QStringList values;
    for (ds.first(); !ds.eof(); ds.next()) values.append(ds.field(column).toString());
    ds.close();
    return values;
}

}  // namespace data
