// Prepaid rules: spending prepaid uses as one consumption.
#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

#include "common/Refusal.h"
#include "sales/Checkout.h"

namespace prepaid {

inline const QString kMoreThanLeft = QStringLiteral("消费次数不能大于剩余次数！");

// Spending prepaid uses: the working set [临时消费次数] of the member's items,
// each item's commission, and the booking of one consumption priced 0.
class CountConsumption {
public:
    // The checks of "计次消费" after the permission gate that the member row
    // answers. The member password is asked by the screen in between: see
    // needsPassword.
    static std::optional<sales::MemberRow> member(const QString& card, common::Check& refusal);
    static bool needsPassword(const sales::MemberRow& m) { return !m.password.isEmpty(); }
    // Refuses a member without uses left (the member total decides);
    // otherwise lists every item of the member, used up or not, nothing
    // ticked, and empties the commission working set.
    static common::Check prepare(const QString& card);

    // One row of the working set, keyed by the item number, which the
    // member holds once.
    struct Item {
        QString number, name;
        qint64 remaining = 0, uses = 0;
        bool ticked = false;
        QString employees;
        qint64 mark = 0;
    };
    static std::optional<Item> item(const QString& number);

    // What the item dialog's "确定" starts: the uses checked against what is
    // left, the item's earlier commission rows gone, and, when ticked, a new
    // mark for its commission with the goods item's commission terms.
    struct Commission {
        qint64 mark = 0;
        int type = 0;
        double value = 0;  // 0: the goods item carries no commission
        double price = 0;
    };
    static common::Check checkUses(const QString& usesText, qint64 remaining);
    // The uses of a box that passed checkUses ("5.0" is 5).
    static qint64 usesOf(const QString& usesText);
    static Commission beginItem(const Item& item, bool ticked, qint64 uses);
    // Writes the item's choice back into the working set.
    static void finishItem(const QString& number, bool ticked, qint64 uses, const QString& employees, qint64 mark);

    struct Booked {
        QString number;
        qint64 uses = 0;
        qint64 memberTotal = 0;
    };
    // Books the ticked items in one transaction from the rows as they stand:
    // the consumption and its lines priced 0, the items' and the member's
    // uses lowered, stock of goods that keep stock lowered, the commission
    // rows. Raises common::Refused, with nothing written and no number used,
    // for nothing ticked, a ticked item of 0 uses, more uses than an item
    // holds, a card lost meanwhile or a day that has its 999 consumptions.
    static Booked book(const QString& card, const QString& remark, const QString& operatorName, const QDateTime& now);
};

}  // namespace prepaid
