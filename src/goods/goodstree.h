// Goods tree: the category tree of goods shown by the picker and the points page.
#pragma once
#include <QString>
#include <optional>

#include "goods/GoodsEditor.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace goods {

// The goods tree: "全部商品", one node per category, its goods under it as
// "number:name ￥price". Number, name and price travel as node data, so a
// name with a blank or a colon comes back whole.
void fillGoodsTree(QTreeWidget* tree);

// The goods item of a node; nullopt for the root and the categories.
std::optional<TreeGoods> goodsOf(const QTreeWidgetItem* item);

}  // namespace goods
