#include "goods/goodstree.h"

#include <QTreeWidget>

#include "data/Dataset.h"
#include "data/GlossdeskDM.h"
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
    data::Dataset categories(dm().mainADOC, QStringLiteral("splb"),
                             QStringLiteral("select [类别名称] from [商品类别] order by [编号]"));
    data::Dataset goods(dm().mainADOC, QStringLiteral("spxx"),
                        QStringLiteral("select [商品编号],[商品名称],[预售单价] from [商品信息] where [所属类别]=:sslb"));
    categories.open();
    for (categories.first(); !categories.eof(); categories.next()) {
        const QString category = categories.field(QStringLiteral("类别名称")).toString();
        auto* node = new QTreeWidgetItem(root, {category});
        goods.close();
        goods.setParam(QStringLiteral("sslb"), category);
        goods.open();
        for (goods.first(); !goods.eof(); goods.next()) {
            const QString number = goods.field(QStringLiteral("商品编号")).toString();
            const QString name = goods.field(QStringLiteral("商品名称")).toString();
            const double price = goods.field(QStringLiteral("预售单价")).toDouble();
            auto* item = new QTreeWidgetItem(node, {number + QStringLiteral(":") + name + QStringLiteral(" ￥") +
                                                    data::Money::fixed2(price)});
            item->setData(0, kNumberRole, number);
            item->setData(0, kNameRole, name);
            item->setData(0, kPriceRole, price);
        }
    }
    root->setExpanded(true);
}

std::optional<TreeGoods> goodsOf(const QTreeWidgetItem* item) {
    if (!item || item->childCount() > 0 || !item->data(0, kNumberRole).isValid()) return std::nullopt;
    return TreeGoods{item->data(0, kNumberRole).toString(), item->data(0, kNameRole).toString(),
                     item->data(0, kPriceRole).toDouble()};
}

}  // namespace goods
