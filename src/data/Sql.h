// The statements of the rules: one row, every row, one value, a write.
#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace data::sql {

// Each call takes a statement of its own from the connection's cache
// (mainADOC; one in use elsewhere is never shared) and gives it back reset
// before returning, so a call inside the loop of another never disturbs it. Parameters are bound by name (":hykh"), never
// written into the text; dates go through the canonical date text. A
// statement of the data module is passed as its object's sql(), so that it
// stands in one place. Failures raise DbError.

// The first row of a select as column -> value; nullopt when there is none.
std::optional<QVariantMap> row(const QString& sql, const QVariantMap& params = {});
// Every row of a select, in the order it returns them.
QList<QVariantMap> rows(const QString& sql, const QVariantMap& params = {});
// The first column of the first row; a null QVariant when there is no row.
QVariant scalar(const QString& sql, const QVariantMap& params = {});
// Runs a statement that returns no rows; the number of rows it changed.
int execute(const QString& sql, const QVariantMap& params = {});

}  // namespace data::sql
