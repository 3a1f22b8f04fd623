// 顾客消费单 report form: hands the sales bill to the print preview.
#pragma once
#include <QObject>

#include "sales/SalesBill.h"

class MemberPage;

// The sales bill report form ("顾客消费单"): hands the bill to the print
// preview, from the ticket after its commit and from the member page's
// consumption list on demand.
class TxfdreportForm : public QObject {
    Q_OBJECT
public:
    explicit TxfdreportForm(QObject* parent = nullptr);
    QString caption() const { return QStringLiteral("顾客消费单"); }

    void preview(const sales::SalesBill& bill);
    // "打印小票": the selected consumption of the member page; nothing when
    // the list is closed or empty.
    void printSelectedConsumption();
    // Connects the member page's "打印小票".
    void attachTo(MemberPage* page);

private:
    MemberPage* page_ = nullptr;
};

extern TxfdreportForm* xfdreportForm;
