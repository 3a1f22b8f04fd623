/*
 * Splits the commission of a service line among employees by way of work tables. begin lists the
 * employees as free, give moves a name over to the shares and takeBack returns it, each in one
 * transaction so that a name is not left in both tables or in neither. confirm copies the shares
 * to [临时员工提成] and leaves them in place until the next begin.
 */
#include "staff/Commission.h"

#include "data/Connection.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "data/Sql.h"

namespace staff {

using data::Money::fromCents;
using data::Money::roundHalfEven;

double commissionMoney(int type, double listPrice, double quantity, double share) {
    // For type 1 the share is a percentage, and price times percent is already in cents: 80 * 2 *
    // 10 = 1600, or 16.00. Otherwise it is an amount per unit: 100 * 2 * 5 = 1000, or 10.00.
    if (type == 1) return fromCents(roundHalfEven(listPrice * quantity * share));
    return fromCents(roundHalfEven(100.0 * quantity * share));
}

double serviceVolume(double listPrice, double quantity) { return listPrice * quantity; }

data::Dataset& CommissionSplit::sharesList(int type) {
    data::Dataset& list = dm().ADODS_tmptc;
    list.setSql(type == 1 ? sqltext::kTmptcRate : sqltext::kTmptcAmount);
    return list;
}

void CommissionSplit::begin() {
    data::Transaction t(dm().mainADOC);
    data::sql::execute(QStringLiteral("delete from [所有员工]"));
    data::sql::execute(
        QStringLiteral("insert into [所有员工] ([员工姓名]) select [员工姓名] from [员工信息] order by [编号]"));
    data::sql::execute(QStringLiteral("delete from [临时提成]"));
    t.commit();
}

// The margin absorbs floating-point error: 0.3 - 0.1 leaves slightly less than 0.2, yet a share of
// 0.2 must still fit.
bool CommissionSplit::exceeds(double share, double remaining) { return share > remaining + 0.0001; }

void CommissionSplit::give(const QString& employee, double share) {
    data::Transaction t(dm().mainADOC);
    data::sql::execute(QStringLiteral("insert into [临时提成] ([员工姓名],[提成金额]) values(:ygxm,:tcje)"),
                       {{QStringLiteral("ygxm"), employee}, {QStringLiteral("tcje"), share}});
    data::sql::execute(QStringLiteral("delete from [所有员工] where [员工姓名]=:ygxm"), {{QStringLiteral("ygxm"), employee}});
    t.commit();
}

double CommissionSplit::takeBack(const QString& employee) {
    const QVariantMap p{{QStringLiteral("ygxm"), employee}};
    // Read before the rows are deleted, since the caller gets the share back; with no rows the sum
    // is null and gives 0.
    const double share =
        data::sql::scalar(QStringLiteral("select sum([提成金额]) from [临时提成] where [员工姓名]=:ygxm"), p).toDouble();
    data::Transaction t(dm().mainADOC);
    data::sql::execute(QStringLiteral("insert into [所有员工] ([员工姓名]) values(:ygxm)"), p);
    data::sql::execute(QStringLiteral("delete from [临时提成] where [员工姓名]=:ygxm"), p);
    t.commit();
    return share;
}

int CommissionSplit::givenCount() { return data::sql::scalar(QStringLiteral("select count(*) from [临时提成]")).toInt(); }

QString CommissionSplit::confirm(int type, double listPrice, double quantity, qint64 lineKey) {
    const QList<QVariantMap> given = data::sql::rows(
        QStringLiteral("select [员工姓名],[提成金额] from [临时提成] order by rowid"));
    QString names;
    data::Transaction t(dm().mainADOC);
    for (const QVariantMap& g : given) {
        const QString name = g.value(QStringLiteral("员工姓名")).toString();
        data::sql::execute(
            QStringLiteral("insert into [临时员工提成] ([员工姓名],[提成比例],[数量],[消费金额],[提成类别],[标记编号]) "
                           "values(:ygxm,:tcbl,:sl,:xfje,:tclb,:bjbh)"),
            {{QStringLiteral("ygxm"), name},
             {QStringLiteral("tcbl"), g.value(QStringLiteral("提成金额"))},
             {QStringLiteral("sl"), quantity},
             {QStringLiteral("xfje"), listPrice},
             {QStringLiteral("tclb"), type},
             {QStringLiteral("bjbh"), lineKey}});
        // Each name is followed by a semicolon, so two shares give "A;B;" and none gives an empty
        // string.
        names += name + QLatin1Char(';');
    }
    t.commit();
    return names;
}

}  // namespace staff
