/*
 * Keeps a member's prepaid use counts by reading the stored figure, computing the new one and
 * writing it back. Item counts and the member total are separate figures: changing one here does
 * not touch the other, so a caller that books uses must move both. Reads and writes are separate
 * statements, which is why changes belong inside the caller's transaction.
 */
#include "prepaid/CountCardAccount.h"

#include "data/Connection.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "data/Sql.h"

namespace prepaid {

namespace {
// The two bindings that identify an item row, shared by the queries so their placeholder names
// stay aligned.
QVariantMap key(const QString& card, const QString& item) {
    return {{QStringLiteral("hykh"), card}, {QStringLiteral("fwbh"), item}};
}
}  // namespace

namespace {

// Writes an absolute count. When no row matches, the update changes nothing and creates nothing.
void setUsesLeft(const QString& card, const QString& item, qint64 uses) {
    QVariantMap p = key(card, item);
    p.insert(QStringLiteral("kycs"), uses);
    data::sql::execute(
        QStringLiteral("update [会员计次充值] set [可用次数]=:kycs where [会员卡号]=:hykh and [服务编号]=:fwbh"), p);
}

}  // namespace

qint64 CountCardAccount::usesLeft(const QString& card, const QString& item) {
    return data::sql::scalar(
               QStringLiteral("select [可用次数] from [会员计次充值] where [会员卡号]=:hykh and [服务编号]=:fwbh"),
               key(card, item))
        .toLongLong();
}

void CountCardAccount::addUses(const QString& card, const QString& item, const QString& name, qint64 uses, double paid,
                               const QVariant& time) {
    // Counting rows separates an item held with 0 uses from one not held, which usesLeft alone
    // reports alike.
    const QVariant held = data::sql::scalar(
        QStringLiteral("select count(*) from [会员计次充值] where [会员卡号]=:hykh and [服务编号]=:fwbh"), key(card, item));
    if (held.toLongLong() > 0) {
        // A held item only gains uses: 5 left plus 3 gives 8. Name, payment and time are used only
        // for a new row.
        setUsesLeft(card, item, usesLeft(card, item) + uses);
        return;
    }
    QVariantMap p = key(card, item);
    p.insert(QStringLiteral("fwmc"), name);
    p.insert(QStringLiteral("jfje"), data::Money::cents(paid));
    p.insert(QStringLiteral("kycs"), uses);
    p.insert(QStringLiteral("jfrq"), time);
    data::sql::execute(
        QStringLiteral("insert into [会员计次充值] ([会员卡号],[服务编号],[服务名称],[交费金额],[可用次数],[交费日期]) "
                       "values(:hykh,:fwbh,:fwmc,:jfje,:kycs,:jfrq)"),
        p);
}

// There is no floor at zero, so the caller must check usesLeft first.
void CountCardAccount::takeUses(const QString& card, const QString& item, qint64 uses) {
    setUsesLeft(card, item, usesLeft(card, item) - uses);
}

qint64 CountCardAccount::memberTotal(const QString& card) {
    return data::sql::scalar(QStringLiteral("select [剩余次数] from [会员信息] where [会员卡号]=:hykh"),
                             {{QStringLiteral("hykh"), card}})
        .toLongLong();
}

// A negative delta takes uses away: a total of 10 moved by -3 is stored and returned as 7.
qint64 CountCardAccount::moveMemberTotal(const QString& card, qint64 delta) {
    const qint64 total = memberTotal(card) + delta;
    setMemberTotal(card, total);
    return total;
}

void CountCardAccount::setMemberTotal(const QString& card, qint64 total) {
    data::sql::execute(QStringLiteral("update [会员信息] set [剩余次数]=:sycs where [会员卡号]=:hykh"),
                       {{QStringLiteral("sycs"), total}, {QStringLiteral("hykh"), card}});
}

}  // namespace prepaid
