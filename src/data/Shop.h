// The shop's own details: the single row of [用户信息].
#pragma once
#include <QVariantMap>

namespace data {

// Column -> value of the row; empty when the table has none.
QVariantMap shopRow();

}  // namespace data
