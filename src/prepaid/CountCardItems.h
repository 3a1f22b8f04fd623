#pragma once
#include <QDateTime>
#include <QString>

#include "common/Refusal.h"

namespace prepaid {

// One item as the item dialog holds it when "确定" is pressed.
struct CountCardItem {
    QString number;
    QString name;
    QString uses;    // as typed; empty means 0
    QString amount;  // as typed, money
};

// The working set [临时计次充值] of count-card items under construction,
// shared by the count-card recharge and the member editor.
class CountCardItems {
public:
    enum Field { Number, Uses, Amount };

    // Checks of the item dialog's "确定". An item with no uses but a payment
    // is refused: the payment question must never announce money that is not
    // booked.
    static common::Check validate(const CountCardItem& item);
    // Merges the item into the working set (same number: uses and payment
    // added to its row) and returns the payment to add to the opener's total.
    static double add(const CountCardItem& item, const QDateTime& now);
    // What the items booked at saving are paid: the working set itself, so the
    // payment question always announces exactly what is booked.
    static double totalPaid();
    static void clear();
};

}  // namespace prepaid
