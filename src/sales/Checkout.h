// Sales rules: the checkout commit, held bills and their settlement.
#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

#include "common/Refusal.h"
#include "members/MemberRow.h"
#include "sales/ConsumptionNumber.h"

namespace sales {

using members::kWalkInCard;

// How a sale is paid: the method text stored in [付款方式] and the part paid
// each way.
struct Payment {
    QString method;
    double storedValue = 0;  // [储值卡]
    double cash = 0;         // [现金]
    double credit = 0;       // [信用卡]
    double wechat = 0;       // [微信]
    double alipay = 0;       // [支付宝]
    double voucher = 0;      // [代金券]

    // The whole amount paid one way ("储值卡", "现金", "信用卡", "微信",
    // "支付宝", "代金券").
    static Payment single(const QString& method, double amount);
};

// What the held-bill dialog takes: the name typed there becomes the name
// on every row of the sale.
struct HeldBill {
    QString name, phone, address, remark;
};

// The member row as the commit reads it.
using MemberRow = members::MemberRow;

// A new ticket as the window hands it to the commit.
struct NewTicket {
    QString card;
    QString memberName;
    QString discountMethod;  // the member page's text
    QString level;           // the member page's text, before any upgrade
    QDate date;              // the ticket's date box
    double amount = 0;       // the amount box: the sale amount
    double pointsBase = 0;   // the points base box
    QString remark;
    Payment payment;
    std::optional<HeldBill> held;  // the bill is held instead of paid
};

// What the commit booked, for the member page.
struct Booked {
    QString number;
    qint64 salePoints = 0;
    double cashBack = 0;
    double balance = 0;
    double spending = 0;
    qint64 points = 0;
    std::optional<QString> newLevel;
};

// Cash back of a "消费金额转现金" method: step T yuan of spending, C yuan per
// full step, before-sale spending F and the sale amount S. Worked in cents.
double cashBack(double spentBefore, double saleAmount, double step, double cashPerStep);
// Cash back for the member's discount method, from its row of [优惠方式]
// (0 unless its [优惠编号] is 2).
double cashBackFor(const std::optional<QVariantMap>& discountMethod, double spentBefore, double saleAmount);
// Cash back to take back when spending S is reversed from spending F: the
// steps that S crossed, (Trunc(F / T) - Trunc(max(F - S, 0) / T)) x C, so a
// sale followed by its full return or deletion pays nothing out.
double cashBackTakenBack(double spentBefore, double amountReversed, double step, double cashPerStep);
double cashBackTakenBackFor(const QString& discountMethod, double spentBefore, double amountReversed);

// Books a sale. Each command runs in one transaction: a failing statement
// leaves nothing of the sale written. Refusals raise common::Refused before the
// first write.
class Checkout {
public:
    // operatorName is recorded on every row; now is the moment of booking
    // (its time of day goes with the ticket's date).
    static Booked commitNew(const NewTicket& t, const QString& operatorName, const QDateTime& now);
    // Takes the payment of a held bill; returns the new balance. A bill no
    // longer held (taken or discarded on another desk) is refused (kBillGone),
    // as deleteHeld refuses it.
    static double settleHeld(const QString& number, const QString& card, const Payment& p, const QString& remark);
    static void updateRemark(const QString& number, const QString& remark);
    // What the ticket shows of a held bill ([挂帐单]) or of a booked sale
    // ([会员消费]): remark, amount and date; nullopt when the number is unknown.
    struct Shown {
        QString remark;
        double amount = 0;
        QVariant date;
    };
    static std::optional<Shown> heldBill(const QString& number);
    static std::optional<Shown> booked(const QString& number);
    // Discards a held bill with its sale rows; stock, points, spending and
    // commission booked when it was held stay.
    static void deleteHeld(const QString& number);
};

inline const QString kBillGone = QStringLiteral("该挂帐单已结帐或已删除！");
inline const QString kBalanceShort = QStringLiteral("会员卡内余额不足，请选择其它消费方式！");

}  // namespace sales
