// Sales rules: the change of a cash payment.
#pragma once
#include <QString>

#include "sales/Checkout.h"

namespace sales {

// The cash dialog: change handed back, and whether the tendered amount covers
// what is due (to the cent).
double changeDue(double due, double tendered);
bool tenderCovers(double due, double tendered);

// The combined payment over cash, stored value, credit card and vouchers.
struct CombinedPayment {
    double due = 0;
    double balance = 0;  // the member's stored value
    bool useCash = false, useStored = false, useCredit = false, useVoucher = false;
    double cash = 0, stored = 0, credit = 0, voucher = 0;

    enum class Check { Ok, SumDiffers, BalanceShort };
    // The part a box takes when its way is ticked: what the other three leave.
    double remainderFor(double others) const;
    Check check() const;
    // What the ticked parts leave to cover (negative when they pay too much).
    double toCover() const;
    // "储值卡", "现金", "信用卡" or "代金券" when exactly one way is ticked,
    // otherwise "联合"; unticked ways pay 0.
    Payment payment() const;
};

inline const QString kTenderShort = QStringLiteral("付款金额小于应付金额，请重新输入！");
inline const QString kSumDiffers = QStringLiteral("付款金额不等于结算金额，请重新输入！");
inline const QString kStoredShort = QStringLiteral("储值卡余额不足，请重新输入！");

}  // namespace sales
