// Report rules: the entries of the statistics' drop-down criteria.
#pragma once
#include <QStringList>

namespace reports {

// The entries of the statistics' drop-down criteria, in table order; each
// screen puts its no-restriction entry in front.
QStringList levelNames();  // every [会员卡等级] of [储值卡等级]

}  // namespace reports
