#include "prepaid/CountCardItems.h"

#include "data/Amount.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"

namespace prepaid {

namespace {
data::Typed typedUses(const CountCardItem& item) {
    data::NumberBox rule = data::pointsBox();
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

double CountCardItems::add(const CountCardItem& item, const QDateTime& now) {
    const QString number = item.number.trimmed();
    const qint64 uses = usesOf(item);
    const double amount = data::Money::cents(typedAmount(item).value());
    auto& c = dm().mainADOC;
    const QVariant row = c.scalar(QStringLiteral("select rowid from [临时计次充值] where [服务编号]=:fwbh"),
                                  {{QStringLiteral("fwbh"), number}});
    if (row.isValid()) {
        c.execute(QStringLiteral("update [临时计次充值] set [剩余次数]=[剩余次数]+:cs,[本次次数]=[本次次数]+:cs,"
                                 "[本次交费]=round([本次交费]+:je,2) where rowid=:id"),
                  {{QStringLiteral("cs"), uses}, {QStringLiteral("je"), amount}, {QStringLiteral("id"), row}});
    } else {
        c.execute(QStringLiteral("insert into [临时计次充值] ([服务编号],[服务名称],[剩余次数],[本次交费],[本次次数],[交费日期]) "
                                 "values(:fwbh,:fwmc,:sycs,:bcjf,:bccs,:jfrq)"),
                  {{QStringLiteral("fwbh"), number}, {QStringLiteral("fwmc"), item.name.trimmed()},
                   {QStringLiteral("sycs"), uses}, {QStringLiteral("bcjf"), amount},
                   {QStringLiteral("bccs"), uses}, {QStringLiteral("jfrq"), now}});
    }
    return amount;
}

double CountCardItems::totalPaid() {
    const QVariant sum = dm().mainADOC.scalar(
        QStringLiteral("select sum(round([本次交费]*100)) from [临时计次充值] where [本次次数]<>0"));
    return data::Money::fromCents(sum.toLongLong());
}

void CountCardItems::clear() { dm().mainADOC.execute(QStringLiteral("delete from [临时计次充值]")); }

}  // namespace prepaid
