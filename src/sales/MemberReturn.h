// Sales rules: a member's return, booked as a negative consumption.
#pragma once
#include <QDateTime>
#include <QString>

#include "sales/RefundWay.h"
#include "common/Refusal.h"

namespace sales {

inline const QString kCannotReturnLostCard = QStringLiteral("该会员卡不可用，不能退货！");
inline const QString kReturnNotPositive = QStringLiteral("退货金额必须大于零！");
inline const QString kReturnBalanceShort = QStringLiteral("卡内余额不足，不能退货！");
inline const QString kPointsBaseZero = QStringLiteral("积分基数不能是零！");

// A return as the returns window hands it over; the lines are the working
// set [临时消费商品].
struct ReturnTicket {
    QString card, memberName;
    QString discountMethod, level;  // the member page's texts
    double amount = 0;              // S: the return amount box
    double pointsBase = 0;          // the points base box
    QString remark;
    RefundWay way = RefundWay::Cash;
};

// What the return booked, for the member page.
struct Returned {
    QString number;
    qint64 pointsTaken = 0;    // R
    double cashBackTaken = 0;  // K
    double balance = 0;
    double spending = 0;
    qint64 points = 0;
};

// Books a return as a negative consumption: goods rows and a consumption row
// under a new number, stock back, spending and points down, the money back
// in cash or onto the card, and the cash-back the spending had paid taken
// back. One transaction; refusals (common::Refused) come before the first write.
class MemberReturn {
public:
    // Points are taken back when a sale would earn them (the threshold plays no part).
    static bool pointsApply(const QString& card);
    static Returned commit(const ReturnTicket& t, const QString& operatorName, const QDateTime& now);
};

}  // namespace sales
