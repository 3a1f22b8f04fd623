// Prepaid rules: the count-card items being bought, the working set [临时计次充值].
#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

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

    // The member's stored items listed with nothing added yet, as the
    // count-card recharge opens.
    static void listHeld(const QString& card, const QDateTime& now);
    // Only an item that had no uses when the list was made may be removed:
    // its remaining uses are all added now. Items are keyed by number, which
    // the working set holds once. The refusal when the row may not go.
    static common::Check refusalToRemove(const QString& number);
    static void remove(const QString& number);

    // What one working-set row holds, for receipts.
    struct Row {
        QString number, name;
        qint64 remaining = 0, addedUses = 0;
        double paid = 0;
    };
    static QList<Row> rows();

    // Who pays for the items and how the payment is recorded.
    struct Buyer {
        QString card, name, level, method, operatorName;
    };
    struct Written {
        double paid = 0;
        qint64 uses = 0;
    };
    // Books every item with uses added, in working-set order: its journal
    // row and its uses on the member's item. The member total is the
    // caller's to move. Runs inside the caller's transaction.
    static Written book(const Buyer& buyer);
};

}  // namespace prepaid
