/*
 * Writes one payment row to the recharge journal through a prepared insert. The static insert
 * builds a writer for a single row, while a caller with many rows keeps one writer and reuses its
 * statement.
 */
#include "prepaid/RechargeJournal.h"

#include "data/Connection.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "data/Sql.h"

namespace prepaid {

JournalWriter::JournalWriter()
    : st_(QStringLiteral(
          "insert into [会员充值] ([会员卡号],[会员姓名],[会员卡等级],[交费日期],[付款方式],[交费金额],[实际到账],"
          "[操作员],[备注],[充值类型]) values(:hykh,:hyxm,:hyjb,:jfrq,:fkfs,:jfje,:sjdz,:czy,:bz,:czlx)")) {}

// Each call binds all ten parameters again, so no value of the previous row carries over into the
// next.
void JournalWriter::insert(const JournalRow& r) {
    st_.bind(":hykh", r.card);
    st_.bind(":hyxm", r.name);
    st_.bind(":hyjb", r.level);
    st_.bind(":jfrq", r.time);
    st_.bind(":fkfs", r.method);
    st_.bind(":jfje", data::Money::cents(r.paid));
    st_.bind(":sjdz", data::Money::cents(r.credited));
    st_.bind(":czy", r.operatorName);
    st_.bind(":bz", r.remark.trimmed());
    st_.bind(":czlx", r.kind);
    st_.run();
}

void RechargeJournal::insert(const JournalRow& r) { JournalWriter().insert(r); }

QString RechargeJournal::countCardRemark(const QString& itemName, qint64 uses) {
    return QStringLiteral("计次交费，项目：") + itemName + QStringLiteral("，次数：") + QString::number(uses);
}

}  // namespace prepaid
