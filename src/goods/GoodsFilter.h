// Goods rules: the goods grid's filter by category and name.
#pragma once
#include <QString>

#include "data/Filter.h"

namespace goods {

inline const QString kAllCategories = QStringLiteral("所有类别");

// The goods grid's filter: the chosen category (unless "所有类别") and the
// name fragment, each matched as a literal substring, joined by and.
data::Filter goodsFilter(const QString& category, const QString& name);

}  // namespace goods
