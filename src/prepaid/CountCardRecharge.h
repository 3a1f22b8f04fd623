// Prepaid rules: booking a count-card recharge.
#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

#include "common/Refusal.h"
#include "prepaid/CountCardItems.h"

namespace prepaid {

// The member a count-card recharge is opened for.
struct CountCardMember {
    QString card, name, discountMethod, phone;
};

// Selling prepaid uses: the opening checks and working set, and the booking.
class CountCardRecharge {
public:
    // The opening checks after the permission gate; no member and no refusal
    // means nothing opens without a word. Lists the member's items in the
    // working set when the member may be served.
    struct Opening {
        std::optional<CountCardMember> member;
        common::Check refusal;
    };
    static Opening open(const QString& card, const QDateTime& now);

    // "现金收款：300元，是否确定？"
    static QString paymentQuestion(const QString& method, double total);

    struct Booked {
        QString card, name, phone;
        CountCardItems::Written written;
        qint64 memberTotal = 0;  // [剩余次数] after the booking
    };
    // Books the working set in one transaction: a journal row and the uses
    // of every item with uses added, and the member's total, all from the
    // rows as they stand. Raises common::Refused (nothing written) when the
    // card is gone or not usable.
    static Booked book(const QString& card, const QString& method, const QString& operatorName);
};

}  // namespace prepaid
