// Whole-file operations on the encrypted database: checking a file, the
// online backup, compaction. Each uses connections of its own.
#pragma once
#include <QString>
#include <functional>

#include "data/DbError.h"

namespace data {

class Connection;

// Another connection holds the database, so it cannot be locked.
class DbBusy : public DbError {
public:
    using DbError::DbError;
};

// A desk on a database server has no file to copy: the server's
// administrator backs it up (pg_dump) and compacts it (VACUUM).
inline const QString kServerKeepsItsOwnCopies = QStringLiteral(
    "本机连接的是数据库服务器，没有数据库文件可以复制：备份、恢复和压缩由服务器的管理员"
    "用 pg_dump、pg_restore 和 VACUUM 完成。");

// Empty when the file opens with the key, passes the engine's integrity
// check (the single row "ok") and holds every table of the program;
// otherwise the reason, for the operator.
QString checkDatabaseFile(const QString& path, const QString& key);

// Writes a consistent copy of the open database to `target` with the same
// key: the engine's online backup into a keyed temporary file beside the
// target, checked, then renamed over it. Raises DbError; a failure leaves
// no temporary file and an older target untouched.
void backupDatabase(Connection& live, const QString& target, const QString& key);

// Puts the file `source` in place of the closed database `live` after
// checking it; the replaced file is kept as `live` + ".old" until `reopen`
// succeeds and put back when it raises. Raises DbError; a refused source
// leaves the live file untouched.
void restoreDatabase(const QString& source, const QString& live, const QString& key, const std::function<void()>& reopen);

// Rewrites the closed database `live` without the space of deleted rows:
// exported into `compacted` (replaced when stale) while an exclusive lock
// keeps every other writer out, checked, then renamed over `live`. Raises
// DbBusy when another connection holds the file, DbError otherwise.
void compactDatabase(const QString& live, const QString& compacted, const QString& key);

}  // namespace data
