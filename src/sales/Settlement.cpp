/*
 * Checks payments against what is due, comparing in cents so that floating-point remainders cannot
 * decide. For a combined payment, payment() first drops the unticked ways, and both the open
 * remainder and the check are built on its result.
 */
#include "sales/Settlement.h"

#include "data/Money.h"

namespace sales {

using data::Money::fromCents;
using data::Money::toCents;

// 100.00 tendered for 87.50 gives 12.50; a short tender gives a negative change.
double changeDue(double due, double tendered) { return fromCents(toCents(tendered) - toCents(due)); }
bool tenderCovers(double due, double tendered) { return !data::Money::above(due, tendered); }

double CombinedPayment::remainderFor(double others) const { return fromCents(toCents(due) - toCents(others)); }

double CombinedPayment::toCover() const {
    const Payment p = payment();
    const qint64 sum = toCents(p.cash) + toCents(p.storedValue) + toCents(p.credit) + toCents(p.voucher);
    return fromCents(toCents(due) - sum);
}

CombinedPayment::Check CombinedPayment::check() const {
    // Paying too much fails as well as too little: 60.00 and 30.00 against 100.00 leave 10.00. The
    // balance is looked at only once the sum fits.
    if (toCents(toCover()) != 0) return Check::SumDiffers;
    if (useStored && data::Money::above(payment().storedValue, balance)) return Check::BalanceShort;
    return Check::Ok;
}

Payment CombinedPayment::payment() const {
    Payment p;
    p.cash = useCash ? cash : 0;
    p.storedValue = useStored ? stored : 0;
    p.credit = useCredit ? credit : 0;
    p.voucher = useVoucher ? voucher : 0;
    // With no way ticked the count is 0, which also gives the combined text.
    const int ticked = int(useCash) + int(useStored) + int(useCredit) + int(useVoucher);
    if (ticked == 1)
        p.method = useStored ? QStringLiteral("储值卡")
                 : useCash   ? QStringLiteral("现金")
                 : useCredit ? QStringLiteral("信用卡")
                             : QStringLiteral("代金券");
    else
        p.method = QStringLiteral("联合");
    return p;
}

}  // namespace sales
