/*
 * Turns a payment into a printable document, with one layout for stored value and one for count
 * cards. Both functions read the shop data when called and only build the document; showing or
 * printing it is left to the caller.
 */
#include "prepaid/RechargeReceipt.h"

#include "data/Money.h"
#include "sales/SalesBill.h"

namespace prepaid {

using namespace reports;
using data::Money::fixed2;

namespace {
QString minutes(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm")); }
}  // namespace

ReportDocument storedValueReceipt(const StoredValueReceipt& r) {
    const sales::Shop shop = sales::Shop::read();
    ReportDocument d;
    d.name = QStringLiteral("会员交费单据");
    // The length is a constant because every payment prints the same eleven titles.
    d.paper = Paper::rollOf(57.9, 75.7, 3);
    d.addTitle(shop.name, Align::Center, boldFont(11));
    d.addTitle(QStringLiteral("会员卡号：") + r.card);
    d.addTitle(QStringLiteral("会员姓名：") + r.name);
    d.addTitle(QStringLiteral("交费金额：￥") + fixed2(r.paid));
    d.addTitle(QStringLiteral("实际到账：￥") + fixed2(r.credited));
    d.addTitle(QStringLiteral("卡内余额：￥") + fixed2(r.balance));
    d.addTitle(QStringLiteral("付款方式：") + r.method);
    d.addTitle(QStringLiteral("续费时间：") + minutes(r.time));
    d.addTitle(QStringLiteral("收 款 人：") + r.operatorName);
    d.addTitle(QStringLiteral("地址：") + shop.address);
    d.addTitle(QStringLiteral("电话：") + shop.phone);
    return d;
}

ReportDocument countCardReceipt(const CountCardReceipt& r) {
    const sales::Shop shop = sales::Shop::read();
    ReportDocument d;
    d.name = QStringLiteral("会员计次充值单据");
    // The roll grows with the lines: two items give 64 + 6 x 2 = 76 mm, and an empty list stays at
    // 64 mm.
    d.paper = Paper::rollOf(58, r.lengthMm(), 3);
    d.addTitle(shop.name, Align::Center, boldFont(10));
    d.addTitle(QStringLiteral("会员卡号：") + r.card);
    d.addTitle(QStringLiteral("会员姓名：") + r.name);
    // The total is printed as it was passed in and is not summed from the lines, so the caller
    // must supply figures that agree.
    d.addTitle(QStringLiteral("交费金额：￥") + fixed2(r.total) + QStringLiteral("(") + r.method + QStringLiteral(")"));
    d.addTitle(QStringLiteral("交费时间：") + minutes(r.time));
    d.addTitle(QStringLiteral("收 款 人：") + r.operatorName);
    d.addTitle(Line::dottedRule());
    d.addColumn(QStringLiteral("服务名称"), 0)
        .addColumn(QStringLiteral("次数"), 10, Align::Right)
        .addColumn(QStringLiteral("金额"), 14, Align::Right, 2);
    for (const CountCardReceiptLine& l : r.lines) d.addRow({l.name, l.uses, l.paid});
    d.addSummary(Line::dottedRule());
    d.addSummary(QStringLiteral("谢谢光临，欢迎再次惠顾！"), Align::Center);
    d.addSummary(QStringLiteral("地址：") + shop.address);
    d.addSummary(QStringLiteral("电话：") + shop.phone);
    return d;
}

}  // namespace prepaid
