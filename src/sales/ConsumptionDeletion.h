// Sales rules: deleting a consumption and reversing what it booked.
#pragma once
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include "common/Refusal.h"
#include "sales/RefundWay.h"

namespace sales {

inline const QString kCannotDeleteLostCard = QStringLiteral("该会员卡不可用，不能删除！");

// A booked consumption [会员消费] as the deletion needs to decide its
// questions, and as the ticket shows a booked sale.
struct ConsumptionRow {
    bool found = false;
    QString number, card, method, state;
    double amount = 0;  // [消费金额]
    qint64 points = 0;  // [所得积分]
    qint64 uses = 0;    // [消费次数]
    QString remark;     // [消费备注]
    QVariant date;      // [消费日期]
    bool held() const { return state == QStringLiteral("挂单"); }
    static ConsumptionRow read(const QString& number);
};

// The member's figures after a deletion, for the member page.
struct Reversed {
    double balance = 0;
    double spending = 0;
    qint64 points = 0;
    qint64 remaining = 0;
    double cashBackTaken = 0;
};

// Deletes a consumption and reverses what it booked: stock, points,
// cumulative spending, commission, the count-card uses of a count
// consumption, and the money when refunded onto the card. One transaction;
// every figure is read from its row inside it.
class ConsumptionDeletion {
public:
    // The refund question is asked for a member's paid consumption with an
    // amount; a held bill was never paid, the walk-in card has no balance.
    static bool asksRefundWay(const ConsumptionRow& c);
    // Refuses (common::Refused) a card no longer usable, before anything is written.
    static Reversed remove(const QString& number, RefundWay way);
};

}  // namespace sales
