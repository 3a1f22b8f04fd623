#include "data/Dataset.h"

#include <QRegularExpression>

#include "data/Connection.h"
#include "data/DateText.h"
#include "data/DbError.h"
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

static QString paramKey(const QString& name) {
    return name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
}

void Dataset::setParam(const QString& name, const QVariant& value) { params_[paramKey(name)] = value; }
QVariant Dataset::param(const QString& name) const { return params_.value(paramKey(name)); }

void Dataset::finalize() {
    if (stmt_) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

void Dataset::detectBaseTable() {
    // Only a plain select over one table can be edited in place; the row id
    // is read alongside so edits find their row.
    static const QRegularExpression re(
        QStringLiteral("^\\s*select\\s+(.+?)\\s+from\\s+\\[([^\\]]+)\\]\\s*((?:where|order)\\b.*)?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    baseTable_.clear();
    execSql_ = sql_;
    const auto m = re.match(sql_);
    if (!m.hasMatch()) return;
    const QString list = m.captured(1);
    if (list.startsWith(QStringLiteral("distinct"), Qt::CaseInsensitive) || list.contains(QLatin1Char('(')))
        return;
    if (m.captured(3).contains(QStringLiteral("group by"), Qt::CaseInsensitive)) return;
    baseTable_ = m.captured(2);
    execSql_ = QStringLiteral("select rowid as [__rowid__], ") + sql_.mid(m.capturedStart(1));
}

void Dataset::prepareAndBind() {
    finalize();
    if (!c_.isOpen()) c_.raise();
    const QByteArray s = execSql_.toUtf8();
    if (sqlite3_prepare_v2(c_.handle(), s.constData(), static_cast<int>(s.size()), &stmt_, nullptr) != SQLITE_OK) {
        stmt_ = nullptr;
        c_.raise();
    }
    const int n = sqlite3_bind_parameter_count(stmt_);
    for (int i = 1; i <= n; ++i) {
        const char* pname = sqlite3_bind_parameter_name(stmt_, i);
        const QString key = pname ? paramKey(QString::fromUtf8(pname)) : QString();
        sqlite::bind(stmt_, i, params_.value(key));
    }
}

void Dataset::open() {
    close();
    detectBaseTable();
    prepareAndBind();
    columns_.clear();
    const int n = sqlite3_column_count(stmt_);
    const int first = baseTable_.isEmpty() ? 0 : 1;
    for (int i = first; i < n; ++i) columns_.append(QString::fromUtf8(sqlite3_column_name(stmt_, i)));
    open_ = true;
    atEnd_ = false;
    cur_ = 0;
    // The first row tells at once whether the statement runs at all.
    fetchMore(1);
    Q_EMIT reset();
}

void Dataset::execSql() {
    close();
    execSql_ = sql_;
    baseTable_.clear();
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

void Dataset::close() {
    const bool was = open_;
    finalize();
    open_ = false;
    atEnd_ = true;
    raw_.clear();
    rowids_.clear();
    visible_.clear();
    cur_ = 0;
    if (was) Q_EMIT reset();
}

void Dataset::reopen() { open(); }

bool Dataset::stepOne() {
    if (!open_ || atEnd_) return false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) {
            const int n = sqlite3_column_count(stmt_);
            const int first = baseTable_.isEmpty() ? 0 : 1;
            std::vector<QVariant> row;
            row.reserve(n - first);
            for (int i = first; i < n; ++i) row.push_back(sqlite::column(stmt_, i));
            rowids_.push_back(first ? sqlite3_column_int64(stmt_, 0) : 0);
            raw_.push_back(std::move(row));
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
            for (size_t i = 0; i < raw_.size(); ++i)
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
        const int idx = static_cast<int>(raw_.size()) - 1;
        const auto& row = raw_.back();
        if (filter_.matches([&](const QString& col) {
                const int c = columnIndex(col);
                return c >= 0 ? row[c] : QVariant();
            })) {
            visible_.push_back(idx);
            ++added;
        }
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
    return raw_[visible_[cur_]][c];
}

QVariant Dataset::value(int row, int column) {
    while (row >= fetchedCount() && canFetchMore()) fetchMore(256);
    if (row < 0 || row >= fetchedCount() || column < 0 || column >= columns_.size()) return {};
    return raw_[visible_[row]][column];
}

void Dataset::refilter() {
    visible_.clear();
    for (int i = 0; i < static_cast<int>(raw_.size()); ++i) {
        const auto& row = raw_[i];
        if (filter_.matches([&](const QString& col) {
                const int c = columnIndex(col);
                return c >= 0 ? row[c] : QVariant();
            }))
            visible_.push_back(i);
    }
    cur_ = 0;
}

void Dataset::setFilter(const Filter& f) {
    filter_ = f;
    if (!open_) return;
    refilter();
    if (fetchedCount() == 0 && canFetchMore()) fetchMore(1);
    Q_EMIT reset();
}

void Dataset::appendRow(const QVariantList& values) {
    if (baseTable_.isEmpty()) throw DbError(name_ + QStringLiteral(": 数据集不可编辑"));
    QStringList cols;
    {
        Dataset info(c_, QStringLiteral("table_info"), QStringLiteral("pragma table_info([") + baseTable_ + "])");
        info.open();
        for (; !info.eof(); info.next()) cols.append(info.field(QStringLiteral("name")).toString());
    }
    const int n = std::min<int>(values.size(), cols.size());
    QStringList names, marks;
    for (int i = 0; i < n; ++i) {
        names.append(QLatin1Char('[') + cols[i] + QLatin1Char(']'));
        marks.append(QStringLiteral(":p%1").arg(i));
    }
    Dataset ins(c_, QStringLiteral("append"),
                QStringLiteral("insert into [") + baseTable_ + "] (" + names.join(',') + ") values (" +
                    marks.join(',') + ")");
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
    raw_[visible_[row]][c] = DateText::toStored(value);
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
