/*
 * Fetches the level names through data::listColumn, ordered by rowid so the entries keep a stable
 * order.
 */
#include "reports/StatsLists.h"

#include "data/Scratch.h"

namespace reports {

QStringList levelNames() {
    return data::listColumn(QStringLiteral("select [会员卡等级] from [储值卡等级] order by rowid"),
                            QStringLiteral("会员卡等级"));
}

}  // namespace reports
