/*
 * Builds the content of a sales bill, either for a ticket still in its working set or for a stored
 * consumption. Both ways first fill the header texts from the shop's row and the sale's data, then
 * read the goods lines from a named list and add them up. They differ in where time, amount and
 * payment method come from: the caller passes them for a ticket, the consumption row gives them
 * for a reprint.
 */
#include "sales/SalesBill.h"

#include "data/DateText.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "data/Shop.h"
#include "data/Sql.h"

namespace sales {

Shop Shop::read() {
    const QVariantMap shop = data::shopRow();
    return {shop.value(QStringLiteral("用户名称")).toString(), shop.value(QStringLiteral("联系电话")).toString(),
            shop.value(QStringLiteral("联系地址")).toString()};
}

namespace {

// The amount printed as paid is the one passed in; it is not derived from the goods lines, whose
// sum is kept apart in totalAmount.
SalesBill header(const QString& memberName, const QString& card, const QDateTime& time, double amount, const QString& method) {
    SalesBill b;
    const Shop shop = Shop::read();
    b.shopName = shop.name;
    b.phoneLine = QStringLiteral("电话：") + shop.phone;
    b.addressLine = QStringLiteral("地址：") + shop.address;
    b.memberLine = QStringLiteral("会员姓名：") + memberName + QStringLiteral("(") + card + QStringLiteral(")");
    b.timeLine = QStringLiteral("销售时间：") + time.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    b.paymentLine = QStringLiteral("付款金额：￥") + data::Money::fixed2(amount) + QStringLiteral("(") + method +
                    QStringLiteral(")");
    return b;
}

// The lines of a named list ([商品名称], [数量], [合计金额]), read afresh.
void addLines(SalesBill& b, const data::Dataset& list, const QVariantMap& params = {}) {
    // The amounts are summed as whole cents, so that many small fractions cannot drift the total:
    // 0.10 and 0.20 add up to exactly 30 cents. Quantities may be fractional and are summed as
    // they are.
    qint64 cents = 0;
    double quantity = 0;
    for (const QVariantMap& row : data::sql::rows(list.sql(), params)) {
        SalesBillLine l;
        l.name = row.value(QStringLiteral("商品名称")).toString();
        l.quantity = row.value(QStringLiteral("数量")).toDouble();
        l.amount = row.value(QStringLiteral("合计金额")).toDouble();
        quantity += l.quantity;
        cents += data::Money::toCents(l.amount);
        b.lines.append(l);
    }
    b.totalQuantity = quantity;
    b.totalAmount = data::Money::fromCents(cents);
}

}  // namespace

SalesBill billForTicket(const QString& memberName, const QString& card, const QDateTime& time, double amount,
                        const QString& paymentMethod, int copies) {
    SalesBill b = header(memberName, card, time, amount, paymentMethod);
    // A count of zero or less still prints one copy.
    b.copies = copies < 1 ? 1 : copies;
    addLines(b, dm().ADODS_tmpxfsp);
    return b;
}

SalesBill billForConsumption(const QString& consumptionNumber, const QString& memberName, const QString& card) {
    // A number that is not found does not stop the bill: the empty map gives an amount of 0 and an
    // empty payment method.
    const QVariantMap sale =
        data::sql::row(QStringLiteral("select [消费日期],[消费金额],[付款方式] from [会员消费] where [消费编号]=:xfbh"),
                       {{QStringLiteral("xfbh"), consumptionNumber}})
            .value_or(QVariantMap());
    const QDateTime time = data::DateText::parse(sale.value(QStringLiteral("消费日期")).toString()).value_or(QDateTime());
    const double amount = sale.value(QStringLiteral("消费金额")).toDouble();
    const QString method = sale.value(QStringLiteral("付款方式")).toString();
    SalesBill b = header(memberName, card, time, amount, method);
    // The list needs the number as its parameter here, while the working set is read whole. The
    // copies stay at the default of 1.
    addLines(b, dm().ADOQ_xfspxx, {{QStringLiteral("xfbh"), consumptionNumber}});
    return b;
}

}  // namespace sales
