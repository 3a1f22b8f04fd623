// Sales rules: the texts and lines of the sales bill 销 售 单.
#pragma once
#include <QDateTime>
#include <QList>
#include <QString>

namespace sales {

// The texts and lines of a sales bill ("销 售 单"), before it is laid out on
// the 58 mm roll.
struct SalesBillLine {
    QString name;
    double quantity = 0;
    double amount = 0;
};

// The shop's own details of [用户信息] that every receipt prints.
struct Shop {
    QString name, phone, address;
    static Shop read();
};

struct SalesBill {
    QString shopName;
    QString memberLine;   // "会员姓名：" + name + "(" + card + ")"
    QString timeLine;     // "销售时间：" + yyyy-MM-dd hh:mm
    QString paymentLine;  // "付款金额：￥" + 0.00 + "(" + method + ")"
    QString phoneLine;    // "电话：" + shop phone
    QString addressLine;  // "地址：" + shop address
    QList<SalesBillLine> lines;
    double totalQuantity = 0;
    double totalAmount = 0;
    int copies = 1;

    // The roll grows with the lines: 66 mm plus 6 mm a line.
    double lengthMm() const { return 66.0 + 6.0 * lines.size(); }
};

// A new ticket, from its working set [临时消费商品] (the line's discounted
// amount); the shop's details are read now.
SalesBill billForTicket(const QString& memberName, const QString& card, const QDateTime& time, double amount,
                        const QString& paymentMethod, int copies);

// A stored consumption, reprinted: its goods detail, time, amount and
// payment method as stored.
SalesBill billForConsumption(const QString& consumptionNumber, const QString& memberName, const QString& card);

}  // namespace sales
