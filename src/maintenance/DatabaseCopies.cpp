/*
 * Backs up, restores and compacts the database file, turning a data::DbError from the file work
 * into a refusal the dialogs can show. The backup runs on the open connection, while restoring and
 * compacting close it first and reopen it with the same path and key. checkRestore takes no
 * connection, so the restore dialog can call it before restoreFrom closes anything.
 */
#include "maintenance/DatabaseCopies.h"

#include <QDir>
#include <QFileInfo>

#include "data/Connection.h"
#include "data/DatabaseFile.h"

namespace maintenance {

common::Check backUp(data::Connection& live, const QString& folder, const QString& key) {
    // The empty text is tested by itself because QDir takes an empty path as the current
    // directory, which exists and would pass.
    if (folder.isEmpty() || !QDir(folder).exists())
        return common::refuse(QStringLiteral("备份失败：备份路径不存在！"), CopyField::Path);
    try {
        data::backupDatabase(live, QDir(folder).filePath(QStringLiteral("mry.clb")), key);
    } catch (const data::DbError& e) {
        return common::refuse(QStringLiteral("备份失败：") + e.text());
    }
    return {};
}

namespace {
const QString kNotRestored = QStringLiteral("恢复失败，数据库未改变：");
}

common::Check checkRestore(const QString& file, const QString& key) {
    if (file.isEmpty()) return common::refuse(QStringLiteral("恢复文件名称不能为空！"), CopyField::Path);
    const QString problem = data::checkDatabaseFile(file, key);
    if (!problem.isEmpty()) return common::refuse(kNotRestored + problem);
    return {};
}

common::Check restoreFrom(data::Connection& live, const QString& file, const QString& livePath, const QString& key) {
    live.close();
    QString failure;
    try {
        data::restoreDatabase(file, livePath, key, [&] { live.open(livePath, key); });
    } catch (const data::DbError& e) {
        failure = e.text();
    }
    // Opens the database here if the callback did not leave it open. A second error goes on a new
    // line after the first, so the user sees both reasons.
    if (!live.isOpen()) {
        try {
            live.open(livePath, key);
        } catch (const data::DbError& e) {
            failure += QLatin1Char('\n') + e.text();
        }
    }
    if (!failure.isEmpty()) return common::refuse(kNotRestored + failure);
    return {};
}

common::Check compact(data::Connection& live, const QString& livePath, const QString& key) {
    live.close();
    common::Check answer;
    try {
        data::compactDatabase(livePath, QFileInfo(livePath).dir().filePath(QStringLiteral("mry1.cld")), key);
    } catch (const data::DbBusy&) {
        answer = common::refuse(QStringLiteral("压缩失败,可能是其它程序也打开了此数据库，请退出其它程序后再试。"), -1,
                                common::MsgIcon::Warning);
    } catch (const data::DbError& e) {
        answer = common::refuse(QStringLiteral("压缩失败：") + e.text(), -1, common::MsgIcon::Warning);
    }
    // Reached after success and after either refusal, because the handlers fill `answer` instead
    // of returning.
    live.open(livePath, key);
    return answer;
}

}  // namespace maintenance
