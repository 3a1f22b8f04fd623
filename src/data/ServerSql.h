// The system's SQL, spoken to the PostgreSQL server. The program's
// statements keep the one dialect they are written in (bracketed names,
// :name parameters, the canonical date text, NOCASE text, AUTOINCREMENT
// keys, LIKE without regard to case); this is the one place that says what
// each becomes on the server, so no statement elsewhere knows which engine
// runs.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace data::server {

struct Translated {
    QByteArray text;              // the server's statement, parameters as $1, $2, ...
    std::vector<QString> params;  // the name each $n is bound from (without ':'); empty for '?'
    bool insert = false;          // ends in "returning rowid": the new row's id comes back
};

Translated translate(const QString& sql);

// What a new server database gets before the tables: the case-blind text
// type, the functions the system's SQL uses where the server has none of
// that name or meaning (round half away from zero, total, two-argument
// max / min, the grid filter's contains and compare).
const QStringList& preludeStatements();
// The server's own indexes, made after the tables: trigrams of the quick
// search's columns, so a case-blind "contains" reads the rows that can
// hold the text instead of every member.
const QStringList& searchIndexStatements();

// Gives this session its own copy of each of the tables (those that exist),
// empty: the server's temporary tables stand in front of the shared ones.
QByteArray perDeskTables(const QStringList& tables);

// Every table on the server has a "rowid" column: insertion order and the
// key of in-place edits, as the file engine's own row id. Tables with an
// auto key get it as a copy of that key.
constexpr const char* kRowId = "rowid";

}  // namespace data::server
