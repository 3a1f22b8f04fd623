/*
 * Runs SQL on the data module's main connection and turns the results into Qt values. row, rows,
 * forEach and execute open a Statement, bind the named parameters, step or execute it and release
 * it on leaving the scope, while Prepared keeps one for its whole life. scalar, firstRows and send
 * hand the work to the connection itself.
 */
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

std::vector<std::optional<QVariantMap>> firstRows(const std::vector<Select>& selects) {
    std::vector<std::pair<QString, QVariantMap>> list;
    for (const Select& s : selects) list.emplace_back(s.sql, s.params);
    return dm().mainADOC.firstRows(list);
}

Prepared::Prepared(const QString& sql) : st_(std::make_unique<data::Statement>(dm().mainADOC, sql)) {}
// Defined here, where Statement is a complete type: unique_ptr needs that to delete it, and the
// header only declares the class.
Prepared::~Prepared() = default;
void Prepared::bind(const char* name, const QVariant& value) { st_->bind(name, value); }
void Prepared::bind(int place, const QVariant& value) { st_->bind(place, value); }
void Prepared::run() { st_->exec(); }
void Prepared::send() { st_->send(); }

QVariant RowView::value(const QString& column) const { return st_.value(column); }

void forEach(const QString& sql, const QVariantMap& params, const std::function<bool(const RowView&)>& fn) {
    data::Statement st(dm().mainADOC, sql);
    st.bindAll(params);
    // One view serves the whole loop, since it refers to the statement and so reads whichever row
    // the last step reached.
    const RowView row(st);
    while (st.step())
        if (!fn(row)) return;
}

int execute(const QString& sql, const QVariantMap& params) {
    data::Statement st(dm().mainADOC, sql);
    st.bindAll(params);
    st.exec();
    // Read straight after exec, as a later write on this connection would replace the count.
    return dm().mainADOC.changes();
}

void send(const QString& sql, const QVariantMap& params) { dm().mainADOC.send(sql, params); }

}  // namespace data::sql
