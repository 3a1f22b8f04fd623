/*
 * Carries out the card operations on stored members: loss report checks, change of card number and
 * transfer of balance. The MayStart checks judge a card already read, while validateChange and
 * validateTransfer read the rows afresh and call those checks again. change and transfer open a
 * transaction, validate inside it, write and commit, so a refusal returns before anything is
 * written. Money is compared and added in whole cents.
 */
#include "members/CardOperations.h"

#include "data/Connection.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "data/Sql.h"
#include "members/MemberRow.h"
#include "members/MemberEditor.h"
#include "members/MemberPassword.h"

namespace members {

using common::MsgIcon;
using common::refuse;
using data::Money::fromCents;
using data::Money::toCents;

CardRow CardRow::read(const QString& card) {
    const MemberRow m = MemberRow::read(card);
    CardRow r;
    // An unknown card gives a default row: found is false, and the empty state makes usable()
    // false too.
    if (!m.found) return r;
    r.found = true;
    r.card = m.card;
    r.name = m.name;
    r.discountMethod = m.discountMethod;
    r.level = m.level;
    r.state = m.state;
    r.otherInfo = m.otherInfo;
    r.balance = m.balance;
    r.spending = m.spending;
    return r;
}

Check CardOperations::lossMayStart(const CardRow& c, bool report) {
    // Any state other than "可用" counts as reported lost, so a report needs a usable card and a
    // cancellation one that is not.
    if (report && !c.usable()) return refuse(QStringLiteral("该会员卡已挂失！"), -1, MsgIcon::Warning);
    if (!report && c.usable()) return refuse(QStringLiteral("该会员卡未被挂失！"), -1, MsgIcon::Warning);
    return std::nullopt;
}

Check CardOperations::changeMayStart(const CardRow& c) {
    if (c.card == kWalkInCard) return refuse(QStringLiteral("卡号：0000是默认为会员，不能更换卡号！"), -1, MsgIcon::Warning);
    if (!c.usable()) return refuse(QStringLiteral("该会员卡状态为不可用，不能换卡！"), -1, MsgIcon::Warning);
    return std::nullopt;
}

Check CardOperations::validateChange(const CardChange& ch) {
    const CardRow old = CardRow::read(ch.oldCard);
    if (!old.found) return refuse(QStringLiteral("会员卡号不存在！"), NewCard);
    if (const Check c = changeMayStart(old)) return c;
    const QString newCard = ch.newCard.trimmed();
    if (newCard.isEmpty()) return refuse(QStringLiteral("会员卡号不能为空！"), NewCard);
    if (CardRow::read(newCard).found) return refuse(QStringLiteral("会员卡号已存在！"), NewCard);
    // CardRow does not carry the password, so the member row is read for it.
    const QString stored = MemberRow::read(ch.oldCard).password;
    if (!MemberPassword::matches(ch.oldPassword, stored))
        return refuse(QStringLiteral("输入的旧密码不正确，请重新输入！"), OldPassword, MsgIcon::Warning);
    if (ch.newPassword.trimmed() != ch.confirmation.trimmed())
        return refuse(QStringLiteral("两次输入的会员密码不同，请重新输入！"), NewPassword, MsgIcon::Warning);
    return std::nullopt;
}

Check CardOperations::change(const CardChange& ch) {
    data::Transaction tx(dm().mainADOC);
    if (const Check refused = validateChange(ch)) return refused;
    const QVariantMap p{{QStringLiteral("xkh"), ch.newCard.trimmed()}, {QStringLiteral("hykh"), ch.oldCard}};
    // This runs while the member row still has the old number; after the renumbering below, the
    // old number would no longer find it.
    MemberRow::setPassword(ch.oldCard, MemberPassword::stored(ch.newPassword));
    // MemberEditor::remove walks the same list, so a table added to it must have a [会员卡号] column.
    // Table names cannot be bound as parameters and are joined into the text.
    for (const char* table : kCardTables)
        data::sql::execute(QStringLiteral("update [") + QString::fromUtf8(table) +
                               QStringLiteral("] set [会员卡号]=:xkh where [会员卡号]=:hykh"),
                           p);
    // The held-bill list is read by card number: a bill left under the old
    // number could never be settled or deleted again.
    data::sql::execute(QStringLiteral("update [挂帐单] set [会员卡号]=:xkh where [会员卡号]=:hykh"), p);
    data::sql::execute(QStringLiteral("update [会员信息] set [会员卡号]=:xkh where [会员卡号]=:hykh"), p);
    tx.commit();
    return std::nullopt;
}

Check CardOperations::transferMayStart(const CardRow& source) {
    if (!source.usable()) return refuse(QStringLiteral("该会员卡状态为不可用，不能转帐！"), -1, MsgIcon::Warning);
    return std::nullopt;
}

Check CardOperations::validateTransfer(const Transfer& t) {
    const CardRow source = CardRow::read(t.source);
    if (!source.found) return refuse(QStringLiteral("会员卡号不存在！"), None);
    if (const Check c = transferMayStart(source)) return c;
    if (toCents(source.balance) <= 0) return refuse(QStringLiteral("没有多余的金额可以转帐！"), None, MsgIcon::Warning);
    if (!t.wholeBalance && toCents(t.amount) <= 0) return refuse(QStringLiteral("转帐金额不能是零！"), Amount);
    // Moving exactly the balance is allowed: with 100.00 on the card, 100.00 passes as 10000
    // against 10000, and 100.01 is refused.
    if (!t.wholeBalance && toCents(t.amount) > toCents(source.balance))
        return refuse(QStringLiteral("指定转入的金额超出卡内余额，不能转帐！"), Amount, MsgIcon::Warning);
    if (t.destination.isEmpty() || !CardRow::read(t.destination).found)
        return refuse(QStringLiteral("请选择转入的会员卡号！"), Destination, MsgIcon::Warning);
    // Both balances are written from figures read beforehand. On a single card holding 50, moving
    // 20 would write 70 and then 30, losing 20.
    if (t.destination.compare(t.source, Qt::CaseInsensitive) == 0)
        return refuse(QStringLiteral("同一卡号不能相互转帐！"), None, MsgIcon::Warning);
    return std::nullopt;
}

Check CardOperations::transfer(const Transfer& t) {
    data::Transaction tx(dm().mainADOC);
    if (const Check refused = validateTransfer(t)) return refused;
    const CardRow source = CardRow::read(t.source);
    const CardRow destination = CardRow::read(t.destination);
    // The whole balance is the one read inside this transaction, not the figure the dialog showed.
    const qint64 moved = t.wholeBalance ? toCents(source.balance) : toCents(t.amount);
    // With 80.00 on the source, 5.50 on the destination and 30 to move, the destination gets 550 +
    // 3000 = 3550 cents, or 35.50, and the source keeps 50.00.
    MemberRow::setBalance(destination.card, fromCents(toCents(destination.balance) + moved));
    MemberRow::setBalance(source.card, fromCents(toCents(source.balance) - moved));
    tx.commit();
    return std::nullopt;
}

}  // namespace members
