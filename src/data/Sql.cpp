#include "data/Sql.h"

#include "data/GlossdeskDM.h"

namespace data::sql {

namespace {

// A statement of its own, bound and not yet run.
struct Statement {
    Statement(const QString& sql, const QVariantMap& params) : q(dm().mainADOC, QStringLiteral("sql"), sql) {
        for (auto it = params.begin(); it != params.end(); ++it) q.setParam(it.key(), it.value());
    }
    QVariantMap current() {
        QVariantMap m;
        for (const QString& c : q.columns()) m.insert(c, q.field(c));
        return m;
    }
    Dataset q;
};

}  // namespace

std::optional<QVariantMap> row(const QString& sql, const QVariantMap& params) {
    Statement s(sql, params);
    s.q.open();
    if (s.q.eof()) return std::nullopt;
    return s.current();
}

QList<QVariantMap> rows(const QString& sql, const QVariantMap& params) {
    Statement s(sql, params);
    s.q.open();
    QList<QVariantMap> out;
    for (s.q.first(); !s.q.eof(); s.q.next()) out.append(s.current());
    return out;
}

QVariant scalar(const QString& sql, const QVariantMap& params) {
    Statement s(sql, params);
    s.q.open();
    return s.q.eof() ? QVariant() : s.q.value(0, 0);
}

int execute(const QString& sql, const QVariantMap& params) {
    Statement s(sql, params);
    s.q.execSql();
    return dm().mainADOC.changes();
}

}  // namespace data::sql
