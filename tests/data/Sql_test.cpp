#include <gtest/gtest.h>

#include <QDate>

#include "data/DbError.h"
#include "data/Sql.h"
#include "support/TestDb.h"

namespace {

using namespace data;

class SqlTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.exec(QStringLiteral("delete from [事件名称]"));
        for (const char* name : {"生日", "续卡", "回访"})
            sql::execute(QStringLiteral("insert into [事件名称] ([事件名称]) values(:m)"), {{"m", QString::fromUtf8(name)}});
    }
    support::TestDb db;
};

TEST_F(SqlTest, RowRowsScalarAndExecuteBindTheirParameters) {
    const QString byName = QStringLiteral("select [事件名称] from [事件名称] where [事件名称]=:m");
    EXPECT_EQ(sql::row(byName, {{"m", QStringLiteral("续卡")}}),
              (QVariantMap{{QStringLiteral("事件名称"), QStringLiteral("续卡")}}));
    EXPECT_EQ(sql::row(byName, {{"m", QStringLiteral("x' or '1'='1")}}), std::nullopt);  // bound, never spliced
    EXPECT_EQ(sql::scalar(QStringLiteral("select count(*) from [事件名称]")).toInt(), 3);
    EXPECT_TRUE(sql::scalar(byName, {{"m", QStringLiteral("无")}}).isNull());

    EXPECT_EQ(sql::execute(QStringLiteral("delete from [事件名称] where [事件名称]<>:m"), {{"m", QStringLiteral("生日")}}), 2);
    const QList<QVariantMap> left = sql::rows(QStringLiteral("select [事件名称] from [事件名称]"));
    EXPECT_EQ(left, (QList<QVariantMap>{{{QStringLiteral("事件名称"), QStringLiteral("生日")}}}));
    EXPECT_THROW(sql::rows(QStringLiteral("select * from [不存在的表]")), DbError);
}

// A statement run inside the loop over another's rows leaves that loop whole.
TEST_F(SqlTest, NestedUseKeepsTheOuterRows) {
    QStringList seen;
    for (const QVariantMap& r : sql::rows(QStringLiteral("select [事件名称] from [事件名称] order by rowid"))) {
        const QString name = r.value(QStringLiteral("事件名称")).toString();
        seen << name + QLatin1Char('=') +
                    sql::scalar(QStringLiteral("select count(*) from [事件名称] where [事件名称]<=:m"), {{"m", name}})
                        .toString();
        sql::execute(QStringLiteral("update [事件名称] set [事件名称]=:m where [事件名称]=:m"), {{"m", name}});
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("生日=2"), QStringLiteral("续卡=3"), QStringLiteral("回访=1")}));
}

// The row view reads the loop's own row while the loop writes through other
// statements; it stops where the caller says; a prepared write runs again
// with what was bound since.
TEST_F(SqlTest, RowViewLoopStopsWhereToldAndPreparedWriteRunsAgain) {
    const QString ordered = QStringLiteral("select [事件名称] from [事件名称] where [事件名称]<>:m order by rowid");
    QStringList seen;
    sql::forEach(ordered, {{"m", QStringLiteral("无")}}, [&](const sql::RowView& r) {
        const QString name = r.value(QStringLiteral("事件名称")).toString();
        sql::execute(QStringLiteral("update [事件名称] set [事件名称]=:m where [事件名称]=:m"), {{"m", name}});
        seen << name + QLatin1Char('/') + r.value(QStringLiteral("没有的列")).toString();
        return name != QStringLiteral("续卡");
    });
    EXPECT_EQ(seen, (QStringList{QStringLiteral("生日/"), QStringLiteral("续卡/")}));

    const auto name = [](const sql::RowView& r) { return r.value(QStringLiteral("事件名称")).toString(); };
    EXPECT_EQ(sql::first(ordered, {{"m", QStringLiteral("生日")}}, name), QStringLiteral("续卡"));
    EXPECT_EQ(sql::first(ordered + QStringLiteral(" limit 0"), {{"m", QStringLiteral("生日")}}, name), std::nullopt);

    sql::Prepared insert(QStringLiteral("insert into [事件名称] ([事件名称]) values(:m)"));
    for (const char* n : {"开卡", "退卡"}) {
        insert.bind(":m", QString::fromUtf8(n));
        insert.run();
    }
    QStringList names;
    for (const QVariantMap& r : sql::rows(QStringLiteral("select [事件名称] from [事件名称] order by rowid")))
        names << r.value(QStringLiteral("事件名称")).toString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("生日"), QStringLiteral("续卡"), QStringLiteral("回访"),
                                  QStringLiteral("开卡"), QStringLiteral("退卡")}));
}

// Dates are bound in the canonical text, so the first day of a range keeps its rows.
TEST_F(SqlTest, DatesAreBoundAsCanonicalText) {
    db.exec(QStringLiteral("insert into [会员消费] ([消费编号],[消费日期]) values ('20250307001','2025-03-07 00:00:00')"));
    EXPECT_EQ(sql::scalar(QStringLiteral("select count(*) from [会员消费] where [消费日期]>=:d"), {{"d", QDate(2025, 3, 7)}})
                  .toInt(),
              1);
}

// A kept statement whose table gained a column reads with the new columns,
// not with the names it was first read with.
TEST_F(SqlTest, KeptStatementFollowsAChangedTable) {
    const QString all = QStringLiteral("select * from [事件名称] where [事件名称]=:m");
    EXPECT_EQ(sql::row(all, {{"m", QStringLiteral("续卡")}})->keys(), (QStringList{QStringLiteral("事件名称")}));
    db.exec(QStringLiteral("alter table [事件名称] add column [备注] TEXT default '无'"));
    EXPECT_EQ(
        sql::row(all, {{"m", QStringLiteral("续卡")}}),
        (QVariantMap{{QStringLiteral("事件名称"), QStringLiteral("续卡")}, {QStringLiteral("备注"), QStringLiteral("无")}}));
}

}  // namespace
