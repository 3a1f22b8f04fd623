/*
 * Copies a shop's file into a server database, one table after another, through PostgreSQL's COPY.
 * copyToServer lists the file's tables, passes over the working tables and hands the others to
 * copyTable, which empties the server's table, then steps through the file's rows and streams them
 * as text. Afterwards the sequences are moved past the copied keys. All of it runs in one
 * transaction on the server, so a failure on the way leaves the server's former rows in place.
 */
#include "data/ServerCopy.h"

#include <QVariant>

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Pg.h"
#include "data/Schema.h"
#include "data/Sqlite.h"

namespace data {

namespace {

QByteArray quoted(const QString& name) {
    return '"' + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")).toUtf8() + '"';
}

// One value in COPY's text form: \N for null, backslash escapes for the
// characters that end a value or a row.
void appendValue(QByteArray& out, sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL: out += "\\N"; return;
    case SQLITE_INTEGER: out += QByteArray::number(static_cast<qint64>(sqlite3_column_int64(st, i))); return;
    case SQLITE_FLOAT: out += QByteArray::number(sqlite3_column_double(st, i), 'g', 17); return;
    case SQLITE_BLOB: {
        const QByteArray b(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
        // COPY reads the doubled backslash as one, so the bytes 41 42 arrive as \x4142, the hex
        // form bytea accepts.
        out += "\\\\x" + b.toHex();
        return;
    }
    default: {
        const char* s = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        // Asked after sqlite3_column_text, so that it counts the bytes of the UTF-8 text just
        // fetched.
        const int n = sqlite3_column_bytes(st, i);
        for (int k = 0; k < n; ++k) {
            switch (s[k]) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += s[k];
            }
        }
    }
    }
}

void put(PGconn* pg, const QByteArray& data) {
    if (PQputCopyData(pg, data.constData(), static_cast<int>(data.size())) != 1) pg::raise(pg, nullptr);
}

// The file's rows of one table, into the server's table of that name.
void copyTable(Connection& file, Connection& server, const QString& table) {
    PGconn* pg = server.serverHandle();
    // The server's "rowid" is a column of its own, or a copy of the auto key.
    const QByteArray t = quoted(table);
    // True for a table without an auto key, whose rowid is an ordinary column and must be copied
    // to keep the order of the rows. Where rowid is generated from the key, the server refuses a
    // written value, so it is left out.
    const bool ownRowId =
        server
            .scalar(QStringLiteral("select count(*) from information_schema.columns where table_schema=current_schema() "
                                   "and table_name=:t and column_name='rowid' and is_generated='NEVER'"),
                    {{QStringLiteral("t"), table}})
            .toLongLong() > 0;
    sqlite3_stmt* st = nullptr;
    const QByteArray select = "select " + QByteArray(ownRowId ? "rowid, " : "") + "* from " + t;
    if (sqlite3_prepare_v2(file.handle(), select.constData(), -1, &st, nullptr) != SQLITE_OK) file.raise();
    const int n = sqlite3_column_count(st);
    QByteArray columns;
    for (int i = 0; i < n; ++i) {
        if (i) columns += ',';
        columns += ownRowId && i == 0 ? QByteArray("rowid") : quoted(QString::fromUtf8(sqlite3_column_name(st, i)));
    }
    // Not a delete: the triggers that guard the reserved rows stay out of it.
    server.runServerText("truncate " + t);
    const QByteArray copy = "copy " + t + " (" + columns + ") from stdin";
    {
        const pg::Result started(PQexec(pg, copy.constData()));
        if (PQresultStatus(started.get()) != PGRES_COPY_IN) pg::raise(pg, started.get());
    }
    QByteArray chunk;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) {
            if (i) chunk += '\t';
            appendValue(chunk, st, i);
        }
        chunk += '\n';
        // Sends after about 1 MiB, and only between rows, so memory stays bounded however long the
        // table is.
        if (chunk.size() > (1 << 20)) {
            put(pg, chunk);
            chunk.clear();
        }
    }
    sqlite3_finalize(st);
    // Ending COPY with a message makes the server abandon it, and its error result is discarded
    // because the cause is the file, whose own error is raised.
    if (rc != SQLITE_DONE) {
        PQputCopyEnd(pg, "the file could not be read");
        PQclear(PQgetResult(pg));
        file.raise();
    }
    put(pg, chunk);
    if (PQputCopyEnd(pg, nullptr) != 1) pg::raise(pg, nullptr);
    // Errors in the rows, such as a duplicate key, come to light here, when the server finishes
    // the COPY.
    pg::checked(pg, PQgetResult(pg));
    PQclear(PQgetResult(pg));  // the end of the command
}

}  // namespace

void copyToServer(Connection& file, Connection& server) {
    if (!file.handle() || !server.isServer()) throw DbError(QStringLiteral("copyToServer: a file and a server"));
    QStringList tables;
    sqlite3_stmt* st = nullptr;
    // The escape makes the underscore literal, so the engine's own tables such as sqlite_sequence
    // are left out.
    if (sqlite3_prepare_v2(file.handle(),
                           "select name from sqlite_master where type='table' and name not like 'sqlite!_%' escape '!' "
                           "order by name",
                           -1, &st, nullptr) != SQLITE_OK)
        file.raise();
    while (sqlite3_step(st) == SQLITE_ROW)
        tables.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
    sqlite3_finalize(st);
    Transaction t(server);
    for (const QString& table : tables)
        if (!Schema::workingTables().contains(table)) copyTable(file, server, table);
    // Every sequence goes on after the highest value copied.
    PGconn* pg = server.serverHandle();
    const pg::Result serials(pg::checked(pg, PQexec(pg,
                                                    "select table_name, column_name from information_schema.columns where "
                                                    "table_schema=current_schema() and column_default like 'nextval(%'")));
    for (int r = 0; r < PQntuples(serials.get()); ++r) {
        const QString table = QString::fromUtf8(PQgetvalue(serials.get(), r, 0));
        const QString column = QString::fromUtf8(PQgetvalue(serials.get(), r, 1));
        const QByteArray qualified = quoted(table), name = column.toUtf8();
        // With false as the last argument the next key is the very value set: a highest key of 41
        // gives 42, and an empty table gives 0 + 1 = 1. pg_get_serial_sequence reads its first
        // argument as an identifier, hence the quoted table name, but takes the column name
        // literally, hence the plain one.
        const QByteArray sql = "select setval(pg_get_serial_sequence($1, $2), coalesce((select max(" + quoted(column) +
                               ") from " + qualified + "), 0) + 1, false)";
        const char* values[] = {qualified.constData(), name.constData()};
        pg::checked(pg, PQexecParams(pg, sql.constData(), 2, nullptr, values, nullptr, nullptr, 0));
    }
    t.commit();
}

}  // namespace data
