// Prepaid rules: the stored-value recharge, its checks, points and booking.
#pragma once
#include <QDateTime>
#include <QString>
#include <optional>
#include <variant>

#include "common/Refusal.h"
#include "sales/Checkout.h"

namespace prepaid {

inline const QString kUsableState = QStringLiteral("可用");
inline const QString kWalkInRefused = QStringLiteral("0000为系统默认的会员，不能续费！");

// Where the recharge dialog was opened: the member list (its current row) or
// the checkout ticket (the ticket's member). Only the wording of a refusal
// differs; both book from the member row.
enum class RechargeMode { MemberList, Checkout };

// The member row a recharge opens for: none for an unknown card (the command
// ends without a word), a refusal for the walk-in card or a card that is not
// usable.
struct RechargeOpening {
    std::optional<sales::MemberRow> row;
    common::Check refusal;
};
RechargeOpening rechargeable(const QString& card, const QString& unusableText);
// The member row at booking; raises common::Refused when the card is gone or
// not usable any more.
sales::MemberRow usableAtBooking(const QString& card, const QString& unusableText);

// The member as the recharge dialog shows it when it opens.
struct RechargeMember {
    QString card, name, level, phone;
    QString discountMethod;       // [优惠方式]: the method's name
    QString discountDescription;  // its [优惠说明], which the dialog shows
    double balance = 0;
    double multiplier = 1;  // [优惠量]: credited = paid x multiplier
};

// A stored-value top-up: what the dialog proposes and checks, and the booking.
class StoredValueRecharge {
public:
    enum Field { Paid, Bonus, Credited };

    // The refusal for a card that is not usable, as each entry point words it.
    static QString unusableText(RechargeMode mode);
    // The opening checks after the permission gate. Nothing and no refusal
    // means the dialog does not open without a word (no member row, no
    // discount method of that name).
    struct Opening {
        std::optional<RechargeMember> member;
        common::Check refusal;
    };
    static Opening open(const QString& card, RechargeMode mode);

    // The bonus proposed for an amount paid, to the cent: paid x (multiplier
    // - 1). A multiplier of 0 or less (the cash-back kind of method) gives no
    // bonus rather than one that cancels the payment.
    static double proposedBonus(double paid, double multiplier);
    // paid + bonus in whole cents.
    static double credited(double paid, double bonus);

    // The amounts as typed, checked; both are taken to the cent.
    struct Amounts {
        double paid = 0, bonus = 0;
    };
    static std::variant<Amounts, common::Refusal> amounts(const QString& paidText, const QString& bonusText);
    // What the boxes show while the operator types: the bonus proposed for
    // the typed payment, and the amount credited; nothing while a box holds
    // no amount the booking would take.
    static std::optional<double> proposedBonus(const QString& paidText, double multiplier);
    static std::optional<double> credited(const QString& paidText, const QString& bonusText);
    // The SMS pre-check: notices on and the gateway not logged in.
    static common::Check smsCheck();

    struct Request {
        QString card;
        RechargeMode mode = RechargeMode::MemberList;
        Amounts amounts;
        QString method;
        QString remark;
        QString operatorName;
        QDateTime now;
    };
    struct Booked {
        QString card, name, phone;
        QString levelBefore;
        std::optional<QString> newLevel;  // set when the recharge moved the member up
        QString method, operatorName;
        QDateTime time;
        double paid = 0, credited = 0;
        double balance = 0;  // after the recharge
        qint64 points = 0;   // after the recharge
        qint64 pointsGranted = 0;
    };
    // Books the top-up in one transaction from the member row as it stands
    // then: balance, points and level, one [会员充值] row. Raises
    // common::Refused (nothing written) when the card is gone or not usable.
    static Booked book(const Request& r);
};

}  // namespace prepaid
