/*
 * Checks a member's password and, once it matches, carries out what the dialog's mode asks for.
 * confirm reads the row, compares through matches, then writes a renewed hash and the card state
 * together. stored produces the text that matches later accepts, and both trim, so spaces around a
 * password don't count.
 */
#include "members/MemberPassword.h"

#include "data/GlossdeskDM.h"
#include "data/PasswordHash.h"
#include "data/Sql.h"
#include "members/MemberRow.h"

namespace members {

bool MemberPassword::matches(const QString& typed, const QString& stored) {
    const QString t = typed.trimmed();
    // A member without a password is opened by empty or blank input only; such text never reaches
    // verify.
    if (stored.isEmpty()) return t.isEmpty();
    return data::PasswordHash::verify(t, stored);
}

MemberPassword::Result MemberPassword::confirm(const QString& card, const QString& typed, int mode) {
    const MemberRow m = MemberRow::read(card.trimmed());
    if (!m.found) return Result::NoMember;
    const QString stored = m.password;
    const QString key = m.card;
    if (!matches(typed, stored)) return Result::Wrong;

    data::Transaction t(dm().mainADOC);
    // Empty text is left alone: hashing it would turn "no password" into a password.
    if (!stored.isEmpty() && data::PasswordHash::needsRehash(stored))
        MemberRow::setPassword(key, data::PasswordHash::hash(typed.trimmed()));
    // Verify leaves the card state untouched.
    if (mode == ReportLoss || mode == CancelLoss)
        data::sql::execute(QStringLiteral("update [会员信息] set [当前状态]=:dqzt where [会员卡号]=:hykh"),
                           {{QStringLiteral("dqzt"), mode == ReportLoss ? QStringLiteral("不可用") : QStringLiteral("可用")},
                            {QStringLiteral("hykh"), key}});
    t.commit();
    return Result::Confirmed;
}

QString MemberPassword::stored(const QString& typed) {
    const QString t = typed.trimmed();
    return t.isEmpty() ? QStringLiteral("") : data::PasswordHash::hash(t);
}

QString MemberPassword::successText(int mode) {
    if (mode == ReportLoss) return QStringLiteral("会员卡挂失成功！");
    if (mode == CancelLoss) return QStringLiteral("会员卡取消挂失成功！");
    return {};
}

}  // namespace members
