#pragma once
// Forwarding header: the goods tree moved to goods/goodstree.h.
#include "goods/goodstree.h"

namespace sales {
using goods::fillGoodsTree;
using goods::goodsOf;
using goods::TreeGoods;
}  // namespace sales
