#pragma once
// Rows the prepaid tests start from.
#include "../sales/SalesData.h"

namespace prepaiddata {

// A discount method whose deposit multiplier is given.
inline void depositMethod(support::TestDb& db, const QString& name, double multiplier, const QString& description) {
    db.exec(QStringLiteral("insert into [优惠方式] ([编号],[优惠名称],[优惠种类],[优惠量],[优惠说明],[优惠编号]) "
                           "values ('09',:n,'存款优惠',:m,:d,1)"),
            {{"n", name}, {"m", multiplier}, {"d", description}});
}

// A count-card item the member already holds.
inline void heldItem(support::TestDb& db, const QString& card, const QString& number, const QString& name, qint64 uses) {
    db.exec(QStringLiteral("insert into [会员计次充值] ([会员卡号],[服务编号],[服务名称],[交费金额],[可用次数],[交费日期]) "
                           "values (:k,:b,:n,100,:u,'2025-01-02 10:00:00')"),
            {{"k", card}, {"b", number}, {"n", name}, {"u", uses}});
}

// Makes the statement the test names fail, as a full disk or a lost file would.
inline void failOn(support::TestDb& db, const QString& trigger) {
    db.exec(QStringLiteral("create trigger [故障] ") + trigger +
            QStringLiteral(" begin select raise(abort, '磁盘已满'); end"));
}

}  // namespace prepaiddata
