// The one include of the engine's API; only src/data/ uses it.
#pragma once
#include <sqlcipher/sqlite3.h>

#include <QVariant>

namespace data::sqlite {

// Binds a value; dates become the canonical date text, booleans 0 / 1.
void bind(sqlite3_stmt* st, int index, const QVariant& value);
QVariant column(sqlite3_stmt* st, int index);
// mry_contains and mry_compare, through which a grid filter runs as SQL.
void registerFilterFunctions(sqlite3* db);

}  // namespace data::sqlite
