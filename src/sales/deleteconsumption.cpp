#include "sales/deleteconsumption.h"

#include <QLabel>

#include "common/Command.h"
#include "common/Messages.h"
#include "common/grid.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "members/memberpage.h"
#include "sales/ConsumptionDeletion.h"
#include "sales/xztkfs.h"

ConsumptionDeleteCommand* consumptionDeleteCommand = nullptr;

using data::Money::yuan;

void ConsumptionDeleteCommand::attachTo(MemberPage* page) {
    page_ = page;
    connect(page, &MemberPage::deleteConsumptionRequested, this, &ConsumptionDeleteCommand::deleteSelected);
}

bool ConsumptionDeleteCommand::deleteSelected() {
    data::Dataset& list = dm().ADOQ_xfxx;
    if (!page_ || !list.isOpen() || list.isEmpty()) return false;
    const int row = qMax(0, page_->consumptionGrid->currentRow());
    if (row >= list.recordCount()) return false;
    const QString number = list.value(row, list.columnIndex(QStringLiteral("消费编号"))).toString();
    if (page_->statusLabel->text() != QStringLiteral("可用")) {
        common::warning(sales::kCannotDeleteLostCard);
        return false;
    }
    if (!common::confirmDelete()) return false;
    sales::ConsumptionRow c;
    if (!common::runCommand([&] { c = sales::ConsumptionRow::read(number); }) || !c.found) return false;
    sales::RefundWay way = sales::RefundWay::Cash;
    if (sales::ConsumptionDeletion::asksRefundWay(c)) {
        const auto chosen = xztkfsForm->ask();
        if (!chosen) return false;
        way = *chosen;
    }
    sales::Reversed r;
    if (!common::runCommand([&] { r = sales::ConsumptionDeletion::remove(number, way); })) return false;
    MemberPage::Figures f;
    f.points = QString::number(r.points) + QStringLiteral("分");
    f.spending = yuan(r.spending);
    f.remaining = QString::number(r.remaining) + QStringLiteral("次");
    if (way == sales::RefundWay::StoredValue || data::Money::toCents(r.cashBackTaken) != 0) f.balance = yuan(r.balance);
    page_->showFigures(c.card, f);
    if (dm().ADODS_hyxx.isOpen()) common::runCommand([] { dm().ADODS_hyxx.reopen(); });
    common::runCommand([&] {
        page_->refreshLists();
        page_->selectConsumption(row);
    });
    return true;
}
