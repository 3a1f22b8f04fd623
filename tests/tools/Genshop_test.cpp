/*
 * Runs the genshop program as a separate process and reads the databases it writes through the
 * data classes. The test makes a small shop, compares row counts with the requested sizes and
 * looks for rows whose stored totals disagree with their details. It then makes two more shops:
 * one with the same options, whose tables must match, and one with another seed, whose sale lines
 * must differ.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "data/Connection.h"
#include "data/Dataset.h"
#include "support/TestDb.h"

namespace {

// The EXPECT checks record a failure and go on, so the path is returned even when the program
// failed; opening it is then the next thing to go wrong.
QString generate(const QTemporaryDir& dir, const QString& name, const QStringList& extra = {}) {
    const QString path = dir.filePath(name);
    QProcess p;
    // The fixed --today matters: without it the program counts from the current date, and runs on
    // two different days would differ.
    p.start(QStringLiteral(MRY_GENSHOP),
            QStringList{QStringLiteral("--members"), QStringLiteral("300"), QStringLiteral("--goods"), QStringLiteral("60"),
                        QStringLiteral("--sales"), QStringLiteral("900"), QStringLiteral("--lines"), QStringLiteral("2500"),
                        QStringLiteral("--today"), QStringLiteral("2025-06-30")} +
                extra + QStringList{path});
    // A run that takes longer than a minute fails the test.
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    return path;
}

// Every stored total agrees with the rows it sums, as the rules keep them.
TEST(Genshop, ShopIsConsistentAndDeterministic) {
    QTemporaryDir dir;
    const QString path = generate(dir, QStringLiteral("a.cld"));
    data::Connection c;
    c.open(path, support::kDbKey);
    auto n = [&](const QString& sql) { return c.scalar(sql).toLongLong(); };
    EXPECT_EQ(n(QStringLiteral("select count(*) from [会员信息]")), 301);  // with the walk-in card
    EXPECT_EQ(n(QStringLiteral("select count(*) from [商品信息]")), 60);
    EXPECT_EQ(n(QStringLiteral("select count(*) from [会员消费]")), 900);
    EXPECT_EQ(n(QStringLiteral("select count(*) from [消费商品]")), 2500);
    // Two members in five get a birthday reminder: 300 * 2 / 5 = 120.
    EXPECT_EQ(n(QStringLiteral("select count(*) from [事件提醒]")), 120);
    // With 900 sales the candidates for a held bill are k = 150, 450 and 750. One that falls to a
    // walk-in customer is settled instead, so the two tables are compared with each other and not
    // with a fixed number.
    EXPECT_EQ(n(QStringLiteral("select count(*) from [挂帐单]")),
              n(QStringLiteral("select count(*) from [会员消费] where [结帐状态]='挂单'")));
    EXPECT_GT(n(QStringLiteral("select count(*) from [挂帐单]")), 0);
    EXPECT_GT(n(QStringLiteral("select count(*) from [员工提成]")), 0);
    // More than one level shows that the points earned in the sales moved some members up.
    EXPECT_EQ(n(QStringLiteral("select count(distinct [会员卡等级]) from [会员信息] where [会员卡号]<>'0000'")) > 1, true);
    // In cents: the balance is what came in less what was paid from the card.
    const char* const checks[] = {
        "select count(*) from [会员信息] m where [会员卡号]<>'0000' and round(m.[卡内余额]*100) <> "
        "round(100*(select coalesce(sum([实际到账]),0) from [会员充值] r where r.[会员卡号]=m.[会员卡号]) - "
        "100*(select coalesce(sum([储值卡]),0) from [会员消费] s where s.[会员卡号]=m.[会员卡号]))",
        "select count(*) from [会员信息] m where [会员卡号]<>'0000' and round(m.[累计消费]*100) <> "
        "round(100*(select coalesce(sum([消费金额]),0) from [会员消费] s where s.[会员卡号]=m.[会员卡号]))",
        "select count(*) from [会员信息] m where [会员卡号]<>'0000' and m.[会员积分] <> "
        "(select coalesce(sum([所得积分]),0) from [会员消费] s where s.[会员卡号]=m.[会员卡号])",
        "select count(*) from [会员消费] s where round(s.[消费金额]*100) <> "
        "(select round(sum([折后金额])*100) from [消费商品] l where l.[消费编号]=s.[消费编号])",
        "select count(*) from [会员消费] where [结帐状态]='已结帐' and round([消费金额]*100) <> "
        "round(([储值卡]+[现金]+[信用卡]+[支付宝]+[微信])*100)",
        "select count(*) from [会员信息] m join [储值卡等级] l on l.[会员卡等级]=m.[会员卡等级] "
        "where m.[会员卡号]<>'0000' and (m.[会员积分] < l.[积分区间（上）] or m.[会员积分] > l.[积分区间（下）])",
        "select count(*) from [商品信息] g where g.[所属类别]<>'服务类' and g.[数量] <> "
        "(select sum([数量]) from [商品进退单] j where j.[商品编号]=g.[商品编号]) - "
        "(select coalesce(sum([数量]),0) from [消费商品] l where l.[商品编号]=g.[商品编号])",
        "select count(*) from [会员消费] where length([消费编号])<>11 or substr([消费编号],1,8)<>"
        "replace(substr([消费日期],1,10),'-','')",
        "select count(*) from [会员信息] where [会员卡号]<>'0000' and [出生日期] not like '____-__-__ 00:00:00'",
    };
    // Each query counts the rows that break one rule, so 0 means the rule holds, and the SQL is
    // printed when it does not. Money is compared in rounded cents because a value such as 0.1 has
    // no exact binary form.
    for (const char* sql : checks) EXPECT_EQ(n(QString::fromUtf8(sql)), 0) << sql;
    c.close();

    // The same seed gives the same shop (the password hashes aside, which are salted).
    const QString again = generate(dir, QStringLiteral("b.cld"));
    data::Connection a, b;
    a.open(path, support::kDbKey);
    b.open(again, support::kDbKey);
    // Turns a table into one string per row in rowid order, so that comparing two lists covers
    // both the cells and the order in which rows were inserted.
    auto contents = [](data::Connection& conn, const char* table) {
        data::Dataset q(conn, QStringLiteral("all"),
                        QStringLiteral("select * from [%1] order by rowid").arg(QString::fromUtf8(table)));
        q.open();
        QStringList rows;
        for (; !q.eof(); q.next()) {
            QStringList cells;
            for (const QString& col : q.columns()) cells.append(q.field(col).toString());
            rows.append(cells.join(QLatin1Char('|')));
        }
        return rows;
    };
    for (const char* table : {"会员信息", "商品信息", "会员消费", "消费商品", "会员充值", "员工提成", "事件提醒", "到期提醒"})
        EXPECT_EQ(contents(a, table), contents(b, table)) << table;
    // The sizes stay the same here, so the line count does too; what has to differ is the goods
    // and quantities drawn.
    data::Connection other;
    other.open(generate(dir, QStringLiteral("c.cld"), {QStringLiteral("--seed"), QStringLiteral("7")}), support::kDbKey);
    EXPECT_NE(contents(a, "消费商品"), contents(other, "消费商品"));
}

}  // namespace
