#include "data/Connection.h"

#include <QFileInfo>
#include <cctype>
#include <cstring>
#include <poll.h>

#include "data/Dataset.h"
#include "data/OwnerOnly.h"
#include "data/DateText.h"
#include "data/DbError.h"
#include "data/Pg.h"
#include "data/Schema.h"
#include "data/ServerSql.h"
#include "data/Sqlite.h"

namespace data {

void pg::Clear::operator()(pg_result* r) const { PQclear(r); }

namespace {
// Every write transaction of every desk takes this lock first, so two desks
// that read a figure and write it back run one after the other, exactly as
// the file engine's "begin immediate" does on one desk. Reads take no lock.
constexpr const char* kLockServer = "select pg_advisory_xact_lock(724215)";
}  // namespace

namespace sqlite {

void bind(sqlite3_stmt* st, int i, const QVariant& raw) {
    const QVariant v = DateText::toStored(raw);
    if (v.isNull() || !v.isValid()) {
        sqlite3_bind_null(st, i);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool: sqlite3_bind_int(st, i, v.toBool() ? 1 : 0); break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: sqlite3_bind_int64(st, i, v.toLongLong()); break;
    case QMetaType::Double:
    case QMetaType::Float: sqlite3_bind_double(st, i, v.toDouble()); break;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(st, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray u = v.toString().toUtf8();
        sqlite3_bind_text(st, i, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
    }
    }
}

QVariant column(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: return QVariant(static_cast<qint64>(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, i));
    case SQLITE_TEXT:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i)));
    default: return QVariant();
    }
}

}  // namespace sqlite

Connection::~Connection() { close(); }

void Connection::setProgress(std::function<void()> tick, int everySteps) {
    progress_ = std::move(tick);
    if (!db_) return;
    if (!progress_) {
        sqlite3_progress_handler(db_, 0, nullptr, nullptr);
        return;
    }
    sqlite3_progress_handler(
        db_, everySteps,
        [](void* self) {
            auto* c = static_cast<Connection*>(self);
            c->inProgress_ = true;
            c->progress_();
            c->inProgress_ = false;
            return 0;  // never interrupts the statement
        },
        this);
}

void Connection::raise() const {
    if (pg_) pg::raise(pg_, nullptr);
    if (!db_) throw DbError(QStringLiteral("数据库未连接"));
    throw DbError(QString::fromUtf8(sqlite3_errmsg(db_)), sqlite3_extended_errcode(db_));
}

void Connection::openWithFlags(const QString& path, const QString& key, int flags) {
    close();
    sqlite3* db = nullptr;
    const QByteArray p = path.toUtf8();
    int rc = sqlite3_open_v2(p.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString text = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        const int code = db ? sqlite3_extended_errcode(db) : rc;
        sqlite3_close_v2(db);
        throw DbError(text, code);
    }
    const QByteArray k = key.toUtf8();
    sqlite3_key(db, k.constData(), static_cast<int>(k.size()));
    // Reading the schema proves the key: a wrong key or a foreign file fails here.
    rc = sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(sqlite3_errmsg(db));
        const int code = sqlite3_extended_errcode(db);
        sqlite3_close_v2(db);
        throw DbError(text, code);
    }
    sqlite3_exec(db, settingsSql(), nullptr, nullptr, nullptr);
    sqlite::registerFilterFunctions(db);
    db_ = db;
    path_ = path;
}

// Chosen by measurement on a shop of 100 000 members (README, Performance):
// with 32 MB the member table and its card index stay decrypted in memory,
// so a search reads no page twice, as fast as with 64 MB and 15-40 MB less
// resident; 2 MB makes a search three times slower. Only the connection
// changes; files keep the page size and key settings they were created with.
const char* Connection::settingsSql() { return "pragma cache_size=-32768"; }

void Connection::open(const QString& path, const QString& key) {
    // SQLITE_OPEN_READWRITE without CREATE: opening never makes a file.
    openWithFlags(path, key, SQLITE_OPEN_READWRITE);
    // The engine takes an empty file for an empty database; the program would
    // then fail at its first table, so such a file is refused here as what
    // it is.
    sqlite3_stmt* st = nullptr;
    bool hasTables = false;
    if (sqlite3_prepare_v2(db_, "select 1 from sqlite_master limit 1", -1, &st, nullptr) == SQLITE_OK)
        hasTables = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    if (!hasTables) {
        close();
        throw DbError(QString::fromUtf8(sqlite3_errstr(SQLITE_NOTADB)), SQLITE_NOTADB);
    }
}

bool Connection::readOnly() const { return db_ && sqlite3_db_readonly(db_, "main") == 1; }

void Connection::openServer(const ServerAddress& a) {
    close();
    // Named keywords, never a connection string pieced together: a value
    // cannot add a keyword of its own. No password here: libpq reads
    // PGPASSWORD or the password file.
    const QByteArray host = a.host.toUtf8(), port = QByteArray::number(a.port), db = a.database.toUtf8(),
                     user = a.user.toUtf8();
    std::vector<const char*> keys, values;
    const auto add = [&](const char* k, const QByteArray& v) {
        if (v.isEmpty()) return;
        keys.push_back(k);
        values.push_back(v.constData());
    };
    add("host", host);
    add("port", port);
    add("dbname", db);
    add("user", user);
    add("application_name", QByteArrayLiteral("mry"));
    add("connect_timeout", QByteArrayLiteral("10"));
    add("client_encoding", QByteArrayLiteral("UTF8"));
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PGconn* conn = PQconnectdbParams(keys.data(), values.data(), 0);
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        const QString text = conn ? QString::fromUtf8(PQerrorMessage(conn)).trimmed() : QStringLiteral("out of memory");
        PQfinish(conn);
        throw DbError(text, SQLITE_CANTOPEN);
    }
    pg_ = conn;
    // Plain strings, so a backslash in a value or a pattern is itself.
    // Prepared statements are planned for the values of each run: a plan
    // made once for any value scans a whole table where the day's sale
    // number or a date range has an index (300 000 sales: 60 ms, not 0.1).
    runServerText(
        "set standard_conforming_strings = on; set client_min_messages = warning; "
        "set plan_cache_mode = force_custom_plan");
    // The working sets of the screens are each desk's own.
    runServerText(server::perDeskTables(Schema::workingTables()));
    path_ = a.host + QLatin1Char(':') + QString::number(a.port) + QLatin1Char('/') + a.database;
}

std::shared_ptr<const server::Translated> Connection::serverSql(const QString& sql) {
    auto it = translated_.constFind(sql);
    if (it == translated_.cend()) {
        if (translated_.size() > 4096) {
            translated_.clear();
            serverNames_.clear();
        }
        it = translated_.insert(sql, std::make_shared<const server::Translated>(server::translate(sql)));
    }
    return *it;
}

// The result of the statement sent, as PQexec gives it (the last, or the
// first failure), with the busy indicator ticking while the server works.
PGresult* Connection::awaitWithProgress() {
    PGresult* kept = nullptr;
    for (;;) {
        awaitAnswer();
        PGresult* r = PQgetResult(pg_);
        if (!r) return kept;
        if (kept && PQresultStatus(kept) == PGRES_FATAL_ERROR) {
            PQclear(r);
            continue;
        }
        PQclear(kept);
        kept = r;
    }
}

// Until the next result has come, the busy indicator ticking (when one is set).
void Connection::awaitAnswer() {
    if (!progress_ || inProgress_) return;
    while (PQisBusy(pg_)) {
        pollfd ready{PQsocket(pg_), POLLIN, 0};
        ::poll(&ready, 1, 25);
        if (!PQconsumeInput(pg_)) break;  // the connection is gone: the next result says so
        inProgress_ = true;
        progress_();
        inProgress_ = false;
    }
}

namespace {
// A statement that changes tables: the server's plans of statements over
// them may no longer hold (a "*" may stand for other columns now).
bool changesTables(const QByteArray& text) {
    qsizetype i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const QByteArray head = text.mid(i, 6).toLower();
    return head.startsWith("create") || head.startsWith("alter") || head.startsWith("drop");
}
}  // namespace

// The name of the server's prepared statement for the text, prepared now
// when it is new; null when the text runs unprepared (a script of several
// statements, a change of tables).
const char* Connection::preparedName(const server::Translated& t, const pg::Params& p) {
    // A transaction that failed takes nothing but its rollback.
    if (t.text.contains(';') || changesTables(t.text) || PQtransactionStatus(pg_) == PQTRANS_INERROR) return nullptr;
    QByteArray key = t.text;
    for (int i = 0; i < p.count(); ++i)
        if (p.types()[i] != 0) key += '\0' + QByteArray::number(i) + ':' + QByteArray::number(p.types()[i]);
    const auto it = prepared_.constFind(key);
    if (it != prepared_.cend()) return it->constData();
    // Preparing waits for its answer: the writes sent before are answered first.
    settle();
    // Kept statements take the server's memory; a long session starts over
    // now and then, between transactions.
    if (prepared_.size() >= 2048) {
        if (txDepth_ > 0) return nullptr;
        runServerText("deallocate all");
    }
    const QByteArray name = "mry" + QByteArray::number(++preparedCount_);
    pg::checked(pg_, PQprepare(pg_, name.constData(), t.text.constData(), p.count(), p.types()));
    return prepared_.insert(key, name)->constData();
}

void Connection::keepColumns(const QString& sql, const QStringList& columns) {
    if (columns_.size() >= 1024) columns_.clear();
    columns_.insert(sql, columns);
}

void Connection::forgetPrepared() {
    columns_.clear();
    if (prepared_.isEmpty()) return;
    prepared_.clear();
    if (pg_ && PQtransactionStatus(pg_) != PQTRANS_INERROR) PQclear(PQexec(pg_, "deallocate all"));
}

pg_conn* Connection::serverHandle() {
    settle();
    return pg_;
}

bool Connection::sendOnServer(const server::Translated& t, const pg::Params& p) {
    if (!pg_) raise();
    const char* name = preparedName(t, p);
    if (!name || (unanswered_ == 0 && PQenterPipelineMode(pg_) != 1)) return false;
    queuePrepared(name, p);
    return true;
}

void Connection::queuePrepared(const char* name, const pg::Params& p) {
    if (PQsendQueryPrepared(pg_, name, p.count(), p.values(), p.lengths(), p.formats(), 0) != 1) {
        dropAnswers();
        pg::raise(pg_, nullptr);
    }
    ++unanswered_;
}

std::vector<pg::Result> Connection::endTrip() {
    std::vector<pg::Result> out(static_cast<size_t>(unanswered_));
    unanswered_ = 0;
    bool sent = PQpipelineSync(pg_) == 1;
    // Every answer is read to the end of the trip, so the session is ready
    // for the next statement whatever failed.
    for (size_t i = 0; i < out.size() && sent; ++i) {
        awaitAnswer();
        for (PGresult* r; (r = PQgetResult(pg_)) != nullptr;) {
            if (out[i]) {
                PQclear(r);
                continue;
            }
            out[i].reset(r);
        }
    }
    for (int waited = 0; sent && waited < 2;) {
        awaitAnswer();
        PGresult* r = PQgetResult(pg_);
        const bool end = r && PQresultStatus(r) == PGRES_PIPELINE_SYNC;
        waited = r ? 0 : waited + 1;  // nothing twice: the connection is gone
        PQclear(r);
        if (end) break;
    }
    PQexitPipelineMode(pg_);
    return out;
}

void Connection::settle() {
    if (unanswered_ == 0) return;
    // The first failure is the one to tell; the statements after it did not run.
    for (pg::Result& r : endTrip()) (void)pg::checked(pg_, r.release());
}

void Connection::dropAnswers() noexcept {
    if (unanswered_ > 0 && pg_) (void)endTrip();
    unanswered_ = 0;
}

void Connection::beginOnServer() {
    // Sent ahead, so they go in the trip of the transaction's first
    // statement, in order: nothing of it runs before the lock is held.
    static const server::Translated begin{"begin", {}, false}, lock{kLockServer, {}, false};
    const pg::Params none;
    if (!sendOnServer(begin, none))
        runServerText(QByteArrayLiteral("begin; ") + kLockServer);
    else if (!sendOnServer(lock, none))
        runServerText(kLockServer);
}

pg::Result Connection::runOnServer(const server::Translated& t, const pg::Params& p) {
    if (!pg_) raise();
    const char* name = preparedName(t, p);
    if (unanswered_ > 0 && name) {
        // In the trip of the writes sent before it: their answers, then its own.
        queuePrepared(name, p);
        std::vector<pg::Result> answers = endTrip();
        for (size_t i = 0; i + 1 < answers.size(); ++i) (void)pg::checked(pg_, answers[i].release());
        return tookAnswer(t, pg::checked(pg_, answers.back().release()));
    }
    settle();
    // Without parameters the text may hold several statements (a script).
    PGresult* raw = nullptr;
    if (progress_ && !inProgress_) {
        const int sent = name           ? PQsendQueryPrepared(pg_, name, p.count(), p.values(), p.lengths(), p.formats(), 0)
                       : p.count() == 0 ? PQsendQuery(pg_, t.text.constData())
                                        : PQsendQueryParams(pg_, t.text.constData(), p.count(), p.types(), p.values(),
                                                            p.lengths(), p.formats(), 0);
        if (sent) raw = awaitWithProgress();
    } else {
        raw = name ? PQexecPrepared(pg_, name, p.count(), p.values(), p.lengths(), p.formats(), 0)
                   : (p.count() == 0 ? PQexec(pg_, t.text.constData())
                                     : PQexecParams(pg_, t.text.constData(), p.count(), p.types(), p.values(), p.lengths(),
                                                    p.formats(), 0));
    }
    pg::Result r = pg::checked(pg_, raw);
    if (!name && changesTables(t.text)) forgetPrepared();
    return tookAnswer(t, std::move(r));
}

pg::Result Connection::tookAnswer(const server::Translated& t, pg::Result r) {
    const char* n = PQcmdTuples(r.get());
    serverChanges_ = n && *n ? std::atoi(n) : 0;
    if (t.insert && PQntuples(r.get()) > 0) serverLastId_ = pg::value(r.get(), PQntuples(r.get()) - 1, 0).toLongLong();
    return r;
}

std::vector<pg::Result> Connection::runTogether(const std::vector<const server::Translated*>& texts,
                                                const std::vector<pg::Params>& params) {
    if (!pg_) raise();
    const size_t n = texts.size();
    std::vector<pg::Result> out(n);
    // Each is prepared first (a new one takes a trip of its own, once); a
    // script or a transaction that failed runs one by one as ever. Named
    // when all are prepared: a new one may have made the session start over.
    std::vector<QByteArray> names(n);
    bool together = n > 1;
    for (size_t i = 0; i < n && together; ++i) together = !texts[i]->insert && preparedName(*texts[i], params[i]);
    for (size_t i = 0; i < n && together; ++i) {
        const char* name = preparedName(*texts[i], params[i]);
        together = name != nullptr;
        names[i] = name;
    }
    if (!together || (unanswered_ == 0 && PQenterPipelineMode(pg_) != 1)) {
        for (size_t i = 0; i < n; ++i) out[i] = runOnServer(*texts[i], params[i]);
        return out;
    }
    // Writes sent before go first in the same trip.
    const size_t before = static_cast<size_t>(unanswered_);
    for (size_t i = 0; i < n; ++i) queuePrepared(names[i].constData(), params[i]);
    std::vector<pg::Result> answers = endTrip();
    for (size_t i = 0; i < before; ++i) (void)pg::checked(pg_, answers[i].release());
    // The first failure is the one to tell; the reads after it did not run.
    for (size_t i = 0; i < n; ++i) out[i] = tookAnswer(*texts[i], pg::checked(pg_, answers[before + i].release()));
    return out;
}

void Connection::runServerText(const QByteArray& text) {
    if (!pg_) raise();
    settle();
    pg::checked(pg_, PQexec(pg_, text.constData()));
    if (text.startsWith("deallocate all"))
        prepared_.clear();
    else if (changesTables(text))
        forgetPrepared();
}

bool Connection::hasTable(const QString& name) {
    return scalar(QStringLiteral("select count(*) from sqlite_master where type='table' and name=:n"),
                  {{QStringLiteral("n"), name}})
               .toLongLong() > 0;
}

QString Connection::damage() {
    if (pg_) return {};
    try {
        const QString r = scalar(QStringLiteral("pragma quick_check(1)")).toString();
        return r == QStringLiteral("ok") ? QString() : r;
    } catch (const DbError& e) {
        return e.text();
    }
}

void Connection::create(const QString& path, const QString& key) {
    if (QFileInfo::exists(path)) throw DbError(QStringLiteral("文件已存在：") + path);
    openWithFlags(path, key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // The engine creates the file (and later its journals, which take the
    // file's mode) under the umask; the shop's data is the owner's only.
    execute(QStringLiteral("pragma user_version"));
    ownerOnly(path);
}

void Connection::close() {
    if (pg_) {
        for (Dataset* ds : datasets_) ds->close();
        PQfinish(pg_);
        pg_ = nullptr;
        txDepth_ = 0;
        unanswered_ = 0;
        translated_.clear();
        serverNames_.clear();
        prepared_.clear();
        columns_.clear();
        return;
    }
    if (!db_) return;
    for (Dataset* ds : datasets_) ds->close();
    dropStatements();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    txDepth_ = 0;
}

void Connection::attach(Dataset* ds) { datasets_.append(ds); }
void Connection::detach(Dataset* ds) { datasets_.removeAll(ds); }

sqlite3_stmt* Connection::take(const QByteArray& sql) { return take(sql, nullptr); }

sqlite3_stmt* Connection::take(const QByteArray& sql, NamesPtr* names) {
    if (!db_) raise();
    if (names) names->reset();
    const auto it = idle_.find(sql);
    if (it != idle_.end()) {
        sqlite3_stmt* st = it->stmt;
        if (names) *names = std::move(it->names);
        idle_.erase(it);
        return st;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.constData(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        raise();
    }
    return st;
}

void Connection::give(const QByteArray& sql, sqlite3_stmt* st) { give(sql, st, nullptr); }

void Connection::give(const QByteArray& sql, sqlite3_stmt* st, NamesPtr names) {
    if (!st) return;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    // One idle copy per text is enough; a second user of the same text
    // prepared its own.
    if (!db_ || idle_.contains(sql)) {
        sqlite3_finalize(st);
        return;
    }
    if (idle_.size() >= kStatementCache) {
        auto oldest = idle_.begin();
        for (auto it = idle_.begin(); it != idle_.end(); ++it)
            if (it->used < oldest->used) oldest = it;
        sqlite3_finalize(oldest->stmt);
        idle_.erase(oldest);
    }
    idle_.insert(sql, Idle{st, ++uses_, std::move(names)});
}

void Connection::dropStatements() {
    for (const Idle& i : std::as_const(idle_)) sqlite3_finalize(i.stmt);
    idle_.clear();
}

Statement::Statement(Connection& c, const QString& sql) : c_(c) {
    if (c_.isServer()) {
        server_ = c_.serverSql(sql);
        values_ = std::make_unique<pg::Params>();
        values_->resize(server_->params.size());
        return;
    }
    sql_ = sql.toUtf8();
    st_ = c_.take(sql_, &names_);
}

Statement::~Statement() {
    if (!server_) c_.give(sql_, st_, std::move(names_));
}

void Statement::runOnServer() {
    result_ = c_.runOnServer(*server_, *values_);
    row_ = -1;
    names_ = c_.serverNames(*server_, result_.get());
}

Connection::NamesPtr Connection::serverNames(const server::Translated& t, const pg_result* r) {
    ServerNames& kept = serverNames_[&t];
    const int n = PQnfields(r);
    bool same = kept.names && static_cast<int>(kept.fields.size()) == n;
    for (int i = 0; same && i < n; ++i) same = kept.fields[static_cast<size_t>(i)] == PQfname(r, i);
    if (same) return kept.names;
    // "*" brings the server's row id column along; the file engine's row id
    // is never one of "*", so it is not one of the row's columns.
    const bool star = t.text.contains('*');
    auto names = std::make_shared<Connection::Names>();
    kept.fields.clear();
    for (int i = 0; i < n; ++i) {
        kept.fields.emplace_back(PQfname(r, i));
        const QString name = QString::fromUtf8(kept.fields.back());
        if (star && name == QLatin1String(server::kRowId)) continue;
        names->columns.append(name);
        names->columnIndex.insert(name, i);
    }
    kept.names = std::move(names);
    return kept.names;
}

static QString paramKey(const char* name) {
    if (!name) return {};
    return QString::fromUtf8(name + ((*name == ':' || *name == '@' || *name == '$') ? 1 : 0));
}

// The names as the engine gives them now. A statement the engine prepared
// again after a table changed may carry other columns; its names are then
// new strings of the engine's, which is how a change shows.
Connection::NamesPtr Connection::namesOf(sqlite3_stmt* st, const NamesPtr& kept) {
    const int columns = sqlite3_column_count(st);
    const void* first = columns > 0 ? static_cast<const void*>(sqlite3_column_name(st, 0)) : nullptr;
    if (kept && kept->columns.size() == columns && kept->first == first) return kept;
    auto n = std::make_shared<Connection::Names>();
    n->first = first;
    for (int i = 0; i < columns; ++i) {
        n->columns.append(QString::fromUtf8(sqlite3_column_name(st, i)));
        n->columnIndex.insert(n->columns.back(), i);
    }
    const int params = sqlite3_bind_parameter_count(st);
    for (int i = 1; i <= params; ++i) n->params.push_back(paramKey(sqlite3_bind_parameter_name(st, i)));
    return n;
}

void Statement::bindAll(const QVariantMap& params) {
    if (server_) {
        for (size_t i = 0; i < server_->params.size(); ++i) values_->set(i, params.value(server_->params[i]));
        return;
    }
    names_ = Connection::namesOf(st_, names_);
    const int n = static_cast<int>(names_->params.size());
    for (int i = 1; i <= n; ++i) sqlite::bind(st_, i, params.value(names_->params[static_cast<size_t>(i - 1)]));
}

int Statement::columnCount() const {
    if (server_) return result_ ? PQnfields(result_.get()) : 0;
    return sqlite3_column_count(st_);
}

const QStringList& Statement::columnNames() {
    if (server_) {
        if (!names_) names_ = std::make_shared<Connection::Names>();
        return names_->columns;
    }
    names_ = Connection::namesOf(st_, names_);
    return names_->columns;
}

QVariant Statement::value(const QString& column) {
    columnNames();
    const int i = names_->columnIndex.value(column, -1);
    return i < 0 ? QVariant() : this->column(i);
}

QVariantMap Statement::currentRow() {
    const QStringList& names = columnNames();
    QVariantMap m;
    for (int i = 0; i < names.size(); ++i) m.insert(names[i], column(server_ ? names_->columnIndex.value(names[i]) : i));
    return m;
}

void Statement::bind(int index, const QVariant& value) {
    if (server_) {
        if (index >= 1 && index <= values_->count()) values_->set(static_cast<size_t>(index - 1), value);
        return;
    }
    sqlite::bind(st_, index, value);
}

void Statement::bind(const char* name, const QVariant& value) {
    if (server_) {
        const QString key = QString::fromUtf8(name + ((*name == ':' || *name == '@' || *name == '$') ? 1 : 0));
        bool found = false;
        for (size_t i = 0; i < server_->params.size(); ++i)
            if (server_->params[i] == key) {
                values_->set(i, value);
                found = true;
            }
        if (!found) throw DbError(QStringLiteral("no such parameter: ") + QString::fromUtf8(name));
        return;
    }
    const int index = sqlite3_bind_parameter_index(st_, name);
    if (index == 0) throw DbError(QStringLiteral("no such parameter: ") + QString::fromUtf8(name));
    sqlite::bind(st_, index, value);
}

bool Statement::step() {
    if (server_) {
        if (!result_) runOnServer();
        return ++row_ < PQntuples(result_.get());
    }
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    const QString text = QString::fromUtf8(sqlite3_errmsg(c_.handle()));
    const int code = sqlite3_extended_errcode(c_.handle());
    sqlite3_reset(st_);
    throw DbError(text, code);
}

QVariant Statement::column(int index) const {
    if (server_)
        return result_ && row_ >= 0 && row_ < PQntuples(result_.get()) ? pg::value(result_.get(), row_, index) : QVariant();
    return sqlite::column(st_, index);
}

void Statement::exec() {
    if (server_) {
        runOnServer();
        reset();
        return;
    }
    while (step()) {
    }
    reset();
}

void Statement::send() {
    if (server_ && c_.inTransaction() && c_.sendOnServer(*server_, *values_)) {
        reset();
        return;
    }
    exec();
}

void Statement::reset() {
    if (server_) {
        result_.reset();
        row_ = -1;
        return;
    }
    sqlite3_reset(st_);
}

void Connection::execute(const QString& sql, const QVariantMap& params) {
    if (!db_ && !pg_) raise();
    // Several statements in one text run through the engine's own loop;
    // a single one (begin, commit, a savepoint) is kept prepared like any other.
    if (params.isEmpty() && db_ && (sql.contains(QLatin1Char(';')) || sql.trimmed().isEmpty())) {
        const QByteArray s = sql.toUtf8();
        char* err = nullptr;
        if (sqlite3_exec(db_, s.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
            const QString text = QString::fromUtf8(err ? err : sqlite3_errmsg(db_));
            sqlite3_free(err);
            throw DbError(text, sqlite3_extended_errcode(db_));
        }
        return;
    }
    Statement st(*this, sql);
    st.bindAll(params);
    st.exec();
}

void Connection::send(const QString& sql, const QVariantMap& params) {
    if (!pg_) {
        execute(sql, params);
        return;
    }
    Statement st(*this, sql);
    st.bindAll(params);
    st.send();
}

QVariant Connection::scalar(const QString& sql, const QVariantMap& params) {
    Statement st(*this, sql);
    st.bindAll(params);
    return st.step() ? st.column(0) : QVariant();
}

std::vector<std::optional<QVariantMap>> Connection::firstRows(const std::vector<std::pair<QString, QVariantMap>>& selects) {
    std::vector<std::optional<QVariantMap>> out;
    if (!pg_) {
        for (const auto& [sql, params] : selects) {
            Statement st(*this, sql);
            st.bindAll(params);
            out.push_back(st.step() ? std::optional(st.currentRow()) : std::nullopt);
        }
        return out;
    }
    std::vector<std::shared_ptr<const server::Translated>> kept;
    std::vector<const server::Translated*> texts;
    std::vector<pg::Params> values;
    values.reserve(selects.size());
    for (const auto& [sql, params] : selects) {
        const server::Translated& t = *kept.emplace_back(serverSql(sql));
        texts.push_back(&t);
        pg::Params& p = values.emplace_back();
        p.resize(t.params.size());
        for (size_t i = 0; i < t.params.size(); ++i) p.set(i, params.value(t.params[i]));
    }
    const std::vector<pg::Result> results = runTogether(texts, values);
    for (size_t i = 0; i < results.size(); ++i) {
        const pg_result* r = results[i].get();
        if (PQntuples(r) == 0) {
            out.emplace_back();
            continue;
        }
        const NamesPtr names = serverNames(*texts[i], r);
        QVariantMap row;
        for (const QString& name : names->columns) row.insert(name, pg::value(r, 0, names->columnIndex.value(name)));
        out.emplace_back(std::move(row));
    }
    return out;
}

qint64 Connection::lastInsertId() const {
    if (pg_) return serverLastId_;
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}
int Connection::changes() const {
    if (pg_) return serverChanges_;
    return db_ ? sqlite3_changes(db_) : 0;
}

Transaction::Transaction(Connection& c) : c_(c) {
    if (c_.txDepth_ == 0) {
        if (c_.isServer())
            c_.beginOnServer();
        else
            c_.execute(QStringLiteral("begin immediate"));
    } else {
        name_ = QStringLiteral("sp%1").arg(c_.txDepth_);
        c_.execute(QStringLiteral("savepoint ") + name_);
    }
    ++c_.txDepth_;
}

void Transaction::commit() {
    if (done_) return;
    if (name_.isEmpty() && c_.isServer()) {
        // The commit goes once every write sent before it is answered well:
        // a desk that dies before then leaves nothing of the transaction.
        c_.settle();
        // The server answers the commit of a transaction in which a statement
        // failed with a rollback, not an error: that is no commit.
        const pg::Result r = c_.runOnServer(*c_.serverSql(QStringLiteral("commit")), pg::Params());
        if (std::strcmp(PQcmdStatus(r.get()), "ROLLBACK") == 0)
            throw DbError(QStringLiteral("the transaction was rolled back: a statement of it failed"), SQLITE_ABORT);
    } else if (name_.isEmpty())
        c_.execute(QStringLiteral("commit"));
    else
        c_.execute(QStringLiteral("release ") + name_);
    done_ = true;
    --c_.txDepth_;
}

Transaction::~Transaction() {
    if (done_ || !c_.isOpen()) return;
    --c_.txDepth_;
    // A rollback must never throw out of a destructor; the error that brought
    // us here is the one the operator sees.
    const QByteArray s = name_.isEmpty() ? QByteArray("rollback")
                                         : ("rollback to " + name_.toUtf8() + "; release " + name_.toUtf8());
    if (c_.isServer()) {
        c_.dropAnswers();
        // A commit the server answered with a rollback has ended it already.
        if (name_.isEmpty() && PQtransactionStatus(c_.pg_) == PQTRANS_IDLE) return;
        PQclear(PQexec(c_.pg_, s.constData()));
        return;
    }
    sqlite3_exec(c_.handle(), s.constData(), nullptr, nullptr, nullptr);
}

}  // namespace data
