#include "sales/xfdreport.h"

#include <QLabel>

#include "common/Command.h"
#include "common/grid.h"
#include "data/Dataset.h"
#include "members/memberpage.h"
#include "reports/preview.h"
#include "sales/SalesBillReport.h"

TxfdreportForm* xfdreportForm = nullptr;

TxfdreportForm::TxfdreportForm(QObject* parent) : QObject(parent) {}

void TxfdreportForm::preview(const sales::SalesBill& bill) { reports::showReport(sales::salesBillDocument(bill)); }

void TxfdreportForm::printSelectedConsumption() {
    if (!page_ || !page_->consumptionGrid->datasetModel()) return;
    data::Dataset& list = page_->consumptionGrid->datasetModel()->dataset();
    if (!list.isOpen() || list.isEmpty()) return;
    const int row = page_->consumptionGrid->currentRow() < 0 ? 0 : page_->consumptionGrid->currentRow();
    const QString number = list.value(row, list.columnIndex(QStringLiteral("消费编号"))).toString();
    common::runCommand([&] { preview(sales::billForConsumption(number, page_->nameLabel->text(), page_->shownCard())); });
}

void TxfdreportForm::attachTo(MemberPage* page) {
    page_ = page;
    connect(page, &MemberPage::printBillRequested, this, &TxfdreportForm::printSelectedConsumption);
}
