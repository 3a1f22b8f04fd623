#include <gtest/gtest.h>

#include <QDate>

#include "data/Connection.h"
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
    QStringList names() {
        QStringList out;
        for (const QVariantMap& r : sql::rows(QStringLiteral("select [事件名称] from [事件名称] order by rowid")))
            out << r.value(QStringLiteral("事件名称")).toString();
        return out;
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
    EXPECT_EQ(names(), (QStringList{QStringLiteral("生日"), QStringLiteral("续卡"), QStringLiteral("回访"),
                                    QStringLiteral("开卡"), QStringLiteral("退卡")}));
}

// A kept write still runs after more distinct statements than a server desk
// remembers the translations of: it keeps its own.
TEST_F(SqlTest, AKeptWriteOutlivesThousandsOfOtherStatements) {
    sql::Prepared insert(QStringLiteral("insert into [事件名称] ([事件名称]) values(:m)"));
    for (int i = 0; i < 4200; ++i) ASSERT_EQ(sql::scalar(QStringLiteral("select %1").arg(i)).toInt(), i);
    insert.bind(":m", QStringLiteral("开卡"));
    insert.run();
    EXPECT_EQ(names(),
              (QStringList{QStringLiteral("生日"), QStringLiteral("续卡"), QStringLiteral("回访"), QStringLiteral("开卡")}));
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

// Writes sent without waiting: on a server they are still unanswered after
// the sending and answered with the next statement that waits, which sees
// what they wrote; the file engine runs each at once. Outside a transaction
// a write waits as ever.
TEST_F(SqlTest, SentWritesAreAnsweredWithTheNextStatementThatWaits) {
    // On a server at least the writes are unanswered (the begin may be too).
    const auto unanswered = [this](int writes) {
        if (support::TestDb::onServer())
            EXPECT_GE(db.conn().unanswered(), writes);
        else
            EXPECT_EQ(db.conn().unanswered(), 0);
    };
    sql::Prepared insert(QStringLiteral("insert into [事件名称] ([事件名称]) values(:m)"));
    {
        Transaction t(db.conn());
        sql::send(QStringLiteral("insert into [事件名称] ([事件名称]) values(:m)"), {{"m", QStringLiteral("开卡")}});
        insert.bind(":m", QStringLiteral("退卡"));
        insert.send();
        unanswered(2);
        EXPECT_EQ(sql::scalar(QStringLiteral("select count(*) from [事件名称]")).toInt(), 5);
        EXPECT_EQ(db.conn().unanswered(), 0);
        // Answered by the commit alone.
        sql::send(QStringLiteral("delete from [事件名称] where [事件名称]=:m"), {{"m", QStringLiteral("回访")}});
        unanswered(1);
        t.commit();
        EXPECT_EQ(db.conn().unanswered(), 0);
    }
    EXPECT_EQ(names(),
              (QStringList{QStringLiteral("生日"), QStringLiteral("续卡"), QStringLiteral("开卡"), QStringLiteral("退卡")}));
    sql::send(QStringLiteral("delete from [事件名称] where [事件名称]=:m"), {{"m", QStringLiteral("开卡")}});
    EXPECT_EQ(db.conn().unanswered(), 0);
    EXPECT_EQ(names().size(), 3);
}

// A sent write that fails raises its own error where its answer is read (the
// next read, the commit, a guard's end), and the transaction rolls back whole:
// the writes before and after it leave nothing. So does a command that gives
// up (a refusal) with writes still unanswered. The connection works on.
TEST_F(SqlTest, AFailingSentWriteRollsTheWholeTransactionBack) {
    db.exec(
        QStringLiteral("create trigger refuse_bad before insert on [事件名称] when new.[事件名称]='坏' "
                       "begin select raise(abort, '磁盘已满'); end"));
    const auto insert = [](const char* name) {
        sql::send(QStringLiteral("insert into [事件名称] ([事件名称]) values(:m)"), {{"m", QString::fromUtf8(name)}});
    };
    const std::string before = db.dumpAll();
    enum class End { Read, Commit, GiveUp };
    for (const End end : {End::Read, End::Commit, End::GiveUp}) {
        SCOPED_TRACE(static_cast<int>(end));
        try {
            Transaction t(db.conn());
            insert("开卡");
            sql::send(QStringLiteral("update [事件名称] set [事件名称]='改' where [事件名称]='生日'"));
            if (end != End::GiveUp) insert("坏");
            insert("退卡");
            if (end == End::GiveUp) throw std::runtime_error("given up");
            if (end == End::Read) (void)sql::scalar(QStringLiteral("select count(*) from [事件名称]"));
            t.commit();
            ADD_FAILURE() << "committed";
        } catch (const DbError& e) {
            EXPECT_NE(end, End::GiveUp);
            EXPECT_TRUE(e.text().contains(QStringLiteral("磁盘已满"))) << e.text().toStdString();
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(end, End::GiveUp) << e.what();
        }
        EXPECT_FALSE(db.conn().inTransaction());
        EXPECT_EQ(db.conn().unanswered(), 0);
        EXPECT_EQ(db.dumpAll(), before);
    }
    // Outside a transaction the failure raises at once.
    EXPECT_THROW(insert("坏"), DbError);
    // Inside a guard of its own, the failure ends the guard only.
    {
        Transaction t(db.conn());
        insert("开卡");
        try {
            Transaction guard(db.conn());
            insert("坏");
            guard.commit();
            ADD_FAILURE() << "the guard committed";
        } catch (const DbError&) {
        }
        insert("退卡");
        t.commit();
    }
    EXPECT_EQ(names(), (QStringList{QStringLiteral("生日"), QStringLiteral("续卡"), QStringLiteral("回访"),
                                    QStringLiteral("开卡"), QStringLiteral("退卡")}));
}

// On a server a statement that failed ends the transaction; a commit after a
// failure handled without a guard of its own commits nothing and says so.
TEST_F(SqlTest, ACommitAfterAFailureOnAServerRaises) {
    if (!support::TestDb::onServer()) GTEST_SKIP() << "the file engine undoes the failed statement alone";
    const std::string before = db.dumpAll();
    {
        Transaction t(db.conn());
        sql::execute(QStringLiteral("insert into [事件名称] ([事件名称]) values('开卡')"));
        EXPECT_THROW(sql::execute(QStringLiteral("select * from [不存在的表]")), DbError);
        EXPECT_THROW(t.commit(), DbError);
    }
    EXPECT_EQ(db.dumpAll(), before);
}

// Reads made together give each select's first row in order (nullopt for
// none), see the writes sent before them, and raise the first failure.
TEST_F(SqlTest, FirstRowsOfSelectsReadTogether) {
    const QString byName = QStringLiteral("select [事件名称] from [事件名称] where [事件名称]=:m");
    Transaction t(db.conn());
    sql::send(QStringLiteral("insert into [事件名称] ([事件名称]) values(:m)"), {{"m", QStringLiteral("开卡")}});
    const auto rows = sql::firstRows({{byName, {{"m", QStringLiteral("开卡")}}},
                                      {QStringLiteral("select count(*) as [n] from [事件名称]"), {}},
                                      {byName, {{"m", QStringLiteral("无")}}},
                                      {QStringLiteral("select [事件名称] from [事件名称] order by rowid"), {}}});
    EXPECT_EQ(db.conn().unanswered(), 0);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (QVariantMap{{QStringLiteral("事件名称"), QStringLiteral("开卡")}}));
    EXPECT_EQ(rows[1]->value(QStringLiteral("n")).toInt(), 4);
    EXPECT_EQ(rows[2], std::nullopt);
    EXPECT_EQ(rows[3], (QVariantMap{{QStringLiteral("事件名称"), QStringLiteral("生日")}}));
    EXPECT_THROW(
        sql::firstRows({{byName, {{"m", QStringLiteral("开卡")}}}, {QStringLiteral("select * from [不存在的表]"), {}}}),
        DbError);
}

}  // namespace
