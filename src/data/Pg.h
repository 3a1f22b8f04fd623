// The one include of the server's client library; only src/data/ uses it.
#pragma once
#include <libpq-fe.h>

#include <QByteArray>
#include <QVariant>
#include <memory>

#include "data/Connection.h"
#include <vector>

namespace data::pg {

// Result and Clear: data/Connection.h.

// Parameter values as the server takes them: text the server reads in the
// type its place in the statement asks for (as the file engine converts by
// a column's affinity), bytes as bytea. Dates become the canonical date text.
class Params {
public:
    void resize(size_t n);
    void set(size_t index, const QVariant& value);  // from 0
    int count() const { return static_cast<int>(values_.size()); }
    const char* const* values() const { return ptrs_.data(); }
    const int* lengths() const { return lengths_.data(); }
    const int* formats() const { return formats_.data(); }
    const Oid* types() const { return types_.data(); }

private:
    std::vector<QByteArray> values_;
    std::vector<const char*> ptrs_;
    std::vector<int> lengths_, formats_;
    std::vector<Oid> types_;
};

// A value of a result, typed as the file engine would give it: whole
// numbers as qint64, other numbers as double, text as QString, bytea as
// QByteArray, null as a null QVariant.
QVariant value(const PGresult* r, int row, int column);
// The file engine's type code of a column (SQLITE_INTEGER, ...), so rows of
// either engine are held alike.
int kindOf(Oid type);

// Raises DbError with the server's text and a code of the file engine's
// family (constraint, disk full, read-only, cannot open, busy), so the
// messages of the program read the same on either engine.
[[noreturn]] void raise(PGconn* conn, const PGresult* r);
// A result that is not a success raises; otherwise it is handed back.
Result checked(PGconn* conn, PGresult* r);

}  // namespace data::pg
