/*
 * Turns an engine result code into a kind that callers can branch on and a Chinese sentence for
 * the operator, falling back on the error's own text when the code is 0 or a trigger refused.
 */
#include "data/DbError.h"

#include "data/Sqlite.h"

namespace data {

DbError::Kind DbError::kind() const {
    // The low byte of an extended code is its primary code: 1032 (0x408) & 0xff gives 8,
    // SQLITE_READONLY.
    switch (code_ & 0xff) {
    case SQLITE_FULL: return Kind::DiskFull;
    case SQLITE_READONLY: return Kind::ReadOnly;
    case SQLITE_NOTADB: return Kind::NotADatabase;
    case SQLITE_CORRUPT: return Kind::Damaged;
    case SQLITE_CANTOPEN: return Kind::CannotOpen;
    default: return Kind::Other;
    }
}

QString DbError::cause() const {
    // A trigger's refusal speaks for itself.
    if (code_ == SQLITE_CONSTRAINT_TRIGGER) return text_;
    // The trigger test above must come first: 1811 & 0xff is 19, which would give only the general
    // constraint sentence.
    switch (code_ & 0xff) {
    case SQLITE_FULL: return QStringLiteral("磁盘空间已满");
    case SQLITE_READONLY: return QStringLiteral("数据库文件是只读的，不能写入");
    case SQLITE_NOTADB: return QStringLiteral("数据库文件不是本系统的数据库，或者数据库密码不对");
    case SQLITE_CORRUPT: return QStringLiteral("数据库文件已损坏");
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return QStringLiteral("数据库正被其他程序使用");
    case SQLITE_IOERR: return QStringLiteral("读写数据库文件时出错");
    case SQLITE_CANTOPEN: return QStringLiteral("无法打开数据库文件");
    case SQLITE_PERM:
    case SQLITE_AUTH: return QStringLiteral("没有访问数据库文件的权限");
    case SQLITE_CONSTRAINT: return QStringLiteral("数据不符合数据库的约束");
    default: return code_ == 0 ? text_ : QStringLiteral("数据库出错");
    }
}

}  // namespace data
