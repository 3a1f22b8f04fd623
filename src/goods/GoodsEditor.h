// Goods rules: the goods editor's checks and writes, and what makes an item a service.
#pragma once
#include <QDate>
#include <QString>
#include <QList>
#include <QStringList>
#include <optional>

#include "common/Refusal.h"

namespace goods {

// Goods of this category are services: no stock, the service discount at
// checkout. The name is compared exactly.
inline const QString kServiceCategory = QStringLiteral("服务类");
bool isServiceCategory(const QString& category);

enum class CommissionKind : int { ByRate = 1, ByAmount = 2 };

// The goods editor's fields as the operator typed them.
struct GoodsForm {
    QString number;
    QString name;
    QString category;
    QString barcode;
    QString model;
    QString unit;
    QString salePrice;
    QString purchasePrice;
    QString quantity;  // read only when adding
    QString minDiscount;
    QString commission;
    CommissionKind commissionKind = CommissionKind::ByRate;
};

// The fields a refusal names, in the order of the editor's controls.
enum class GoodsField { Category, Number, Name, SalePrice, PurchasePrice, Quantity, MinDiscount, Commission };

// An item as the goods tree shows it.
struct TreeGoods {
    QString number, name;
    double price = 0;
};
struct TreeCategory {
    QString name;
    QList<TreeGoods> goods;
};

// The rules of the goods catalogue's editor: numbering, checks, and the
// writes of adding, modifying and deleting an item.
class GoodsEditor {
public:
    // The number proposed after the last goods number added: one more,
    // zero-padded to four digits or to the previous width; empty when the
    // previous number is not a plain decimal number.
    static QString numberAfter(const QString& last);
    // From the catalogue: "0001" when it is empty, else numberAfter() the
    // number of the most recently added item.
    static QString proposeNumber();

    // Every category name in table order (the editor's and the filter's lists).
    static QStringList categoryNames();
    // The goods tree: every category by its key, each with its goods.
    static QList<TreeCategory> tree();

    // Adds an item; a non-service item with stock gets its opening-stock row
    // in the same transaction.
    static common::Check add(const GoodsForm& form, const QString& operatorName, const QDate& today);
    // Rewrites every column but the number and the stock: stock moves only
    // through stock movements and sales.
    static common::Check modify(const GoodsForm& form);
    // Removes the item and its stock journal; sales history stays.
    static void remove(const QString& number);
};

}  // namespace goods
