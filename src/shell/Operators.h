// Shell rules: the operators, login and password change.
#pragma once
#include <QString>
#include <QStringList>
#include <future>

namespace shell {

enum class PasswordCheck { UnknownOperator, WrongPassword, Passed };

// Looks the operator up and compares the typed password, exactly as typed,
// with the stored one. A stored value from an older database that is not yet
// a hash passes by plain comparison once and is replaced by its hash.
PasswordCheck checkOperatorPassword(const QString& name, const QString& typed);

enum class PasswordChange { WrongOldPassword, EmptyNewPassword, Mismatch, Changed };

// Changes the operator's password: the old one must match as typed; the new
// one and its confirmation are trimmed, must not be empty and must agree.
// Only the hash of the trimmed new password is stored.
PasswordChange changeOperatorPassword(const QString& name, const QString& oldTyped, const QString& newTyped,
                                      const QString& confirmTyped);

// The login window's hint: names the initial password of "超级用户" only
// while the stored password still is that initial value; empty afterwards,
// so that the window never tells anyone a password in use.
QString superUserHint(const QString& initialPassword);
// The same hint worked out beside the start-up: the stored value is read
// now, the costly hash check runs on a worker thread.
std::future<QString> superUserHintLater(const QString& initialPassword);

// [用户信息].[用户名称] of the single settings row.
QString shopName();

// Caption of the main window after login and the texts of status panels 1 and 2.
QString mainCaption(const QString& shop);
QString operatorPanelText(const QString& name);
QString shopPanelText(const QString& shop);

}  // namespace shell
