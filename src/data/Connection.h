// Data layer: the one connection (mainADOC), its statements and transactions.
#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/ServerAddress.h"

struct sqlite3;
struct sqlite3_stmt;
struct pg_conn;
struct pg_result;

namespace data {

class Dataset;
namespace server {
struct Translated;
}
namespace pg {
class Params;
struct Clear {
    void operator()(pg_result* r) const;
};
using Result = std::unique_ptr<pg_result, Clear>;
}  // namespace pg

// The one connection to the shop's database (mainADOC): the encrypted file
// of one desk, or the PostgreSQL server that several desks share. Every
// call of either engine lives in src/data/; the statements are the system's
// one dialect and go to the server through data/ServerSql.h.
class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing file with the given key. Never creates a file: a missing
    // file, a wrong key, a file that is not a database or one without any
    // table (an empty file) raise DbError with the engine's text.
    void open(const QString& path, const QString& key);
    // Creates a new, empty encrypted database (used only by the creation tool
    // and test fixtures).
    void create(const QString& path, const QString& key);
    // Connects to the shop's database on a server. Opening never creates
    // tables; a server that cannot be reached or refuses the user raises
    // DbError with the server's text.
    void openServer(const ServerAddress& address);
    bool isServer() const { return pg_ != nullptr; }
    // Closes every open dataset first, so the file is free afterwards.
    void close();
    bool isOpen() const { return db_ != nullptr || pg_ != nullptr; }
    // The file engine opened the file for reading only (the file or its directory
    // may not be written).
    bool readOnly() const;
    bool hasTable(const QString& name);
    // The engine's report of a damaged file (every page is read); empty when
    // the file is sound and on a server, which checks its own pages.
    QString damage();
    QString path() const { return path_; }

    // Runs one statement (or several separated by ';' when params are empty).
    void execute(const QString& sql, const QVariantMap& params = {});
    // A write whose answer the caller does not wait for. On a server inside
    // a transaction it is sent at once, and its answer is read with the next
    // statement that waits for one (at the latest the commit), in the same
    // trip: the first such write that failed raises its DbError there, and
    // the transaction rolls back whole. Otherwise it runs as execute().
    // changes() and lastInsertId() do not tell of it.
    void send(const QString& sql, const QVariantMap& params = {});
    // First column of the first row, or a null QVariant.
    QVariant scalar(const QString& sql, const QVariantMap& params = {});
    // The first row of each select (sql, params), nullopt where one has
    // none; on a server all in one trip (runTogether), on the file in turn.
    std::vector<std::optional<QVariantMap>> firstRows(const std::vector<std::pair<QString, QVariantMap>>& selects);
    qint64 lastInsertId() const;
    int changes() const;

    bool inTransaction() const { return txDepth_ > 0; }

    // Called every so many engine steps while a statement runs (on a server,
    // every few hundredths of a second while it works), so a long query can
    // keep a busy indicator painting. One at a time; empty removes.
    void setProgress(std::function<void()> tick, int everySteps = 20000);
    // True while that call runs: nothing may step a statement then.
    bool inProgress() const { return inProgress_; }

    // The connection settings every open applies (never stored in the file).
    static const char* settingsSql();

    sqlite3* handle() const { return db_; }
    // The server's session for calls of the client library itself: every
    // answer of a write sent before is read first (a failure raises).
    pg_conn* serverHandle();
    // Writes sent whose answers are not read yet.
    int unanswered() const { return unanswered_; }
    // The server's form of a statement, worked out once per text; shared, so
    // a statement that keeps it outlives the connection forgetting old texts.
    std::shared_ptr<const server::Translated> serverSql(const QString& sql);
    // Runs a translated statement on the server; DbError on failure.
    pg::Result runOnServer(const server::Translated& t, const pg::Params& params);
    // Runs reads that do not depend on each other in one trip to the server
    // (sent together, answered together), their results in the same order;
    // DbError of the first that fails, after every answer has come.
    std::vector<pg::Result> runTogether(const std::vector<const server::Translated*>& texts,
                                        const std::vector<pg::Params>& params);
    // The columns of a statement on the server, as last seen; empty when
    // unknown. Tables that change forget them.
    QStringList keptColumns(const QString& sql) const { return columns_.value(sql); }
    void keepColumns(const QString& sql, const QStringList& columns);
    // Runs a server statement the program wrote for the server alone.
    void runServerText(const QByteArray& text);
    [[noreturn]] void raise() const;  // DbError from the engine's last message

    // Prepared statements kept for reuse, so a command that runs the same
    // statement again and again prepares it once. take() hands out an idle
    // one (or prepares it); give() resets it and keeps it for the next use.
    sqlite3_stmt* take(const QByteArray& sql);
    void give(const QByteArray& sql, sqlite3_stmt* st);
    // The names of a statement's columns and parameters, worked out once
    // per prepared statement and kept with it in the cache.
    struct Names {
        QStringList columns;
        QHash<QString, int> columnIndex;
        std::vector<QString> params;  // without the leading colon
        const void* first = nullptr;  // the engine's own text of the first name when they were read
    };
    using NamesPtr = std::shared_ptr<const Names>;
    sqlite3_stmt* take(const QByteArray& sql, NamesPtr* names);
    // The names of a statement as the engine gives them now: kept when they
    // still hold, worked out afresh when the engine prepared it again.
    static NamesPtr namesOf(sqlite3_stmt* st, const NamesPtr& kept);
    void give(const QByteArray& sql, sqlite3_stmt* st, NamesPtr names);
    // The names of a server result's columns, worked out once per
    // statement and kept while the server's columns stay the same.
    NamesPtr serverNames(const server::Translated& t, const pg_result* r);
    int cachedStatements() const { return static_cast<int>(idle_.size()); }
    static constexpr int kStatementCache = 128;

private:
    friend class Dataset;
    friend class Statement;
    friend class Transaction;
    void attach(Dataset* ds);
    void detach(Dataset* ds);
    void openWithFlags(const QString& path, const QString& key, int flags);
    void dropStatements();
    pg_result* awaitWithProgress();
    void awaitAnswer();
    // Sends a statement in pipeline mode without waiting; false when it
    // cannot go that way (a script, a change of tables, no session).
    bool sendOnServer(const server::Translated& t, const pg::Params& params);
    // The begin and the lock of a write transaction, sent without waiting.
    void beginOnServer();
    // Ends the trip of the statements sent: the sync, every answer read
    // (whatever failed, so the session is ready again), the pipeline left.
    // The results in the order sent; a null one where none came.
    std::vector<pg::Result> endTrip();
    // The answers of the writes sent before, read; the first failure raises.
    void settle();
    // Sends a prepared statement in the trip being built; its answer is read
    // with the trip's end.
    void queuePrepared(const char* name, const pg::Params& p);
    // The changes and the new row's id of a statement's answer, kept.
    pg::Result tookAnswer(const server::Translated& t, pg::Result r);
    // The same where nothing may be raised: on the way to a rollback.
    void dropAnswers() noexcept;

    struct Idle {
        sqlite3_stmt* stmt = nullptr;
        quint64 used = 0;
        NamesPtr names;
    };

    sqlite3* db_ = nullptr;
    pg_conn* pg_ = nullptr;
    QHash<QString, std::shared_ptr<const server::Translated>> translated_;
    // The server's prepared statements of this session, by text (and the
    // types of bytes parameters): each is parsed and planned once.
    QHash<QByteArray, QByteArray> prepared_;
    quint64 preparedCount_ = 0;
    QHash<QString, QStringList> columns_;
    struct ServerNames {
        std::vector<QByteArray> fields;  // the server's own names of the result's columns
        NamesPtr names;
    };
    QHash<const server::Translated*, ServerNames> serverNames_;
    const char* preparedName(const server::Translated& t, const pg::Params& params);
    void forgetPrepared();
    qint64 serverLastId_ = 0;
    int serverChanges_ = 0;
    int unanswered_ = 0;  // statements sent in pipeline mode, answers not read
    QString path_;
    int txDepth_ = 0;
    QList<Dataset*> datasets_;
    QHash<QByteArray, Idle> idle_;
    quint64 uses_ = 0;
    std::function<void()> progress_;
    bool inProgress_ = false;
};

// One statement from the connection's cache, bound by name or position; it
// goes back to the cache when the object ends.
class Statement {
public:
    Statement(Connection& c, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds every parameter of the statement from the map (missing ones are null).
    void bindAll(const QVariantMap& params);
    void bind(int index, const QVariant& value);  // from 1
    // By the parameter's name as the statement writes it (":hykh"); a name
    // the statement does not have is a fault of the caller's.
    void bind(const char* name, const QVariant& value);
    // Runs to the next row: true on a row, false at the end; DbError on failure.
    bool step();
    QVariant column(int index) const;
    int columnCount() const;
    // The column names of the current row (the engine may have prepared the
    // statement again since, when a table changed).
    const QStringList& columnNames();
    // The current row as column -> value.
    QVariantMap currentRow();
    // A value of the current row by column name; null when there is no such column.
    QVariant value(const QString& column);
    // Runs a statement that returns no rows and makes it ready to run again.
    void exec();
    // The same without waiting for its answer, as Connection::send.
    void send();
    void reset();

private:
    void runOnServer();
    Connection& c_;
    QByteArray sql_;
    sqlite3_stmt* st_ = nullptr;
    Connection::NamesPtr names_;
    // On a server: the translated text, the values bound and the rows.
    std::shared_ptr<const server::Translated> server_;
    std::unique_ptr<pg::Params> values_;
    pg::Result result_;
    int row_ = -1;
};

// Commits on commit(); rolls back on destruction otherwise. Nests through
// savepoints, so a command may call rules that open a guard of their own.
// A statement whose failure a command handles and goes on runs in a guard
// of its own: on a server a failed statement ends the whole transaction
// unless it is rolled back to its savepoint.
class Transaction {
public:
    explicit Transaction(Connection& c);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& c_;
    QString name_;
    bool done_ = false;
};

}  // namespace data
