/*
 * Collects the items of a count-card purchase in a temporary table and later turns them into
 * journal rows and member uses. The table can start from the member's held items with nothing
 * added; validated input is then merged in by service number. Each row carries remaining uses and
 * the uses added this time, and the added count decides what is charged, booked or removable. The
 * payment total and the booking apply the same filter, so they cover the same rows.
 */
#include "prepaid/CountCardItems.h"

#include "data/Amount.h"
#include "data/Connection.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "data/Sql.h"
#include "prepaid/CountCardAccount.h"
#include "prepaid/RechargeJournal.h"

namespace prepaid {

namespace {
data::Typed typedUses(const CountCardItem& item) {
    data::NumberBox rule = data::pointsBox();
    // An empty box counts as 0 uses instead of being refused.
    rule.empty = 0;
    return data::parseQuantity(item.uses, QStringLiteral("可用次数"), rule);
}
data::Typed typedAmount(const CountCardItem& item) {
    data::NumberBox rule;
    rule.empty = 0;
    return data::parseAmount(item.amount, QStringLiteral("此次交费"), rule);
}
// Only called on an item that passed the check.
qint64 usesOf(const CountCardItem& item) { return static_cast<qint64>(typedUses(item).value()); }
}  // namespace

// Checks run in the order of number, uses, amount, and the first failure is returned with its
// field so the dialog can tell which input it concerns. Zero uses with zero payment passes.
common::Check CountCardItems::validate(const CountCardItem& item) {
    using common::refuse;
    if (item.number.trimmed().isEmpty()) return refuse(QStringLiteral("服务项目不能为空！"), Number);
    const data::Typed uses = typedUses(item);
    if (!uses) return refuse(uses.refusal(), Uses);
    const data::Typed amount = typedAmount(item);
    if (!amount) return refuse(amount.refusal(), Amount);
    if (uses.value() == 0 && data::Money::toCents(amount.value()) > 0)
        return refuse(QStringLiteral("可用次数为零，不能交费！"), Uses);
    return std::nullopt;
}

// The item must have passed validate, because the typed values are unwrapped here without a
// further check.
double CountCardItems::add(const CountCardItem& item, const QDateTime& now) {
    const QString number = item.number.trimmed();
    const qint64 uses = usesOf(item);
    const double amount = data::Money::cents(typedAmount(item).value());
    const QVariant row = data::sql::scalar(QStringLiteral("select rowid from [临时计次充值] where [服务编号]=:fwbh"),
                                           {{QStringLiteral("fwbh"), number}});
    // A valid rowid means the number is already listed, whether from the member's held items or an
    // earlier add.
    if (row.isValid()) {
        // Both counts rise by the same amount, so their difference stays equal to the uses held
        // before. With 5 held, adding 3 gives 8 remaining and 3 added. Rounding keeps the summed
        // payment at two decimals.
        data::sql::execute(QStringLiteral("update [临时计次充值] set [剩余次数]=[剩余次数]+:cs,[本次次数]=[本次次数]+:cs,"
                                          "[本次交费]=round([本次交费]+:je,2) where rowid=:id"),
                           {{QStringLiteral("cs"), uses}, {QStringLiteral("je"), amount}, {QStringLiteral("id"), row}});
    } else {
        // For a new item remaining and added uses start equal, which is how refusalToRemove
        // recognises it.
        data::sql::execute(
            QStringLiteral("insert into [临时计次充值] ([服务编号],[服务名称],[剩余次数],[本次交费],[本次次数],[交费日期]) "
                           "values(:fwbh,:fwmc,:sycs,:bcjf,:bccs,:jfrq)"),
            {{QStringLiteral("fwbh"), number},
             {QStringLiteral("fwmc"), item.name.trimmed()},
             {QStringLiteral("sycs"), uses},
             {QStringLiteral("bcjf"), amount},
             {QStringLiteral("bccs"), uses},
             {QStringLiteral("jfrq"), now}});
    }
    return amount;
}

double CountCardItems::totalPaid() {
    // Each payment is turned into whole cents before summing, so 0.10 and 0.20 add up as 10 + 20 =
    // 30 without floating-point drift. With no matching rows the sum is null and reads as 0.
    const QVariant sum = data::sql::scalar(
        QStringLiteral("select sum(round([本次交费]*100)) from [临时计次充值] where [本次次数]<>0"));
    return data::Money::fromCents(sum.toLongLong());
}

void CountCardItems::clear() { data::sql::execute(QStringLiteral("delete from [临时计次充值]")); }

void CountCardItems::listHeld(const QString& card, const QDateTime& now) {
    // Emptying and refilling are one transaction, so a failed insert does not leave the working
    // set cleared.
    data::Transaction t(dm().mainADOC);
    clear();
    data::sql::execute(
        QStringLiteral("insert into [临时计次充值] ([服务编号],[服务名称],[剩余次数],[本次交费],[本次次数],[交费日期]) "
                       "select [服务编号],[服务名称],[可用次数],0,0,:jfrq from [会员计次充值] "
                       "where [会员卡号]=:hykh order by [服务编号]"),
        {{QStringLiteral("jfrq"), now}, {QStringLiteral("hykh"), card}});
    t.commit();
}

common::Check CountCardItems::refusalToRemove(const QString& number) {
    // Compares remaining with added uses: 3 and 3 may go, while 8 and 3 means 5 were held before
    // and is refused.
    if (data::sql::scalar(
            QStringLiteral("select count(*) from [临时计次充值] where [服务编号]=:fwbh and [剩余次数]=[本次次数]"),
            {{QStringLiteral("fwbh"), number}})
            .toLongLong() > 0)
        return std::nullopt;
    return common::refuse(QStringLiteral("该服务项目不是新添加的服务项目，不能删除！"), -1, common::MsgIcon::Warning);
}

// Deletes without checking, so refusalToRemove has to be asked first.
void CountCardItems::remove(const QString& number) {
    data::sql::execute(QStringLiteral("delete from [临时计次充值] where [服务编号]=:fwbh"),
                       {{QStringLiteral("fwbh"), number}});
}

QList<CountCardItems::Row> CountCardItems::rows() {
    QList<Row> list;
    for (const QVariantMap& r : data::sql::rows(QStringLiteral("select * from [临时计次充值] order by rowid")))
        list.append({r.value(QStringLiteral("服务编号")).toString(), r.value(QStringLiteral("服务名称")).toString(),
                     r.value(QStringLiteral("剩余次数")).toLongLong(), r.value(QStringLiteral("本次次数")).toLongLong(),
                     r.value(QStringLiteral("本次交费")).toDouble()});
    return list;
}

// Rows with no added uses are held items merely listed, and they are skipped. The total uses are
// returned so the caller can move the member total by the same figure.
CountCardItems::Written CountCardItems::book(const Buyer& buyer) {
    Written w;
    qint64 cents = 0;
    for (const QVariantMap& item :
         data::sql::rows(QStringLiteral("select * from [临时计次充值] where [本次次数]<>0 order by rowid"))) {
        const QString number = item.value(QStringLiteral("服务编号")).toString();
        const QString name = item.value(QStringLiteral("服务名称")).toString();
        const qint64 uses = item.value(QStringLiteral("本次次数")).toLongLong();
        const double paid = item.value(QStringLiteral("本次交费")).toDouble();
        // This is the time the row entered the working set; merging more uses into it does not
        // change it.
        const QVariant time = item.value(QStringLiteral("交费日期"));
        JournalRow j;
        j.card = buyer.card;
        j.name = buyer.name;
        j.level = buyer.level;
        j.time = time;
        j.method = buyer.method;
        j.paid = paid;
        // This payment buys uses, so the journal row credits no money.
        j.credited = 0;
        j.operatorName = buyer.operatorName;
        j.remark = RechargeJournal::countCardRemark(name, uses);
        j.kind = kCountCardKind;
        RechargeJournal::insert(j);
        CountCardAccount::addUses(buyer.card, number, name, uses, paid, time);
        // Payments are added as integer cents and converted once at the end.
        cents += data::Money::toCents(paid);
        w.uses += uses;
    }
    w.paid = data::Money::fromCents(cents);
    return w;
}

}  // namespace prepaid
