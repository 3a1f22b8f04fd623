// Prepaid rules: the stored-value receipt 会员交费单据.
#pragma once
#include <QDateTime>
#include <QList>
#include <QString>

#include "reports/ReportDocument.h"

namespace prepaid {

// The stored-value receipt "会员交费单据": one title band on a 57.9 x 75.7 mm
// slip.
struct StoredValueReceipt {
    QString card, name;
    double paid = 0, credited = 0, balance = 0;
    QString method, operatorName;
    QDateTime time;
};
reports::ReportDocument storedValueReceipt(const StoredValueReceipt& r);

// The count-card receipt "会员计次充值单据": one line per item of the dialog,
// on a 58 mm roll of 64 mm plus 6 mm an item.
struct CountCardReceiptLine {
    QString name;
    qint64 uses = 0;
    double paid = 0;
};
struct CountCardReceipt {
    QString card, name;
    double total = 0;
    QString method, operatorName;
    QDateTime time;
    QList<CountCardReceiptLine> lines;
    double lengthMm() const { return 64.0 + 6.0 * lines.size(); }
};
reports::ReportDocument countCardReceipt(const CountCardReceipt& r);

}  // namespace prepaid
