/*
 * Carries values between Qt's QVariant and libpq in both directions, and turns the server's
 * failures into DbError. On the way out, Params::resize sets the number of places and set fills
 * them, after which the arrays go to libpq as they are. On the way back, value and kindOf both
 * choose by the column's type Oid, so a new type has to be weighed in both. checked takes over a
 * raw result and hands a failed one to raise, which picks the code from the SQLSTATE.
 */
#include "data/Pg.h"

#include <QString>

#include "data/DateText.h"
#include "data/DbError.h"
#include "data/Sqlite.h"

namespace data::pg {

namespace {
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700, kFloat8 = 701,
              kNumeric = 1700;
}

// Must come before set, which writes by index without checking the range; it also wipes what
// earlier calls stored.
void Params::resize(size_t n) {
    values_.assign(n, QByteArray());
    ptrs_.assign(n, nullptr);
    lengths_.assign(n, 0);
    formats_.assign(n, 0);
    types_.assign(n, 0);
}

void Params::set(size_t i, const QVariant& raw) {
    const QVariant v = DateText::toStored(raw);
    formats_[i] = 0;
    types_[i] = 0;
    if (v.isNull() || !v.isValid()) {
        values_[i] = QByteArray();
        ptrs_[i] = nullptr;
        lengths_[i] = 0;
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool: values_[i] = v.toBool() ? "1" : "0"; break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: values_[i] = QByteArray::number(v.toLongLong()); break;
    case QMetaType::Double:
    // Seventeen significant digits bring a double back unchanged: 0.1 goes out as
    // 0.10000000000000001, which reads as the same double.
    case QMetaType::Float: values_[i] = QByteArray::number(v.toDouble(), 'g', 17); break;
    case QMetaType::QByteArray:
        values_[i] = v.toByteArray();
        formats_[i] = 1;
        types_[i] = kBytea;
        break;
    default: values_[i] = v.toString().toUtf8();
    }
    // Taken only after the assignment, since the pointer leads into the buffer of values_[i];
    // setting the place again or resizing makes a pointer handed out earlier stale.
    ptrs_[i] = values_[i].constData();
    lengths_[i] = static_cast<int>(values_[i].size());
}

int kindOf(Oid type) {
    switch (type) {
    case kBool:
    case kInt8:
    case kInt2:
    case kInt4:
    case kOid: return SQLITE_INTEGER;
    case kFloat4:
    case kFloat8:
    case kNumeric: return SQLITE_FLOAT;
    case kBytea: return SQLITE_BLOB;
    default: return SQLITE_TEXT;
    }
}

QVariant value(const PGresult* r, int row, int column) {
    if (PQgetisnull(r, row, column)) return {};
    const char* s = PQgetvalue(r, row, column);
    const int len = PQgetlength(r, row, column);
    switch (PQftype(r, column)) {
    case kBool: return QVariant(static_cast<qint64>(*s == 't' ? 1 : 0));
    case kInt8:
    case kInt2:
    case kInt4:
    case kOid: return QVariant(QByteArray::fromRawData(s, len).toLongLong());
    case kFloat4:
    case kFloat8: return QVariant(QByteArray::fromRawData(s, len).toDouble());
    case kNumeric: {
        // A sum of whole numbers is a whole number, as in the file engine.
        const QByteArray b = QByteArray::fromRawData(s, len);
        // "42" comes back as the whole number 42 and "42.50" as a double; 'N' keeps NaN out, and
        // digits beyond qint64 fail the conversion and fall through to double.
        if (!b.contains('.') && !b.contains('e') && !b.contains('N')) {
            bool ok = false;
            const qint64 whole = b.toLongLong(&ok);
            if (ok) return QVariant(whole);
        }
        return QVariant(b.toDouble());
    }
    case kBytea: {
        size_t n = 0;
        unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(s), &n);
        QByteArray out(reinterpret_cast<const char*>(raw), static_cast<qsizetype>(n));
        PQfreemem(raw);
        return QVariant(out);
    }
    default: return QVariant(QString::fromUtf8(s, len));
    }
}

void raise(PGconn* conn, const PGresult* r) {
    // The server's own sentence, as the file engine gives one line.
    const char* primary = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    QString text = QString::fromUtf8(primary ? primary : (r ? PQresultErrorMessage(r) : PQerrorMessage(conn))).trimmed();
    if (text.isEmpty() && conn) text = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const QByteArray s(state ? state : "");
    int code = SQLITE_ERROR;
    // The first match wins: 23505 becomes SQLITE_CONSTRAINT even on a dropped connection, since
    // the connection's state is asked only in the last test.
    if (s == "P0001")
        code = SQLITE_CONSTRAINT_TRIGGER;  // a trigger's refusal
    else if (s.startsWith("23"))
        code = SQLITE_CONSTRAINT;
    else if (s == "53100")
        code = SQLITE_FULL;
    else if (s == "25006")
        code = SQLITE_READONLY;
    else if (s.startsWith("28"))
        code = SQLITE_AUTH;
    else if (s == "42501")
        code = SQLITE_PERM;
    else if (s == "40001" || s == "40P01" || s == "55P03")
        code = SQLITE_BUSY;
    else if (s.startsWith("XX00"))
        code = SQLITE_CORRUPT;
    else if (s.startsWith("08") || (conn && PQstatus(conn) != CONNECTION_OK))
        code = SQLITE_CANTOPEN;
    throw DbError(text, code);
}

Result checked(PGconn* conn, PGresult* r) {
    // Owns the result before anything can throw, so a failure frees it after raise has read it.
    Result out(r);
    const ExecStatusType st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) raise(conn, r);
    return out;
}

}  // namespace data::pg
