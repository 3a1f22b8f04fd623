// Goods received from or returned to a supplier: the stock journal row and
// the new stock of the item.
#pragma once
#include <QDate>
#include <QString>
#include <optional>

#include "common/Refusal.h"

namespace goods {

// The goods row as the stock movement dialog shows it.
struct StockItem {
    QString number;
    QString name;
    QString category;
    double purchasePrice = 0;
    double salePrice = 0;
    double stock = 0;
};

class StockMovement {
public:
    // The item of that number, nullopt when there is none.
    static std::optional<StockItem> item(const QString& number);
    // "服务类商品不能进退货！" for a service: services keep no stock.
    static common::Check allowed(const StockItem& item);
    // The quantity box's caption: "进货数量：" or "退货数量：".
    static QString quantityCaption(bool receiving);
    // The one write of an item's stock [数量]; sales, returns and deletions
    // pass the stock they worked out from the row as it stands. Inside a
    // transaction it goes without waiting for its answer (data::sql::send).
    static void setStock(const QString& number, double stock);
    // The journal row [商品进退单] of a movement (negative for a return).
    static void journal(const QString& number, double quantity, const QString& operatorName, const QString& remark,
                        const QDate& day);
    // Books the movement in one transaction: the journal row dated today
    // (quantity negated for a return), then the stock read from the goods
    // row now plus or minus the quantity. An empty quantity is 0.
    static common::Check book(const QString& number, bool receiving, const QString& quantity, const QString& remark,
                              const QString& operatorName, const QDate& today);
};

}  // namespace goods
