/*
 * Runs its query on every call, keeping no copy here.
 */
#include "data/Shop.h"

#include "data/Sql.h"

namespace data {

// Without where or order by, a second row would make the result arbitrary.
QVariantMap shopRow() { return sql::row(QStringLiteral("select * from [用户信息]")).value_or(QVariantMap()); }

}  // namespace data
