#include "prepaid/RechargeJournal.h"

#include "data/Connection.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "data/Sql.h"

namespace prepaid {

void RechargeJournal::insert(const JournalRow& r) {
    data::sql::execute(
        QStringLiteral("insert into [会员充值] ([会员卡号],[会员姓名],[会员卡等级],[交费日期],[付款方式],[交费金额],[实际到账],"
                       "[操作员],[备注],[充值类型]) values(:hykh,:hyxm,:hyjb,:jfrq,:fkfs,:jfje,:sjdz,:czy,:bz,:czlx)"),
        {{QStringLiteral("hykh"), r.card},
         {QStringLiteral("hyxm"), r.name},
         {QStringLiteral("hyjb"), r.level},
         {QStringLiteral("jfrq"), r.time},
         {QStringLiteral("fkfs"), r.method},
         {QStringLiteral("jfje"), data::Money::cents(r.paid)},
         {QStringLiteral("sjdz"), data::Money::cents(r.credited)},
         {QStringLiteral("czy"), r.operatorName},
         {QStringLiteral("bz"), r.remark.trimmed()},
         {QStringLiteral("czlx"), r.kind}});
}

QString RechargeJournal::countCardRemark(const QString& itemName, qint64 uses) {
    return QStringLiteral("计次交费，项目：") + itemName + QStringLiteral("，次数：") + QString::number(uses);
}

}  // namespace prepaid
