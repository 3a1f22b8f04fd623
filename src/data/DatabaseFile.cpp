/*
 * Checks, backs up, restores and compacts an encrypted SQLite database as a whole file. Backup,
 * restore and compaction follow one pattern: the new contents are built under a side name, limited
 * to the owner, then moved into place by renameFile. checkDatabaseFile runs before that rename, on
 * the source for a restore and on the finished copy for the other two. It returns its finding as
 * text, which the callers turn into a DbError. Connections sit in a Handle, so leaving a scope or
 * throwing closes them.
 */
#include "data/DatabaseFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <filesystem>
#include <memory>

#include "data/Connection.h"
#include "data/OwnerOnly.h"
#include "data/Schema.h"
#include "data/Sqlite.h"

namespace data {

namespace {

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Handle = std::unique_ptr<sqlite3, Closer>;

std::filesystem::path fsPath(const QString& p) { return std::filesystem::path(QFile::encodeName(p).toStdString()); }

QString lastError(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

// Opens and keys a file; `create` allows a new file.
Handle openKeyed(const QString& path, const QString& key, bool create) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    // Owned before rc is looked at: SQLite usually hands back a handle even when the open fails,
    // and that one must be closed too.
    Handle h(db);
    if (rc != SQLITE_OK) throw DbError(db ? lastError(db) : QString::fromUtf8(sqlite3_errstr(rc)));
    const QByteArray k = key.toUtf8();
    // The key has to be set before the first read or write. Setting it does not test it: a wrong
    // key shows only when a later statement reads the file.
    sqlite3_key(db, k.constData(), int(k.size()));
    return h;
}

// Takes the names from the program's own create statements, once: "create table [abc] (...)" gives
// abc. Statements that do not begin this way, such as one creating an index, are passed over.
QStringList programTables() {
    static const QStringList names = [] {
        QStringList n;
        static const QRegularExpression re(QStringLiteral("^create table \\[([^\\]]+)\\]"));
        for (const QString& s : Schema::tableStatements()) {
            const auto m = re.match(s);
            if (m.hasMatch()) n.append(m.captured(1));
        }
        return n;
    }();
    return names;
}

// Errors are dropped on purpose: the file is often not there, and a throw from within a catch
// block would hide the failure being reported.
void removeFile(const QString& path) {
    std::error_code ec;
    std::filesystem::remove(fsPath(path), ec);
}

void renameFile(const QString& from, const QString& to) {
    std::error_code ec;
    // Replaces the target in one step: there is never a moment without it.
    std::filesystem::rename(fsPath(from), fsPath(to), ec);
    if (ec) throw DbError(QStringLiteral("无法替换文件 %1：%2").arg(to, QString::fromLocal8Bit(ec.message().c_str())));
}

}  // namespace

QString checkDatabaseFile(const QString& path, const QString& key) {
    if (!QFileInfo(path).isFile()) return QStringLiteral("文件不存在：") + path;
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const QString text = raw ? lastError(raw) : QStringLiteral("无法打开文件");
        sqlite3_close_v2(raw);
        return text;
    }
    Handle db(raw);
    const QByteArray k = key.toUtf8();
    sqlite3_key(raw, k.constData(), int(k.size()));
    QStringList result;
    QStringList tables;
    {
        sqlite3_stmt* st = nullptr;
        // A wrong key comes to light here or in the first step, as an engine error rather than as
        // damage.
        if (sqlite3_prepare_v2(raw, "pragma integrity_check", -1, &st, nullptr) != SQLITE_OK) return lastError(raw);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            result.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
        sqlite3_finalize(st);
        // The loop also ends on an error, so rows read before it must not be taken for a complete
        // result.
        if (rc != SQLITE_DONE) return lastError(raw);
    }
    if (result != QStringList{QStringLiteral("ok")})
        return QStringLiteral("数据库文件已损坏：") + result.join(QLatin1Char('\n'));
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(raw, "select name from sqlite_master where type='table'", -1, &st, nullptr) != SQLITE_OK)
            return lastError(raw);
        while (sqlite3_step(st) == SQLITE_ROW)
            tables.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
        sqlite3_finalize(st);
    }
    // The first missing table is named and the search stops there; extra tables do no harm.
    for (const QString& t : programTables())
        if (!tables.contains(t, Qt::CaseInsensitive)) return QStringLiteral("不是本系统的数据库文件（缺少表%1）").arg(t);
    return {};
}

void backupDatabase(Connection& live, const QString& target, const QString& key) {
    if (!live.isOpen()) live.raise();
    if (live.isServer()) throw DbError(kServerKeepsItsOwnCopies);
    const QString partial = target + QStringLiteral(".part");
    // A partial file left by an earlier run would otherwise be opened as an existing database,
    // perhaps under another key.
    removeFile(partial);
    try {
        {
            // Keyed before anything is written, or the copy would be plain.
            Handle dest = openKeyed(partial, key, true);
            // Created empty before a byte is written: the copy is the owner's only.
            if (sqlite3_exec(dest.get(), "pragma user_version", nullptr, nullptr, nullptr) == SQLITE_OK) ownerOnly(partial);
            sqlite3_backup* b = sqlite3_backup_init(dest.get(), "main", live.handle(), "main");
            if (!b) throw DbError(lastError(dest.get()));
            // -1 copies all pages in one call, so success is SQLITE_DONE and not SQLITE_OK.
            const int rc = sqlite3_backup_step(b, -1);
            sqlite3_backup_finish(b);
            if (rc != SQLITE_DONE) throw DbError(QString::fromUtf8(sqlite3_errstr(rc)));
        }
        // dest is closed by now, so the check reads the finished file through a connection of its
        // own.
        const QString problem = checkDatabaseFile(partial, key);
        if (!problem.isEmpty()) throw DbError(problem);
        renameFile(partial, target);
    } catch (...) {
        removeFile(partial);
        throw;
    }
}

void restoreDatabase(const QString& source, const QString& live, const QString& key, const std::function<void()>& reopen) {
    const QString problem = checkDatabaseFile(source, key);
    if (!problem.isEmpty()) throw DbError(problem);
    // The copy lands beside the live file first: a rename does not cross
    // file systems, and a half-written copy never takes its place.
    const QString incoming = live + QStringLiteral(".new");
    const QString old = live + QStringLiteral(".old");
    removeFile(incoming);
    removeFile(old);
    if (!QFile::copy(source, incoming)) {
        removeFile(incoming);
        throw DbError(QStringLiteral("无法复制文件：") + source);
    }
    ownerOnly(incoming);
    std::error_code ec;
    // The link gives the old contents a second name without copying them, and the rename below
    // then changes only what the live name points to. Where links are not possible, a full copy is
    // made instead.
    std::filesystem::create_hard_link(fsPath(live), fsPath(old), ec);
    if (ec && !(QFile::copy(live, old) && ownerOnly(old))) {
        removeFile(incoming);
        throw DbError(QStringLiteral("无法保留原数据库文件：") + live);
    }
    try {
        renameFile(incoming, live);
    } catch (...) {
        removeFile(incoming);
        removeFile(old);
        throw;
    }
    try {
        reopen();
    } catch (...) {
        // The old file goes back before the second reopen, so that call finds the former database;
        // reopen must therefore bear being called twice. The caller gets the first exception,
        // unless putting the file back or reopening it raises one itself.
        renameFile(old, live);
        reopen();
        throw;
    }
    removeFile(old);
}

void compactDatabase(const QString& live, const QString& compacted, const QString& key) {
    removeFile(compacted);
    // Needed because the open below may create files: a missing live file would become a new,
    // empty database.
    if (!QFileInfo(live).isFile()) throw DbError(QStringLiteral("文件不存在：") + live);
    // An attached file takes the open flags of the main one: the copy
    // must be creatable.
    Handle db = openKeyed(live, key, true);
    sqlite3* h = db.get();
    // Returns an empty string on success, otherwise the error text, copied before the engine's
    // buffer is freed.
    const auto exec = [&](const char* sql) {
        char* err = nullptr;
        const int rc = sqlite3_exec(h, sql, nullptr, nullptr, &err);
        const QString text = QString::fromUtf8(err ? err : sqlite3_errstr(rc));
        sqlite3_free(err);
        return rc == SQLITE_OK ? QString() : text;
    };
    {
        sqlite3_stmt* st = nullptr;
        // Path and key are bound as parameters, so quotes in either need no escaping.
        if (sqlite3_prepare_v2(h, "attach database ?1 as compacted key ?2", -1, &st, nullptr) != SQLITE_OK)
            throw DbError(lastError(h));
        const QByteArray p = compacted.toUtf8();
        const QByteArray k = key.toUtf8();
        sqlite3_bind_text(st, 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, k.constData(), int(k.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) throw DbError(lastError(h));
    }
    ownerOnly(compacted);
    // Always throws. The rollback comes first because a database cannot be detached inside a
    // transaction; with none open it fails harmlessly. The connection is closed before its file is
    // removed.
    const auto fail = [&](const QString& text, bool busy) {
        exec("rollback");
        exec("detach database compacted");
        db.reset();
        removeFile(compacted);
        if (busy) throw DbBusy(text);
        throw DbError(text);
    };
    // The live file keeps its lock past the commit of the export, so that no
    // other program can commit between the export and the rename.
    if (QString e = exec("pragma main.locking_mode=exclusive"); !e.isEmpty()) fail(e, false);
    // Taking the lock is the one step whose failure is raised as DbBusy.
    if (QString e = exec("begin exclusive"); !e.isEmpty()) fail(e, true);
    if (QString e = exec("select sqlcipher_export('compacted')"); !e.isEmpty()) fail(e, false);
    if (QString e = exec("commit"); !e.isEmpty()) fail(e, false);
    if (QString e = exec("detach database compacted"); !e.isEmpty()) fail(e, false);
    const QString problem = checkDatabaseFile(compacted, key);
    if (!problem.isEmpty()) fail(problem, false);
    // SQLite finds a rollback journal by the database's name, so one left here would be applied to
    // the new file after the rename.
    if (QFileInfo::exists(live + QStringLiteral("-journal"))) fail(QStringLiteral("数据库日志文件未清除"), false);
    try {
        // db is still open and holds its lock during the rename; it closes when the function
        // returns.
        renameFile(compacted, live);
    } catch (...) {
        db.reset();
        removeFile(compacted);
        throw;
    }
}

}  // namespace data
