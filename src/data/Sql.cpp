#include "data/Sql.h"

#include "data/Connection.h"
#include "data/GlossdeskDM.h"

namespace data::sql {

// Each call runs a cached statement of its own: no data set, no copy of the
// rows beyond the maps handed back, the column names worked out once per
// prepared statement.

std::optional<QVariantMap> row(const QString& sql, const QVariantMap& params) {
    data::Statement st(dm().mainADOC, sql);
    st.bindAll(params);
    if (!st.step()) return std::nullopt;
    return st.currentRow();
}

QList<QVariantMap> rows(const QString& sql, const QVariantMap& params) {
    data::Statement st(dm().mainADOC, sql);
    st.bindAll(params);
    QList<QVariantMap> out;
    while (st.step()) out.append(st.currentRow());
    return out;
}

QVariant scalar(const QString& sql, const QVariantMap& params) { return dm().mainADOC.scalar(sql, params); }

int execute(const QString& sql, const QVariantMap& params) {
    data::Statement st(dm().mainADOC, sql);
    st.bindAll(params);
    st.exec();
    return dm().mainADOC.changes();
}

}  // namespace data::sql
