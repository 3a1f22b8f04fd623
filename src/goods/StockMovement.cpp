/*
 * Changes the stock of a goods item and records the change in 商品进退单. book ties the steps together:
 * it parses the quantity, then inside one transaction reads the item, asks allowed, writes the
 * journal row and sets the new stock. Sharing the transaction keeps the journal and the stock in
 * step.
 */
#include "goods/StockMovement.h"

#include "data/Amount.h"
#include "data/Connection.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "data/Sql.h"
#include "goods/GoodsEditor.h"

namespace goods {

std::optional<StockItem> StockMovement::item(const QString& number) {
    const auto row = data::sql::row(QStringLiteral("select [商品编号],[商品名称],[所属类别],[进货单价],[预售单价],[数量] "
                                                   "from [商品信息] where [商品编号]=:spbh"),
                                    {{QStringLiteral("spbh"), number}});
    if (!row) return std::nullopt;
    return StockItem{row->value(QStringLiteral("商品编号")).toString(), row->value(QStringLiteral("商品名称")).toString(),
                     row->value(QStringLiteral("所属类别")).toString(), row->value(QStringLiteral("进货单价")).toDouble(),
                     row->value(QStringLiteral("预售单价")).toDouble(), row->value(QStringLiteral("数量")).toDouble()};
}

void StockMovement::setStock(const QString& number, double stock) {
    // Overwrites the stock rather than adding to it, so the caller must work out the figure from a
    // fresh read in the same transaction.
    data::sql::send(QStringLiteral("update [商品信息] set [数量]=:sl where [商品编号]=:spbh"),
                    {{QStringLiteral("sl"), stock}, {QStringLiteral("spbh"), number}});
}

void StockMovement::journal(const QString& number, double quantity, const QString& operatorName, const QString& remark,
                            const QDate& day) {
    // Leaves the stock as it is: book() sets it separately, and a new item has it in its goods row
    // already.
    data::sql::execute(QStringLiteral("insert into [商品进退单] ([日期],[商品编号],[数量],[操作员],[备注]) "
                                      "values (:rq,:spbh,:sl,:czy,:bz)"),
                       {{QStringLiteral("rq"), day},
                        {QStringLiteral("spbh"), number},
                        {QStringLiteral("sl"), quantity},
                        {QStringLiteral("czy"), operatorName},
                        {QStringLiteral("bz"), remark}});
}

common::Check StockMovement::allowed(const StockItem& item) {
    if (isServiceCategory(item.category))
        return common::refuse(QStringLiteral("服务类商品不能进退货！"), -1, common::MsgIcon::Warning);
    return std::nullopt;
}

QString StockMovement::quantityCaption(bool receiving) {
    return receiving ? QStringLiteral("进货数量：") : QStringLiteral("退货数量：");
}

common::Check StockMovement::book(const QString& number, bool receiving, const QString& quantity, const QString& remark,
                                  const QString& operatorName, const QDate& today) {
    data::NumberBox box = data::quantityBox(2);
    box.empty = 0.0;
    QString field = quantityCaption(receiving);
    // Drops the caption's closing colon, so the refusal text gets 进货数量 and not 进货数量：.
    field.chop(1);
    const data::Typed typed = data::parseQuantity(quantity, field, box);
    if (!typed) return common::refuse(typed.refusal(), 0, common::MsgIcon::Warning);

    data::Transaction t(dm().mainADOC);
    // The stock as it is now: a sale booked while the dialog was open counts.
    const std::optional<StockItem> now = item(number);
    // This refusal and the next return before anything is written.
    if (!now) return common::refuse(QStringLiteral("该商品已不存在！"), -1, common::MsgIcon::Warning);
    if (auto refusal = allowed(*now)) return refusal;
    // Whole cents avoid the rounding drift of doubles. With a stock of 10.50 and 2.25 returned,
    // moved is -225, the journal row holds -2.25 and the new stock is 1050 - 225 = 825 cents,
    // stored as 8.25.
    const qint64 moved = receiving ? data::Money::toCents(*typed) : -data::Money::toCents(*typed);
    journal(number, data::Money::fromCents(moved), operatorName, remark.trimmed(), today);
    // On a server this write does not wait for its answer, so its failure may surface only at the
    // commit.
    setStock(number, data::Money::fromCents(data::Money::toCents(now->stock) + moved));
    t.commit();
    return std::nullopt;
}

}  // namespace goods
