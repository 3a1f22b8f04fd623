#include "points/exchangecommands.h"

#include <QLabel>

#include "common/Command.h"
#include "common/Messages.h"
#include "common/grid.h"
#include "data/GlossdeskDM.h"
#include "members/memberpage.h"
#include "points/PointsExchange.h"
#include "points/xzdhsp.h"
#include "common/Refusal.h"

ExchangeCommands* exchangeCommands = nullptr;

namespace {

bool pageUsable(const MemberPage* page, const QString& refusal) {
    if (page->statusLabel->text() == QStringLiteral("可用")) return true;
    common::warning(refusal);
    return false;
}

}  // namespace

void ExchangeCommands::attachTo(MemberPage* page) {
    page_ = page;
    connect(page, &MemberPage::addExchangeRequested, this, &ExchangeCommands::addExchange);
    connect(page, &MemberPage::modifyExchangeRequested, this, &ExchangeCommands::modifyExchange);
    connect(page, &MemberPage::deleteExchangeRequested, this, &ExchangeCommands::deleteExchange);
}

void ExchangeCommands::booked(qint64 points) {
    page_->showFigures(page_->shownCard(), {QString::number(points) + QStringLiteral("分"), {}, {}, {}, {}});
    common::runCommand([this] {
        page_->refreshLists();
        if (dm().ADODS_hyxx.isOpen()) dm().ADODS_hyxx.reopen();
    });
    Q_EMIT stockChanged();
}

void ExchangeCommands::addExchange() {
    const QString card = page_->shownCard();
    if (card.isEmpty()) {
        common::warning(QStringLiteral("不能兑换商品，请首先选择会员！"));
        return;
    }
    if (!pageUsable(page_, QStringLiteral("该会员卡不可用，不能兑换商品！"))) return;
    // The points are read from the row, not from the page's label.
    qint64 points = 0;
    if (!common::runCommand([&] { points = points::PointsExchange::pointsOf(card); })) return;
    if (const auto left = xzdhspForm->exchangeFor(card, page_->nameLabel->text(), points)) booked(*left);
}

bool ExchangeCommands::currentRecord(qint64& key, qint64& pieces) const {
    data::Dataset& list = dm().ADOQ_jfhsp;
    if (!list.isOpen() || list.isEmpty()) return false;
    const int row = qMax(0, page_->exchangeGrid->currentRow());
    if (row >= list.recordCount()) return false;
    key = list.value(row, list.columnIndex(QStringLiteral("编号"))).toLongLong();
    pieces = list.value(row, list.columnIndex(QStringLiteral("兑换数量"))).toLongLong();
    return true;
}

void ExchangeCommands::modifyExchange() {
    qint64 key = 0, pieces = 0;
    if (!currentRecord(key, pieces)) return;
    if (!pageUsable(page_, QStringLiteral("该会员卡不可用，不能修改商品！"))) return;
    if (const auto points = dhslForm->changePieces(key, pieces)) booked(*points);
}

void ExchangeCommands::deleteExchange() {
    qint64 key = 0, pieces = 0;
    if (!currentRecord(key, pieces)) return;
    if (!pageUsable(page_, QStringLiteral("该会员卡不可用，不能删除商品！"))) return;
    if (!common::confirmDelete(QStringLiteral("确定删除该商品吗？"))) return;
    qint64 points = 0;
    bool refused = false;
    const bool ok = common::runCommand([&] {
        try {
            points = points::PointsExchange::removeRecord(key);
        } catch (const common::Refused& r) {
            refused = true;
            if (!r.text().isEmpty()) common::warning(r.text());
        }
    });
    if (ok && !refused) booked(points);
}
