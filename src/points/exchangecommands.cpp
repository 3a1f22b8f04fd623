/*
 * Runs the three exchange commands of a member page. Each checks that the page is usable, lets a
 * dialog or PointsExchange do the booking, and passes the resulting points to booked, which
 * refreshes the page and emits stockChanged. attachTo must come first, because the commands use
 * page_ unchecked.
 */
#include "points/exchangecommands.h"

#include "common/Command.h"
#include "common/Messages.h"
#include "common/editdialog.h"
#include "common/grid.h"
#include "data/GlossdeskDM.h"
#include "members/MemberLookup.h"
#include "members/memberpage.h"
#include "points/PointsExchange.h"
#include "points/xzdhsp.h"
#include "common/Refusal.h"

ExchangeCommands* exchangeCommands = nullptr;

namespace {

bool pageUsable(const MemberPage* page, const QString& refusal) {
    return !common::refused(page->refusalUnlessUsable(refusal));
}

}  // namespace

void ExchangeCommands::attachTo(MemberPage* page) {
    page_ = page;
    connect(page, &MemberPage::addExchangeRequested, this, &ExchangeCommands::addExchange);
    connect(page, &MemberPage::modifyExchangeRequested, this, &ExchangeCommands::modifyExchange);
    connect(page, &MemberPage::deleteExchangeRequested, this, &ExchangeCommands::deleteExchange);
}

void ExchangeCommands::booked(qint64 points) {
    // Only the first figure is filled, for example 120 becomes 120分; the other four are passed
    // empty.
    page_->showFigures(page_->shownCard(), {QString::number(points) + QStringLiteral("分"), {}, {}, {}, {}});
    common::runCommand([this] {
        page_->refreshLists();
        // Reread only if already open, so a booking does not open this dataset as a side effect.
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
    // The points and the name are read from the row, not from the page's labels.
    qint64 points = 0;
    std::optional<members::ShownMember> member;
    if (!common::runCommand([&] {
            points = points::PointsExchange::pointsOf(card);
            member = members::MemberLookup::shown(card);
        }))
        return;
    // The test is for a returned value, not its size: 0 points left still counts as booked, while
    // no value skips the refresh. A member not found goes in with an empty name.
    if (const auto left = xzdhspForm->exchangeFor(card, member ? member->name : QString(), points)) booked(*left);
}

void ExchangeCommands::modifyExchange() {
    const QVariantMap r = common::cursorRecord(dm().ADOQ_jfhsp);
    if (r.isEmpty()) return;
    if (!pageUsable(page_, QStringLiteral("该会员卡不可用，不能修改商品！"))) return;
    if (const auto points = dhslForm->changePieces(r.value(QStringLiteral("编号")).toLongLong(),
                                                   r.value(QStringLiteral("兑换数量")).toLongLong()))
        booked(*points);
}

void ExchangeCommands::deleteExchange() {
    // Filled inside the removal callback. The refresh below needs both a successful removal and a
    // value, as PointsExchange::removeRecord returns none when the record is already gone.
    std::optional<qint64> points;
    if (common::removeRecord(
            common::cursorRecord(dm().ADOQ_jfhsp),
            [this](const QVariantMap&) {
                return page_->refusalUnlessUsable(QStringLiteral("该会员卡不可用，不能删除商品！"));
            },
            [&](const QVariantMap& r) {
                points = points::PointsExchange::removeRecord(r.value(QStringLiteral("编号")).toLongLong());
            },
            QStringLiteral("确定删除该商品吗？")) &&
        points)
        booked(*points);
}
