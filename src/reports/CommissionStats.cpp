/*
 * Fills two report tables from the commission rows of a period: running totals per employee, and a
 * row-by-row list for one employee. Both builds read through the same query text and commit the
 * emptying of their table together with its refilling. The summary works out commissions with
 * unroundedCents(), while the detail takes them from the staff module, so a change to the
 * commission formula concerns both places.
 */
#include "reports/CommissionStats.h"

#include "data/Connection.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "data/Sql.h"
#include "staff/Commission.h"

namespace reports {

namespace {

using data::Money::fromCents;
using data::Money::roundHalfEven;
using data::Money::toCents;

// Both bounds are inclusive. The %1 takes an extra condition: nothing for the summary, a match on
// the employee's name for the detail.
const QString kRangeRows = QStringLiteral(
    "select [员工姓名],[提成比例],[数量],[消费金额],[提成类别],[日期],[会员卡号],[会员姓名],[消费编号],[标记编号] "
    "from [员工提成] where [日期]>=:time1 and [日期]<=:time2 %1 order by rowid");

// A row's commission in cents, not rounded.
double unroundedCents(qint64 kind, double amount, double quantity, double rate) {
    // For kind 1 the rate is a percentage, so the division by 100 and the conversion from yuan to
    // cents cancel out: 50 yuan, quantity 2 and rate 10 give 1000 cents. For other kinds the rate
    // is yuan per unit: quantity 2 and rate 3 give 600 cents.
    return kind == 1 ? amount * quantity * rate : 100.0 * quantity * rate;
}

QVariantMap rangeParams(const Bounds& b) { return {{QStringLiteral("time1"), b.time1}, {QStringLiteral("time2"), b.time2}}; }

void clearSummary() { data::sql::execute(QStringLiteral("delete from [员工提成汇总]")); }
void clearDetail() { data::sql::execute(QStringLiteral("delete from [员工提成明细]")); }

}  // namespace

void clearCommissionTables() {
    data::Transaction t(dm().mainADOC);
    clearSummary();
    clearDetail();
    t.commit();
}

void buildCommissionSummary(const Bounds& range) {
    data::Transaction t(dm().mainADOC);
    clearSummary();
    for (const QVariantMap& row : data::sql::rows(kRangeRows.arg(QString()), rangeParams(range))) {
        const QString name = row.value(QStringLiteral("员工姓名")).toString();
        const double amount = row.value(QStringLiteral("消费金额")).toDouble();
        const double quantity = row.value(QStringLiteral("数量")).toDouble();
        const double cents = unroundedCents(row.value(QStringLiteral("提成类别")).toLongLong(), amount, quantity,
                                            row.value(QStringLiteral("提成比例")).toDouble());
        const QVariantMap key{{QStringLiteral("ygxm"), name}};
        // The summary table itself carries the running totals. Null means the employee has no row
        // yet: it counts as 0 in the sum below and selects the insert instead of the update.
        const QVariant s0 = data::sql::scalar(QStringLiteral("select [服务总额] from [员工提成汇总] where [员工姓名]=:ygxm"),
                                              key);
        const double t0 =
            data::sql::scalar(QStringLiteral("select [提成金额] from [员工提成汇总] where [员工姓名]=:ygxm"), key).toDouble();
        // The stored total goes back to whole cents before the new commission is added. A total of
        // 0.10 with 2.5 cents added is 12.5, which rounds half to even as 12 and is stored as
        // 0.12; another 2.5 makes 14.5 and then 14, not the 15 an exact sum would give.
        const QVariantMap values{{QStringLiteral("ygxm"), name},
                                 {QStringLiteral("fwze"), s0.toDouble() + amount * quantity},
                                 {QStringLiteral("tcje"), fromCents(roundHalfEven(double(toCents(t0)) + cents))}};
        if (s0.isNull())
            data::sql::execute(
                QStringLiteral("insert into [员工提成汇总] ([员工姓名],[服务总额],[提成金额]) values(:ygxm,:fwze,:tcje)"),
                values);
        else
            data::sql::execute(
                QStringLiteral("update [员工提成汇总] set [服务总额]=:fwze,[提成金额]=:tcje where [员工姓名]=:ygxm"), values);
    }
    t.commit();
}

void buildCommissionDetail(const Bounds& range, const QString& employee) {
    data::Transaction t(dm().mainADOC);
    clearDetail();
    QVariantMap params = rangeParams(range);
    params.insert(QStringLiteral("ygxm"), employee);
    for (const QVariantMap& row : data::sql::rows(kRangeRows.arg(QStringLiteral("and [员工姓名]=:ygxm")), params)) {
        const qint64 kind = row.value(QStringLiteral("提成类别")).toLongLong();
        const double amount = row.value(QStringLiteral("消费金额")).toDouble();
        const double quantity = row.value(QStringLiteral("数量")).toDouble();
        const double rate = row.value(QStringLiteral("提成比例")).toDouble();
        // Looked up for each row. A row whose goods line is not found is still listed, with an
        // empty name.
        const QVariant goods = data::sql::scalar(
            QStringLiteral("select [商品名称] from [消费商品] where [消费编号]=:xfbh and [标记编号]=:bjbh"),
            {{QStringLiteral("xfbh"), row.value(QStringLiteral("消费编号"))},
             {QStringLiteral("bjbh"), row.value(QStringLiteral("标记编号"))}});
        // The rate column is a percentage, so rows paid a fixed sum per unit store 0 there rather
        // than their yuan rate.
        data::sql::execute(
            QStringLiteral(
                "insert into [员工提成明细] ([日期],[会员卡号],[会员姓名],[消费项目],[提成类型],[消费总额],[提成比例],[提成金额]) "
                "values(:rq,:hykh,:hyxm,:xfxm,:tclx,:xfze,:tcbl,:tcje)"),
            {{QStringLiteral("rq"), row.value(QStringLiteral("日期"))},
             {QStringLiteral("hykh"), row.value(QStringLiteral("会员卡号"))},
             {QStringLiteral("hyxm"), row.value(QStringLiteral("会员姓名"))},
             {QStringLiteral("xfxm"), goods.isNull() ? QString() : goods.toString()},
             {QStringLiteral("tclx"), kind == 1 ? QStringLiteral("按比例提成") : QStringLiteral("按金额提成")},
             {QStringLiteral("xfze"), data::Money::roundCents(amount * quantity)},
             {QStringLiteral("tcbl"), kind == 1 ? rate : 0.0},
             {QStringLiteral("tcje"), staff::commissionMoney(static_cast<int>(kind), amount, quantity, rate)}});
    }
    t.commit();
}

}  // namespace reports
