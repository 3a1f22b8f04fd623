/*
 * Counts members grouped by one attribute and returns the groups as chart bars. chartBars()
 * compares the choice with the texts of chartChoices() by position; three choices query the
 * members directly, while the birth-year one refills a working table and reads it with the SQL
 * held by a data set of the data module.
 */
#include "reports/MemberChart.h"

#include "data/Connection.h"
#include "data/GlossdeskDM.h"
#include "data/Sql.h"

namespace reports {

namespace {

void rebuildBirthYears() {
    data::Transaction t(dm().mainADOC);
    data::sql::execute(QStringLiteral("delete from [出生日期统计]"));
    // The first four characters of the date are the group, so 1990-05-01 counts under 1990. Null
    // and blank dates fall together under 未填.
    data::sql::execute(QStringLiteral(
        "insert into [出生日期统计] ([出生日期],[人数]) "
        "select case when trim(coalesce([出生日期],''))='' then '未填' else substr([出生日期],1,4) end as [年份],count(*) "
        "from [会员信息] group by [年份]"));
    t.commit();
}

// The label column varies with the query, but each query must name its count 人数.
QList<ChartBar> barsOf(const QString& sql, const QString& label) {
    QList<ChartBar> bars;
    for (const QVariantMap& r : data::sql::rows(sql))
        bars.append({r.value(label).toString(), r.value(QStringLiteral("人数")).toLongLong()});
    return bars;
}

}  // namespace

const QStringList& chartChoices() {
    static const QStringList c{QStringLiteral("按会员卡等级"), QStringLiteral("按出生日期"), QStringLiteral("按优惠方式"),
                               QStringLiteral("按职业单位")};
    return c;
}

QList<ChartBar> chartBars(const QString& choice) {
    if (choice == chartChoices()[0])
        return barsOf(QStringLiteral("select [会员卡等级],count([会员卡号]) as [人数] from [会员信息] group by [会员卡等级]"),
                      QStringLiteral("会员卡等级"));
    if (choice == chartChoices()[1]) {
        // Has to come first, since the query below reads the table it fills.
        rebuildBirthYears();
        return barsOf(dm().ADODS_csrqtj.sql(), QStringLiteral("出生日期"));
    }
    if (choice == chartChoices()[2])
        return barsOf(QStringLiteral("select [优惠方式],count([会员卡号]) as [人数] from [会员信息] group by [优惠方式]"),
                      QStringLiteral("优惠方式"));
    if (choice == chartChoices()[3])
        return barsOf(QStringLiteral("select [单位职业],count([会员卡号]) as [人数] from [会员信息] group by [单位职业]"),
                      QStringLiteral("单位职业"));
    return {};
}

}  // namespace reports
