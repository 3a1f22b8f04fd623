/*
 * Builds a three-level tree from the categories and goods of GoodsEditor::tree() and turns a
 * chosen node back into a goods record. The fill stores three values on goods nodes and the lookup
 * reads them under the same roles, so both must change together.
 */
#include "goods/goodstree.h"

#include <QTreeWidget>

#include "data/Money.h"

namespace goods {

namespace {
constexpr int kNumberRole = Qt::UserRole;
constexpr int kNameRole = Qt::UserRole + 1;
constexpr int kPriceRole = Qt::UserRole + 2;
}  // namespace

void fillGoodsTree(QTreeWidget* tree) {
    tree->clear();
    tree->setHeaderHidden(true);
    auto* root = new QTreeWidgetItem(tree, {QStringLiteral("全部商品")});
    for (const TreeCategory& category : GoodsEditor::tree()) {
        auto* node = new QTreeWidgetItem(root, {category.name});
        for (const TreeGoods& g : category.goods) {
            auto* item = new QTreeWidgetItem(
                node, {g.number + QStringLiteral(":") + g.name + QStringLiteral(" ￥") + data::Money::fixed2(g.price)});
            item->setData(0, kNumberRole, g.number);
            item->setData(0, kNameRole, g.name);
            item->setData(0, kPriceRole, g.price);
        }
    }
    root->setExpanded(true);
}

std::optional<TreeGoods> goodsOf(const QTreeWidgetItem* item) {
    // An empty category has no children either, so the number role, set on goods nodes alone,
    // tells it apart from a goods node.
    if (!item || item->childCount() > 0 || !item->data(0, kNumberRole).isValid()) return std::nullopt;
    return TreeGoods{item->data(0, kNumberRole).toString(), item->data(0, kNameRole).toString(),
                     item->data(0, kPriceRole).toDouble()};
}

}  // namespace goods
