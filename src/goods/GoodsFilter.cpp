/*
 * Builds a condition on 所属类别 and 商品名称 from trimmed input; a blank adds nothing, so two blanks give
 * a default Filter.
 */
#include "goods/GoodsFilter.h"

namespace goods {

data::Filter goodsFilter(const QString& category, const QString& name) {
    data::Filter f;
    const QString c = category.trimmed();
    if (!c.isEmpty() && c != kAllCategories) f = data::Filter::contains(QStringLiteral("所属类别"), c);
    const QString n = name.trimmed();
    if (!n.isEmpty()) f = f && data::Filter::contains(QStringLiteral("商品名称"), n);
    return f;
}

}  // namespace goods
