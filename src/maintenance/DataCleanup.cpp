#include "maintenance/DataCleanup.h"

#include "data/Connection.h"
#include "data/DateText.h"
#include "data/GlossdeskDM.h"
#include "data/Sql.h"

namespace maintenance {

namespace {

// A consumption header that is still held and so must stay with its rows.
const QString kHeldOf = QStringLiteral(
    "exists (select 1 from [会员消费] h where h.[消费编号]=%1.[消费编号] and h.[结帐状态]='挂单')");

QVariantMap range(const QDate& from, const QDate& to) {
    // The end bound is the start of the next day, so the whole "至" day counts.
    return {{QStringLiteral("cr"), data::DateText::dayStart(from)},
            {QStringLiteral("dr"), data::DateText::dayStart(to.addDays(1))}};
}

}  // namespace

void clearAllRecords() {
    using data::sql::execute;
    data::Transaction t(dm().mainADOC);
    execute(QStringLiteral("delete from [到期提醒]"));
    execute(QStringLiteral("delete from [兑换商品记录]"));
    execute(QStringLiteral("delete from [消费商品] where not ") + kHeldOf.arg(QStringLiteral("[消费商品]")));
    execute(QStringLiteral("delete from [员工提成] where not ") + kHeldOf.arg(QStringLiteral("[员工提成]")));
    execute(QStringLiteral("delete from [会员消费] where coalesce([结帐状态],'')<>'挂单'"));
    execute(QStringLiteral("delete from [商品进退单]"));
    execute(QStringLiteral("delete from [事件提醒]"));
    t.commit();
}

void clearSelected(const Clearing& c) {
    using data::sql::execute;
    data::Transaction t(dm().mainADOC);
    if (c.consumptions) {
        const QVariantMap p = range(c.consumptionsFrom, c.consumptionsTo);
        // Chosen by the header's date; the lines go with their header.
        const QString chosen = QStringLiteral(
            "select [消费编号] from [会员消费] where [消费日期]>=:cr and [消费日期]<:dr and coalesce([结帐状态],'')<>'挂单'");
        execute(QStringLiteral("delete from [消费商品] where [消费编号] in (") + chosen + QStringLiteral(")"), p);
        execute(QStringLiteral("delete from [会员消费] where [消费编号] in (") + chosen + QStringLiteral(")"), p);
    }
    if (c.exchanges)
        execute(QStringLiteral("delete from [兑换商品记录] where [兑换日期]>=:cr and [兑换日期]<:dr"),
                range(c.exchangesFrom, c.exchangesTo));
    if (c.points) execute(QStringLiteral("update [会员信息] set [累计消费]=0,[会员积分]=0"));
    t.commit();
}

}  // namespace maintenance
