#include "reports/StatsLists.h"

#include "data/Scratch.h"

namespace reports {

QStringList levelNames() {
    return data::listColumn(QStringLiteral("select [会员卡等级] from [储值卡等级] order by rowid"),
                            QStringLiteral("会员卡等级"));
}

QStringList operatorList() {
    return data::listColumn(QStringLiteral("select [操作人员] from [操作人员] order by rowid"), QStringLiteral("操作人员"));
}

}  // namespace reports
