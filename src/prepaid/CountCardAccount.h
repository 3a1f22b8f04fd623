// Prepaid rules: a member's prepaid uses per item and in total.
#pragma once
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace prepaid {

// A member's prepaid uses: the per-item rows of [会员计次充值] and the total
// [剩余次数] of [会员信息]. Every change reads the stored figure at the time
// of writing, so a caller inside its transaction never writes from a stale
// copy. Selling, spending and giving uses back all come here.
class CountCardAccount {
public:
    // Uses left on the item; 0 when the member has no row for it.
    static qint64 usesLeft(const QString& card, const QString& item);
    // Adds uses to the item; an item the member does not hold yet gets its
    // row with the name, the amount paid and the time given.
    static void addUses(const QString& card, const QString& item, const QString& name, qint64 uses, double paid,
                        const QVariant& time);
    // Takes uses off the item (a member without the item's row keeps none).
    static void takeUses(const QString& card, const QString& item, qint64 uses);
    // The member's total of uses.
    static qint64 memberTotal(const QString& card);
    // Moves the member's total by delta; returns the new total.
    static qint64 moveMemberTotal(const QString& card, qint64 delta);
    // Writes the member's total of uses as given.
    static void setMemberTotal(const QString& card, qint64 total);
};

}  // namespace prepaid
