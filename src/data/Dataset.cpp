#include "data/Dataset.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <utility>

#include "data/Connection.h"
#include "data/DateText.h"
#include "data/DbError.h"
#include "data/Pg.h"
#include "data/ServerSql.h"
#include "data/Sqlite.h"

namespace data {

Dataset::Dataset(Connection& c, const QString& name, const QString& sql, QObject* parent)
    : QObject(parent), c_(c), name_(name), sql_(sql) {
    c_.attach(this);
}

Dataset::~Dataset() {
    finalize();
    c_.detach(this);
}

void Dataset::setSql(const QString& sql) {
    close();
    sql_ = sql;
}

static QString paramKey(const QString& name) { return name.startsWith(QLatin1Char(':')) ? name.mid(1) : name; }

void Dataset::setParam(const QString& name, const QVariant& value) { params_[paramKey(name)] = value; }
QVariant Dataset::param(const QString& name) const { return params_.value(paramKey(name)); }

void Dataset::finalize() {
    result_.reset();
    if (stmt_) {
        c_.give(stmtSql_, stmt_, std::move(names_));
        stmt_ = nullptr;
    }
}

void Dataset::detectBaseTable() {
    // Only a plain select over one table can be edited in place; the row id
    // is read alongside so edits find their row.
    static const QRegularExpression re(
        QStringLiteral("^\\s*select\\s+(.+?)\\s+from\\s+\\[([^\\]]+)\\]\\s*((?:where|order)\\b.*)?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    if (detectedFor_ == sql_ && !detectedFor_.isNull()) return;  // reopened with the same text
    detectedFor_ = sql_;
    baseTable_.clear();
    pushHead_.clear();
    execSql_ = sql_;
    const auto m = re.match(sql_);
    if (!m.hasMatch()) return;
    const QString list = m.captured(1);
    if (list.startsWith(QStringLiteral("distinct"), Qt::CaseInsensitive) || list.contains(QLatin1Char('('))) return;
    if (m.captured(3).contains(QStringLiteral("group by"), Qt::CaseInsensitive)) return;
    baseTable_ = m.captured(2);
    execSql_ = QStringLiteral("select rowid as [__rowid__], ") + sql_.mid(m.capturedStart(1));
    // Over plain columns a filter goes into the statement's own where, so
    // the engine keeps to its index order and stops at the rows shown.
    static const QRegularExpression plain(QStringLiteral("^\\s*(\\*|\\[[^\\]]+\\](\\s*,\\s*\\[[^\\]]+\\])*)\\s*$"));
    const QString tail = m.captured(3);
    const qsizetype order = tail.lastIndexOf(QStringLiteral("order by"), -1, Qt::CaseInsensitive);
    pushHead_.clear();
    if (!plain.match(list).hasMatch() || (order >= 0 && tail.mid(order).contains(QLatin1Char('\'')))) return;
    const QString where = (order >= 0 ? tail.left(order) : tail).trimmed();
    pushHead_ = QStringLiteral("select rowid as [__rowid__], ") + list + QStringLiteral(" from [") + baseTable_ +
                QStringLiteral("] where ");
    pushWhere_ = where.isEmpty() ? QString() : QLatin1Char('(') + where.mid(5).trimmed() + QStringLiteral(") and ");
    pushOrder_ = order >= 0 ? QLatin1Char(' ') + tail.mid(order) : QString();
}

void Dataset::prepareAndBind() {
    finalize();
    if (!c_.isOpen()) c_.raise();
    // A data set reopened with the same text binds by names worked out once.
    const bool same = !preparedFor_.isNull() && preparedFor_ == runSql_;
    if (!same) {
        preparedFor_ = runSql_;
        stmtSql_ = runSql_.toUtf8();
    }
    stmt_ = c_.take(stmtSql_, &names_);
    firstRc_ = -1;
    const int n = sqlite3_bind_parameter_count(stmt_);
    if (!same || static_cast<int>(paramKeys_.size()) != n) {
        paramKeys_.clear();
        for (int i = 1; i <= n; ++i) {
            const char* pname = sqlite3_bind_parameter_name(stmt_, i);
            paramKeys_.push_back(pname ? paramKey(QString::fromUtf8(pname)) : QString());
        }
    }
    for (int i = 1; i <= n; ++i) {
        const QString& key = paramKeys_[static_cast<size_t>(i - 1)];
        const auto f = filterParams_.constFind(key);
        sqlite::bind(stmt_, i, f != filterParams_.cend() ? *f : params_.value(key));
    }
}

// A filter runs in the engine over the rows of the statement, so only the
// rows that pass are read (and held).
void Dataset::applyFilter() {
    runSql_ = execSql_;
    filterParams_.clear();
    if (filter_.isEmpty()) return;
    QStringList names;
    if (c_.isServer()) {
        // The server tells the columns by running the statement; a search
        // typed letter by letter asks once.
        const QString probe = QStringLiteral("select * from (") + execSql_ + QStringLiteral(") as [__q__] limit 0");
        QStringList all = c_.keptColumns(probe);
        if (all.isEmpty()) {
            runOnServer(probe);
            for (int i = 0; i < PQnfields(result_.get()); ++i) all.append(QString::fromUtf8(PQfname(result_.get(), i)));
            result_.reset();
            c_.keepColumns(probe, all);
        }
        names = baseTable_.isEmpty() ? all : all.mid(1);
    } else {
        const QByteArray s = execSql_.toUtf8();
        sqlite3_stmt* st = c_.take(s);
        const int n = sqlite3_column_count(st);
        for (int i = baseTable_.isEmpty() ? 0 : 1; i < n; ++i) names.append(QString::fromUtf8(sqlite3_column_name(st, i)));
        c_.give(s, st);
    }
    const QString condition = filter_.toSql(names, filterParams_);
    const QString alias = c_.isServer() ? QStringLiteral(" as [__q__]") : QString();
    runSql_ = pushHead_.isEmpty() ? QString(QStringLiteral("select * from (") + execSql_ + QLatin1Char(')') + alias +
                                            QStringLiteral(" where ") + condition)
                                  : QString(pushHead_ + pushWhere_ + condition + pushOrder_);
}

// The statement runs on the server with the data set's parameters (the
// filter's first), and its rows wait in result_.
void Dataset::runOnServer(const QString& sql) {
    finalize();
    const std::shared_ptr<const server::Translated> t = c_.serverSql(sql);
    result_ = c_.runOnServer(*t, serverParams(*t));
    resultRow_ = 0;
}

pg::Params Dataset::serverParams(const server::Translated& t) const {
    pg::Params p;
    p.resize(t.params.size());
    for (size_t i = 0; i < t.params.size(); ++i) {
        const auto f = filterParams_.constFind(t.params[i]);
        p.set(i, f != filterParams_.cend() ? *f : params_.value(t.params[i]));
    }
    return p;
}

bool Dataset::stepServer() {
    PGresult* r = result_.get();
    if (!r || resultRow_ >= PQntuples(r)) {
        atEnd_ = true;
        finalize();
        return false;
    }
    const int first = baseTable_.isEmpty() ? 0 : 1;
    for (const int i : serverFields_) {
        Cell cell;
        if (PQgetisnull(r, resultRow_, i)) {
            cells_.push_back(cell);
            continue;
        }
        // Text stays the server's bytes, as the file engine's does; it is
        // the most of every row, so it goes there without a QVariant.
        if (pg::kindOf(PQftype(r, i)) == SQLITE_TEXT) {
            cell.type = SQLITE_TEXT;
            cell.size = PQgetlength(r, resultRow_, i);
            cell.value = static_cast<qint64>(text_.size());
            text_.append(PQgetvalue(r, resultRow_, i), static_cast<size_t>(cell.size));
            cells_.push_back(cell);
            continue;
        }
        const QVariant v = pg::value(r, resultRow_, i);
        switch (v.typeId()) {
        case QMetaType::LongLong:
            cell.type = SQLITE_INTEGER;
            cell.value = v.toLongLong();
            break;
        case QMetaType::Double: {
            cell.type = SQLITE_FLOAT;
            const double d = v.toDouble();
            std::memcpy(&cell.value, &d, sizeof d);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            cell.type = SQLITE_BLOB;
            cell.size = static_cast<int>(b.size());
            cell.value = static_cast<qint64>(text_.size());
            text_.append(b.constData(), static_cast<size_t>(b.size()));
            break;
        }
        default: break;  // every other kind is text, above
        }
        cells_.push_back(cell);
    }
    rowids_.push_back(first ? pg::value(r, resultRow_, 0).toLongLong() : 0);
    ++rows_;
    ++resultRow_;
    return true;
}

// Reopened to read the same rows again, a data set keeps its room; a
// search or another statement reads other rows, and a big room goes back
// first.
void Dataset::startOpen() {
    const QString before = runSql_;
    closeRows(false);
    detectBaseTable();
    applyFilter();
    if (runSql_ != before) releaseRoom();
}

void Dataset::openTogether(const std::vector<Dataset*>& sets) {
    bool together = sets.size() > 1 && sets.front()->c_.isServer();
    for (const Dataset* ds : sets) together = together && &ds->c_ == &sets.front()->c_;
    if (!together) {
        for (Dataset* ds : sets) ds->open();
        return;
    }
    Connection& c = sets.front()->c_;
    for (Dataset* ds : sets) {
        ds->startOpen();
        ds->finalize();
    }
    std::vector<std::shared_ptr<const server::Translated>> kept;
    std::vector<const server::Translated*> texts;
    std::vector<pg::Params> values;
    for (Dataset* ds : sets) {
        texts.push_back(kept.emplace_back(c.serverSql(ds->runSql_)).get());
        values.push_back(ds->serverParams(*texts.back()));
    }
    std::vector<pg::Result> results = c.runTogether(texts, values);
    for (size_t i = 0; i < sets.size(); ++i) {
        sets[i]->result_ = std::move(results[i]);
        sets[i]->takeServerRows();
    }
}

// The rows of the statement run on the server, in result_, as the data
// set's: its columns, the first row read.
void Dataset::takeServerRows() {
    resultRow_ = 0;
    columns_.clear();
    columnsFrom_.reset();
    serverFields_.clear();
    // "*" brings the server's row id column along; the file engine's
    // row id is never one of "*", so it is not shown.
    const bool star = runSql_.contains(QLatin1Char('*'));
    for (int i = baseTable_.isEmpty() ? 0 : 1; i < PQnfields(result_.get()); ++i) {
        const QString name = QString::fromUtf8(PQfname(result_.get(), i));
        if (star && name == QLatin1String(server::kRowId)) continue;
        columns_.append(name);
        serverFields_.push_back(i);
    }
    startReading();
}

// The first row tells at once whether the statement runs at all; the reset
// announces it with the rest.
void Dataset::startReading() {
    open_ = true;
    atEnd_ = false;
    cur_ = 0;
    if (stepOne()) visible_.push_back(rows_ - 1);
    Q_EMIT reset();
}

void Dataset::open() {
    startOpen();
    if (c_.isServer()) {
        runOnServer(runSql_);
        takeServerRows();
        return;
    }
    prepareAndBind();
    // A kept statement whose tables changed is prepared again by its first
    // step, so the columns are read after it.
    firstRc_ = sqlite3_step(stmt_);
    // The names are worked out once per prepared statement; a list reopened
    // over the same statement keeps the very same column list.
    names_ = Connection::namesOf(stmt_, names_);
    if (names_ != columnsFrom_) {
        columnsFrom_ = names_;
        columns_ = baseTable_.isEmpty() ? names_->columns : names_->columns.mid(1);
    }
    startReading();
}

void Dataset::execSql() {
    close();
    execSql_ = sql_;
    runSql_ = sql_;
    filterParams_.clear();
    baseTable_.clear();
    detectedFor_ = QString();
    if (c_.isServer()) {
        runOnServer(sql_);
        finalize();
        return;
    }
    prepareAndBind();
    const int rc = sqlite3_step(stmt_);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        const QString text = QString::fromUtf8(sqlite3_errmsg(c_.handle()));
        const int code = sqlite3_extended_errcode(c_.handle());
        finalize();
        throw DbError(text, code);
    }
    finalize();
}

void Dataset::close() { closeRows(true); }

// A list that once held every member gives its memory back; a small one
// keeps its room for the next open.
void Dataset::releaseRoom() {
    if (cells_.capacity() <= 16384) return;
    std::vector<Cell>().swap(cells_);
    std::string().swap(text_);
    std::vector<qint64>().swap(rowids_);
    std::vector<int>().swap(visible_);
}

void Dataset::closeRows(bool release) {
    const bool was = open_;
    finalize();
    open_ = false;
    atEnd_ = true;
    if (release) releaseRoom();
    cells_.clear();
    text_.clear();
    rows_ = 0;
    rowids_.clear();
    visible_.clear();
    cur_ = 0;
    if (was) Q_EMIT reset();
}

void Dataset::reopen() { open(); }

bool Dataset::stepOne() {
    if (!open_ || atEnd_) return false;
    if (c_.isServer()) return stepServer();
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int rc = firstRc_ >= 0 ? std::exchange(firstRc_, -1) : sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) {
            const int n = sqlite3_column_count(stmt_);
            const int first = baseTable_.isEmpty() ? 0 : 1;
            const int width = static_cast<int>(columns_.size());
            for (int i = first; i < first + width; ++i) {
                Cell cell;
                cell.type = static_cast<qint8>(i < n ? sqlite3_column_type(stmt_, i) : SQLITE_NULL);
                switch (cell.type) {
                case SQLITE_INTEGER: cell.value = sqlite3_column_int64(stmt_, i); break;
                case SQLITE_FLOAT: {
                    const double d = sqlite3_column_double(stmt_, i);
                    std::memcpy(&cell.value, &d, sizeof d);
                    break;
                }
                case SQLITE_TEXT:
                case SQLITE_BLOB: {
                    const void* p = cell.type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(stmt_, i))
                                                             : sqlite3_column_blob(stmt_, i);
                    cell.size = sqlite3_column_bytes(stmt_, i);
                    cell.value = static_cast<qint64>(text_.size());
                    text_.append(static_cast<const char*>(p), static_cast<size_t>(cell.size));
                    break;
                }
                default: cell.type = SQLITE_NULL;
                }
                cells_.push_back(cell);
            }
            rowids_.push_back(first ? sqlite3_column_int64(stmt_, 0) : 0);
            ++rows_;
            return true;
        }
        if (rc == SQLITE_DONE) {
            atEnd_ = true;
            finalize();
            return false;
        }
        if ((rc & 0xff) == SQLITE_ABORT && attempt == 0) {
            // A rollback elsewhere on the connection aborted this cursor: run
            // it again and skip the rows already read.
            prepareAndBind();
            for (int i = 0; i < rows_; ++i)
                if (sqlite3_step(stmt_) != SQLITE_ROW) {
                    atEnd_ = true;
                    finalize();
                    return false;
                }
            continue;
        }
        const QString text = QString::fromUtf8(sqlite3_errmsg(c_.handle()));
        const int code = sqlite3_extended_errcode(c_.handle());
        atEnd_ = true;
        finalize();
        throw DbError(text, code);
    }
    return false;
}

bool Dataset::canFetchMore() const { return open_ && !atEnd_ && !c_.inProgress(); }

void Dataset::fetchMore(int rows) {
    if (c_.inProgress()) return;
    const int before = fetchedCount();
    int added = 0;
    while (added < rows && stepOne()) {
        visible_.push_back(rows_ - 1);
        ++added;
    }
    if (fetchedCount() > before) Q_EMIT rowsAppended(before, fetchedCount() - 1);
}

void Dataset::fetchAll() {
    while (canFetchMore()) fetchMore(4096);
}

int Dataset::recordCount() {
    fetchAll();
    return fetchedCount();
}

bool Dataset::isEmpty() {
    if (fetchedCount() == 0 && canFetchMore()) fetchMore(1);
    return fetchedCount() == 0;
}

bool Dataset::eof() {
    while (cur_ >= fetchedCount() && canFetchMore()) fetchMore(256);
    return cur_ >= fetchedCount();
}

int Dataset::columnIndex(const QString& column) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (QString::compare(columns_[i], column, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant Dataset::field(const QString& column) {
    if (!open_) throw DbError(name_ + QStringLiteral(": 数据集未打开"));
    const int c = columnIndex(column);
    if (c < 0) throw DbError(name_ + QStringLiteral(": 找不到字段 ") + column);
    if (eof()) throw DbError(name_ + QStringLiteral(": 没有当前记录"));
    return cellValue(visible_[cur_], c);
}

QVariant Dataset::value(int row, int column) {
    // A screenful is read row by row, exactly as far as it is shown (a
    // search scans the table only as far as its shown matches); further on
    // in steps, so a walk over every row does not signal each one.
    while (row >= fetchedCount() && canFetchMore())
        fetchMore(std::max(row + 1 - fetchedCount(), fetchedCount() >= 256 ? 256 : 1));
    if (row < 0 || row >= fetchedCount() || column < 0 || column >= columns_.size()) return {};
    return cellValue(visible_[row], column);
}

// Rows are held as the engine gives them: numbers in place, text as its
// bytes; a value becomes a QVariant only when it is asked for, so a list
// of every member costs little more than the engine's own read.
QVariant Dataset::cellValue(int row, int column) const {
    const Cell& cell = cells_[static_cast<size_t>(row) * columns_.size() + static_cast<size_t>(column)];
    switch (cell.type) {
    case SQLITE_INTEGER: return QVariant(cell.value);
    case SQLITE_FLOAT: {
        double d;
        std::memcpy(&d, &cell.value, sizeof d);
        return QVariant(d);
    }
    case SQLITE_TEXT: return QVariant(QString::fromUtf8(text_.data() + cell.value, cell.size));
    case SQLITE_BLOB: return QVariant(QByteArray(text_.data() + cell.value, cell.size));
    default: return QVariant();
    }
}

// A value written in place, held as the engine would give it back.
void Dataset::setCell(int row, int column, const QVariant& v) {
    Cell& cell = cells_[static_cast<size_t>(row) * columns_.size() + static_cast<size_t>(column)];
    cell = Cell();
    if (v.isNull() || !v.isValid()) return;
    switch (v.typeId()) {
    case QMetaType::Bool:
        cell.type = SQLITE_INTEGER;
        cell.value = v.toBool() ? 1 : 0;
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        cell.type = SQLITE_INTEGER;
        cell.value = v.toLongLong();
        return;
    case QMetaType::Double:
    case QMetaType::Float: {
        cell.type = SQLITE_FLOAT;
        const double d = v.toDouble();
        std::memcpy(&cell.value, &d, sizeof d);
        return;
    }
    default: {
        const bool blob = v.typeId() == QMetaType::QByteArray;
        const QByteArray b = blob ? v.toByteArray() : v.toString().toUtf8();
        cell.type = blob ? SQLITE_BLOB : SQLITE_TEXT;
        cell.value = static_cast<qint64>(text_.size());
        cell.size = static_cast<int>(b.size());
        text_.append(b.constData(), static_cast<size_t>(b.size()));
    }
    }
}

void Dataset::setFilter(const Filter& f) {
    filter_ = f;
    if (open_) open();
}

void Dataset::appendRow(const QVariantList& values) {
    if (baseTable_.isEmpty()) throw DbError(name_ + QStringLiteral(": 数据集不可编辑"));
    QStringList cols;
    QList<bool> keys;
    {
        Dataset info(c_, QStringLiteral("table_info"), QStringLiteral("pragma table_info([") + baseTable_ + "])");
        info.open();
        for (; !info.eof(); info.next()) {
            cols.append(info.field(QStringLiteral("name")).toString());
            keys.append(info.field(QStringLiteral("pk")).toInt() != 0);
        }
    }
    const int n = std::min<int>(values.size(), cols.size());
    QStringList names, marks;
    for (int i = 0; i < n; ++i) {
        // An auto key left out numbers itself (a null in its place does too
        // in the file engine, not on a server).
        if (keys[i] && values[i].isNull()) continue;
        names.append(QLatin1Char('[') + cols[i] + QLatin1Char(']'));
        marks.append(QStringLiteral(":p%1").arg(i));
    }
    Dataset ins(c_, QStringLiteral("append"),
                QStringLiteral("insert into [") + baseTable_ + "] (" + names.join(',') + ") values (" + marks.join(',') + ")");
    for (int i = 0; i < n; ++i) ins.setParam(QStringLiteral("p%1").arg(i), values[i]);
    ins.execSql();
    const qint64 id = c_.lastInsertId();
    open();
    fetchAll();
    for (int i = 0; i < fetchedCount(); ++i)
        if (rowids_[visible_[i]] == id) cur_ = i;
}

void Dataset::setValue(int row, const QString& column, const QVariant& value) {
    if (baseTable_.isEmpty()) throw DbError(name_ + QStringLiteral(": 数据集不可编辑"));
    const int c = columnIndex(column);
    if (c < 0 || row < 0 || row >= fetchedCount()) throw DbError(name_ + QStringLiteral(": 找不到字段 ") + column);
    Dataset upd(c_, QStringLiteral("update"),
                QStringLiteral("update [") + baseTable_ + "] set [" + columns_[c] + "]=:v where rowid=:id");
    upd.setParam(QStringLiteral("v"), value);
    upd.setParam(QStringLiteral("id"), rowids_[visible_[row]]);
    upd.execSql();
    setCell(visible_[row], c, DateText::toStored(value));
    Q_EMIT cellChanged(row, c);
}

void Dataset::deleteRow(int row) {
    if (baseTable_.isEmpty()) throw DbError(name_ + QStringLiteral(": 数据集不可编辑"));
    if (row < 0 || row >= fetchedCount()) return;
    Dataset del(c_, QStringLiteral("delete"), QStringLiteral("delete from [") + baseTable_ + "] where rowid=:id");
    del.setParam(QStringLiteral("id"), rowids_[visible_[row]]);
    del.execSql();
    visible_.erase(visible_.begin() + row);
    if (cur_ >= fetchedCount() && cur_ > 0) --cur_;
    Q_EMIT reset();
}

}  // namespace data
