/*
 * Deletes the consumption selected on the member page and then brings the page up to date. The
 * page's request signal leads to deleteSelected, which leaves the refusal check and the removal
 * callback to common::removeRecord. The callback hands its outcome back through the captured r,
 * card and way, so an empty r afterwards means that nothing was deleted and the page stays as it
 * is.
 */
#include "sales/deleteconsumption.h"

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
    if (!page_) return false;
    // The chosen consumption is the list's data set's row, not the page's grid's.
    data::Dataset& list = dm().ADOQ_xfxx;
    // Kept from before the deletion so that the same position can be selected again after the
    // refresh; a negative record number becomes 0.
    const int row = qMax(0, list.recNo());
    QString card;
    std::optional<sales::Reversed> r;
    sales::RefundWay way = sales::RefundWay::Cash;
    common::removeRecord(
        common::cursorRecord(list),
        [this](const QVariantMap&) { return page_->refusalUnlessUsable(sales::kCannotDeleteLostCard); },
        [&](const QVariantMap& row) {
            const QString number = row.value(QStringLiteral("消费编号")).toString();
            const sales::ConsumptionRow c = sales::ConsumptionRow::read(number);
            if (!c.found) return;
            // How the money goes back is asked only once the deletion is agreed.
            if (sales::ConsumptionDeletion::asksRefundWay(c)) {
                const auto chosen = xztkfsForm->ask();
                if (!chosen) return;
                way = *chosen;
            }
            r = sales::ConsumptionDeletion::remove(number, way);
            card = c.card;
        },
        QString());
    if (!r) return false;
    MemberPage::Figures f;
    f.points = QString::number(r->points) + QStringLiteral("分");
    f.spending = yuan(r->spending);
    f.remaining = QString::number(r->remaining) + QStringLiteral("次");
    // The balance changes on the page only when the money went to stored value or at least a cent
    // of cash back was taken.
    if (way == sales::RefundWay::StoredValue || data::Money::toCents(r->cashBackTaken) != 0) f.balance = yuan(r->balance);
    page_->showFigures(card, f);
    if (dm().ADODS_hyxx.isOpen()) common::runCommand([] { dm().ADODS_hyxx.reopen(); });
    // The selection has to follow the refresh, as it applies to the reloaded list. A failure here
    // does not change the result, since the deletion is already done.
    common::runCommand([&] {
        page_->refreshLists();
        page_->selectConsumption(row);
    });
    return true;
}
