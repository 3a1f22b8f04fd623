/*
 * Checks and changes operator passwords against the database and builds the login hint and the
 * window texts. Login and password change both read through storedPassword and write through
 * storePassword, which hashes, so callers pass it plain text.
 */
#include "shell/Operators.h"

#include <optional>

#include "data/GlossdeskDM.h"
#include "data/PasswordHash.h"
#include "data/Shop.h"
#include "data/Sql.h"
#include "common/Session.h"

namespace shell {

namespace {

// The stored password of the operator; nullopt when there is no row.
std::optional<QString> storedPassword(const QString& name) {
    const auto row = data::sql::row(dm().ADOQ_findsamery.sql(), {{QStringLiteral("czry"), name}});
    if (!row) return std::nullopt;
    return row->value(QStringLiteral("操作密码")).toString();
}

void storePassword(const QString& name, const QString& password) {
    data::sql::execute(QStringLiteral("update [操作人员] set [操作密码]=:czmm where [操作人员]=:czry"),
                       {{QStringLiteral("czmm"), data::PasswordHash::hash(password)}, {QStringLiteral("czry"), name}});
}

}  // namespace

PasswordCheck checkOperatorPassword(const QString& name, const QString& typed) {
    const std::optional<QString> stored = storedPassword(name);
    if (!stored) return PasswordCheck::UnknownOperator;
    if (!data::PasswordHash::verify(typed, *stored)) return PasswordCheck::WrongPassword;
    // This must follow the successful check: only then is the typed text known to be the password,
    // so hashing it leaves the password unchanged.
    if (data::PasswordHash::needsRehash(*stored)) storePassword(name, typed);
    return PasswordCheck::Passed;
}

PasswordChange changeOperatorPassword(const QString& name, const QString& oldTyped, const QString& newTyped,
                                      const QString& confirmTyped) {
    const std::optional<QString> stored = storedPassword(name);
    // An unknown operator gets the same answer as a wrong old password.
    if (!stored || !data::PasswordHash::verify(oldTyped, *stored)) return PasswordChange::WrongOldPassword;
    // The trimmed text is what gets stored, while login compares exactly what is typed: after
    // choosing " 12 " the operator must log in with "12".
    const QString fresh = newTyped.trimmed();
    if (fresh.isEmpty()) return PasswordChange::EmptyNewPassword;
    if (fresh != confirmTyped.trimmed()) return PasswordChange::Mismatch;
    storePassword(name, fresh);
    return PasswordChange::Changed;
}

namespace {
// Takes the stored value as an argument and does no database access itself, so it can run on a
// worker thread.
QString hintFor(const QString& initialPassword, const std::optional<QString>& stored) {
    if (!stored || !data::PasswordHash::verify(initialPassword, *stored)) return {};
    return QStringLiteral("系统超级用户初始密码为\"") + initialPassword + QStringLiteral("\"，请更改此密码。");
}
}  // namespace

QString superUserHint(const QString& initialPassword) { return hintFor(initialPassword, storedPassword(common::kSuperUser)); }

std::future<QString> superUserHintLater(const QString& initialPassword) {
    // The arguments are evaluated on the calling thread, so the query has finished before the
    // worker starts. The returned future must be kept: destroying it blocks until the hash check
    // is done.
    return std::async(std::launch::async, hintFor, initialPassword, storedPassword(common::kSuperUser));
}

QString shopName() { return data::shopRow().value(QStringLiteral("用户名称")).toString(); }

QString mainCaption(const QString& shop) { return QStringLiteral("禾朗美容院管理系统6.2版     用户名称：") + shop; }
QString operatorPanelText(const QString& name) { return QStringLiteral(" 操作人员：") + name; }
QString shopPanelText(const QString& shop) { return QStringLiteral(" 本软件使用单位：") + shop; }

}  // namespace shell
