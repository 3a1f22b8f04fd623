/*
 * Turns a sales bill into a report document and shows it in the preview. The bill is either passed
 * to preview() or built from the consumption selected on the member page, which attachTo() must
 * have supplied first.
 */
#include "sales/xfdreport.h"

#include "common/Command.h"
#include "common/grid.h"
#include "data/GlossdeskDM.h"
#include "members/MemberLookup.h"
#include "members/memberpage.h"
#include "reports/preview.h"
#include "sales/SalesBillReport.h"

TxfdreportForm* xfdreportForm = nullptr;

TxfdreportForm::TxfdreportForm(QObject* parent) : QObject(parent) {}

void TxfdreportForm::preview(const sales::SalesBill& bill) { reports::showReport(sales::salesBillDocument(bill)); }

void TxfdreportForm::printSelectedConsumption() {
    if (!page_) return;
    const QVariantMap chosen = common::cursorRecord(dm().ADOQ_xfxx);
    if (chosen.isEmpty()) return;
    const QString number = chosen.value(QStringLiteral("消费编号")).toString();
    const QString card = page_->shownCard();
    common::runCommand([&] {
        // When no member is found for the card, the bill is still shown, with an empty name.
        const auto member = members::MemberLookup::shown(card);
        preview(sales::billForConsumption(number, member ? member->name : QString(), card));
    });
}

void TxfdreportForm::attachTo(MemberPage* page) {
    page_ = page;
    connect(page, &MemberPage::printBillRequested, this, &TxfdreportForm::printSelectedConsumption);
}
