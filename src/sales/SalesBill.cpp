#include "sales/SalesBill.h"

#include "data/DateText.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"

namespace sales {

Shop Shop::read() {
    Shop s;
    data::Dataset& shop = dm().ADODS_list;
    shop.setSql(QStringLiteral("select * from [用户信息]"));
    shop.open();
    if (!shop.isEmpty()) {
        s.name = shop.field(QStringLiteral("用户名称")).toString();
        s.phone = shop.field(QStringLiteral("联系电话")).toString();
        s.address = shop.field(QStringLiteral("联系地址")).toString();
    }
    shop.close();
    return s;
}

namespace {

SalesBill header(const QString& memberName, const QString& card, const QDateTime& time, double amount,
                 const QString& method) {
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

void addLines(SalesBill& b, data::Dataset& ds, const QString& amountColumn) {
    qint64 cents = 0;
    double quantity = 0;
    for (ds.first(); !ds.eof(); ds.next()) {
        SalesBillLine l;
        l.name = ds.field(QStringLiteral("商品名称")).toString();
        l.quantity = ds.field(QStringLiteral("数量")).toDouble();
        l.amount = ds.field(amountColumn).toDouble();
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
    b.copies = copies < 1 ? 1 : copies;
    data::Dataset& lines = dm().ADODS_tmpxfsp;
    lines.open();
    addLines(b, lines, QStringLiteral("合计金额"));
    return b;
}

SalesBill billForConsumption(const QString& consumptionNumber, const QString& memberName, const QString& card) {
    data::Query& q = dm().ADOQ_change;
    q.setSql(QStringLiteral("select [消费日期],[消费金额],[付款方式] from [会员消费] where [消费编号]=:xfbh"));
    q.setParam(QStringLiteral("xfbh"), consumptionNumber);
    q.open();
    QDateTime time;
    double amount = 0;
    QString method;
    if (!q.isEmpty()) {
        time = data::DateText::parse(q.field(QStringLiteral("消费日期")).toString()).value_or(QDateTime());
        amount = q.field(QStringLiteral("消费金额")).toDouble();
        method = q.field(QStringLiteral("付款方式")).toString();
    }
    q.close();
    SalesBill b = header(memberName, card, time, amount, method);
    data::Query& detail = dm().ADOQ_xfspxx;
    detail.close();
    detail.setParam(QStringLiteral("xfbh"), consumptionNumber);
    detail.open();
    addLines(b, detail, QStringLiteral("合计金额"));
    return b;
}

}  // namespace sales
