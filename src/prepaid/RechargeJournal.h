// Prepaid rules: the recharge journal row [会员充值] every payment writes.
#pragma once
#include <QDateTime>
#include <QString>
#include <QVariant>

#include "data/Sql.h"

namespace prepaid {

inline const QString kStoredValueKind = QStringLiteral("储值充值");
inline const QString kCountCardKind = QStringLiteral("计次充值");

// One payment in the recharge journal [会员充值]: stored value, count cards
// and the opening deposit of a new member all write this row.
struct JournalRow {
    QString card;
    QString name;
    QString level;        // the member's level before anything this payment changes
    QVariant time;        // [交费日期]
    QString method;       // "现金", "微信" or "支付宝"
    double paid = 0;      // [交费金额]
    double credited = 0;  // [实际到账]: what reaches the money balance
    QString operatorName;
    QString remark;
    QString kind;  // kStoredValueKind or kCountCardKind
};

// The journal's insert, prepared once for a command that writes many rows.
class JournalWriter {
public:
    JournalWriter();
    void insert(const JournalRow& row);

private:
    data::sql::Prepared st_;
};

class RechargeJournal {
public:
    static void insert(const JournalRow& row);
    // The remark of a count-card payment.
    static QString countCardRemark(const QString& itemName, qint64 uses);
};

}  // namespace prepaid
