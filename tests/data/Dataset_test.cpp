#include <gtest/gtest.h>

#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/DateText.h"
#include "data/DbError.h"
#include "support/TestDb.h"

namespace {

using data::Filter;

void addMember(support::TestDb& db, const QString& card, const QString& name, const QString& phone = {}) {
    db.exec(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[联系电话]) values (:k,:n,:p)"),
            {{QStringLiteral("k"), card}, {QStringLiteral("n"), name}, {QStringLiteral("p"), phone}});
}

// A day is queried from 00:00:00 to 23:59:59 inclusive; a date stored
// without a time belongs to its own day.
TEST(Dataset, DayRangeIncludesTheWholeDayAndNothingAfter) {
    support::TestDb db;
    const struct {
        const char* number;
        QVariant when;
    } rows[] = {
        {"20250306999", QDateTime(QDate(2025, 3, 6), QTime(23, 59, 59))},
        {"20250307001", QDate(2025, 3, 7)},
        {"20250307002", QDateTime(QDate(2025, 3, 7), QTime(23, 59, 30))},
        {"20250308001", QDateTime(QDate(2025, 3, 8), QTime(0, 0, 10))},
    };
    for (const auto& r : rows)
        db.exec(QStringLiteral("insert into [会员消费] ([消费编号],[消费日期]) values (:b,:d)"),
                {{QStringLiteral("b"), QString::fromLatin1(r.number)}, {QStringLiteral("d"), r.when}});
    auto& q = db.dm().ADOQ_hyxfhz;
    q.setParam(QStringLiteral("time1"), data::DateText::dayStart(QDate(2025, 3, 7)));
    q.setParam(QStringLiteral("time2"), data::DateText::dayEnd(QDate(2025, 3, 7)));
    q.open();
    QStringList numbers;
    for (; !q.eof(); q.next()) numbers.append(q.field(QStringLiteral("消费编号")).toString());
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("20250307001"), QStringLiteral("20250307002")}));
    EXPECT_EQ(db.scalar(QStringLiteral("select [消费日期] from [会员消费] where [消费编号]='20250307001'")).toString(),
              QStringLiteral("2025-03-07 00:00:00"));
}

// A command that fails half-way leaves every table as it was.
TEST(Dataset, FailedMultiStatementWriteLeavesDatabaseAsBefore) {
    support::TestDb db;
    db.exec(QStringLiteral(
        "create temp trigger fail_last before insert on [员工提成] begin select raise(abort,'磁盘已满'); end"));
    auto& c = db.conn();
    try {
        data::Transaction t(c);
        c.execute(QStringLiteral("update [会员信息] set [卡内余额]=100 where [会员卡号]='0000'"));
        c.execute(QStringLiteral("insert into [会员消费] ([消费编号]) values ('20250307001')"));
        c.execute(QStringLiteral("insert into [员工提成] ([员工姓名]) values ('李四')"));
        t.commit();
        FAIL() << "the trigger must fail the last statement";
    } catch (const data::DbError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("磁盘已满"));
    }
    EXPECT_EQ(db.scalar(QStringLiteral("select [卡内余额] from [会员信息] where [会员卡号]='0000'")).toDouble(), 0.0);
    EXPECT_EQ(db.count(QStringLiteral("会员消费")), 0);
    EXPECT_FALSE(c.inTransaction());
    // The connection is usable afterwards and a nested guard commits with its outer one.
    {
        data::Transaction outer(c);
        {
            data::Transaction inner(c);
            c.execute(QStringLiteral("insert into [会员消费] ([消费编号]) values ('20250307002')"));
            inner.commit();
        }
        {
            data::Transaction inner(c);
            c.execute(QStringLiteral("insert into [会员消费] ([消费编号]) values ('20250307003')"));
        }  // rolled back alone
        outer.commit();
    }
    EXPECT_EQ(db.count(QStringLiteral("会员消费")), 1);
    // A statement that fails in a guard of its own and is handled there
    // leaves the outer transaction going (on a server as well: a failure
    // ends the server's transaction unless rolled back to a savepoint).
    {
        data::Transaction outer(c);
        try {
            data::Transaction inner(c);
            c.execute(QStringLiteral("insert into [会员消费] ([消费编号]) values ('20250307002')"));  // taken
            inner.commit();
            ADD_FAILURE() << "the number is taken";
        } catch (const data::DbError&) {
        }
        c.execute(QStringLiteral("insert into [会员消费] ([消费编号]) values ('20250307004')"));
        outer.commit();
    }
    EXPECT_EQ(db.rows(QStringLiteral("select [消费编号] from [会员消费] order by [消费编号]")),
              (QList<QVariantMap>{{{QStringLiteral("消费编号"), QStringLiteral("20250307002")}},
                                  {{QStringLiteral("消费编号"), QStringLiteral("20250307004")}}}));
}

// Filters match the typed text literally, ignore case like the stored keys,
// and stay in force across close and reopen.
TEST(Dataset, FilterIsLiteralAndSurvivesReopen) {
    support::TestDb db;
    addMember(db, QStringLiteral("A001"), QStringLiteral("O'Neil"), QStringLiteral("13800001111"));
    addMember(db, QStringLiteral("a002"), QStringLiteral("50%折扣"), QStringLiteral("13900002222"));
    addMember(db, QStringLiteral("B003"), QStringLiteral("*星*"), QStringLiteral("02112345678"));
    db.exec(QStringLiteral("update [会员信息] set [出生日期]=:d where [会员卡号]='a002'"),
            {{QStringLiteral("d"), QDate(1990, 3, 7)}});
    db.exec(QStringLiteral("update [会员信息] set [出生日期]='1990-03-07 00:00:01' where [会员卡号]='B003'"));
    auto& ds = db.dm().ADODS_hyxx;
    ds.open();
    const struct {
        Filter filter;
        QStringList cards;
    } cases[] = {
        {Filter::contains(QStringLiteral("会员姓名"), QStringLiteral("'")), {QStringLiteral("A001")}},
        {Filter::contains(QStringLiteral("会员姓名"), QStringLiteral("%")), {QStringLiteral("a002")}},
        {Filter::contains(QStringLiteral("会员姓名"), QStringLiteral("*")), {QStringLiteral("B003")}},
        {Filter::contains(QStringLiteral("会员卡号"), QStringLiteral("a0")), {QStringLiteral("A001"), QStringLiteral("a002")}},
        {Filter::contains(QStringLiteral("联系电话"), QStringLiteral("138")) ||
             Filter::contains(QStringLiteral("会员卡号"), QStringLiteral("B")),
         {QStringLiteral("A001"), QStringLiteral("B003")}},
        {Filter::contains(QStringLiteral("联系电话"), QStringLiteral("1")) &&
             Filter::condition(QStringLiteral("会员卡号"), Filter::Op::Greater, QStringLiteral("A001")),
         {QStringLiteral("a002"), QStringLiteral("B003")}},
        {Filter::equals(QStringLiteral("会员卡号"), QStringLiteral("b003")), {QStringLiteral("B003")}},
        // A date compares with the stored date text, not with "2025-03-07".
        {Filter::equals(QStringLiteral("出生日期"), QDate(1990, 3, 7)), {QStringLiteral("a002")}},
        {Filter::condition(QStringLiteral("出生日期"), Filter::Op::Greater, QDate(1990, 3, 7)), {QStringLiteral("B003")}},
    };
    for (const auto& c : cases) {
        ds.setFilter(c.filter);
        QStringList got;
        for (ds.first(); !ds.eof(); ds.next()) got.append(ds.field(QStringLiteral("会员卡号")).toString());
        EXPECT_EQ(got, c.cards);
    }
    ds.setFilter(Filter::contains(QStringLiteral("会员姓名"), QStringLiteral("星")));
    ds.close();
    addMember(db, QStringLiteral("C004"), QStringLiteral("明星"));
    ds.open();
    EXPECT_EQ(ds.recordCount(), 2);
    ds.clearFilter();
    EXPECT_EQ(ds.recordCount(), 5);
}

TEST(Dataset, KeysCompareWithoutCaseAndAutoKeysNeverComeBack) {
    support::TestDb db;
    addMember(db, QStringLiteral("A001"), QStringLiteral("甲"));
    auto& q = db.dm().ADOQ_hykhxx;
    q.setParam(QStringLiteral("hykh"), QStringLiteral("a001"));
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_THROW(addMember(db, QStringLiteral("a001"), QStringLiteral("乙")), data::DbError);

    db.exec(QStringLiteral("insert into [商品类别] ([类别编号],[类别名称]) values ('01','洗护')"));
    const qint64 first = db.conn().lastInsertId();
    db.exec(QStringLiteral("delete from [商品类别] where [编号]=:b"), {{QStringLiteral("b"), first}});
    db.exec(QStringLiteral("insert into [商品类别] ([类别编号],[类别名称]) values ('02','美发')"));
    EXPECT_GT(db.conn().lastInsertId(), first);
}

// Working sets are appended by column position and edited in place.
TEST(Dataset, AppendByPositionAndEditInPlace) {
    support::TestDb db;
    auto& ds = db.dm().ADODS_tmpxfsp;
    ds.open();
    ds.appendRow({QVariant(), QStringLiteral("S001"), QStringLiteral("洗剪吹"), 30.0, 0.9, 2.0, 27.0, 54.0});
    ds.appendRow({QVariant(), QStringLiteral("S002"), QStringLiteral("焗油"), 80.0, 1.0, 1.0, 80.0, 80.0});
    ASSERT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.field(QStringLiteral("商品编号")).toString(), QStringLiteral("S002"));
    ds.setValue(0, QStringLiteral("数量"), 3.0);
    ds.deleteRow(1);
    const auto rows = db.rows(QStringLiteral("select * from [临时消费商品]"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][QStringLiteral("商品名称")].toString(), QStringLiteral("洗剪吹"));
    EXPECT_EQ(rows[0][QStringLiteral("数量")].toDouble(), 3.0);
    EXPECT_EQ(rows[0][QStringLiteral("折后单价")].toDouble(), 27.0);
}

// Rows are read as they are needed: a large list opens with one row read.
TEST(Dataset, LargeListOpensLazily) {
    support::TestDb db;
    {
        data::Transaction t(db.conn());
        for (int i = 0; i < 5000; ++i) addMember(db, QStringLiteral("%1").arg(10000 + i), QStringLiteral("会员"));
        t.commit();
    }
    auto& ds = db.dm().ADODS_hyxx;
    ds.open();
    EXPECT_LE(ds.fetchedCount(), 1);
    EXPECT_EQ(ds.value(300, 0).toString(), QStringLiteral("10299"));
    EXPECT_LT(ds.fetchedCount(), 1000);
    EXPECT_EQ(ds.recordCount(), 5001);
}

// A rollback on the connection does not break a list still being read.
TEST(Dataset, OpenListSurvivesARollback) {
    support::TestDb db;
    {
        data::Transaction t(db.conn());
        for (int i = 0; i < 600; ++i) addMember(db, QStringLiteral("%1").arg(20000 + i), QStringLiteral("会员"));
        t.commit();
    }
    auto& ds = db.dm().ADODS_hyxx;
    ds.open();
    ds.fetchMore(10);
    {
        data::Transaction t(db.conn());
        db.exec(QStringLiteral("update [会员信息] set [会员积分]=1"));
    }
    EXPECT_EQ(ds.recordCount(), 601);
}

// A statement run again is taken from the connection's cache; one that
// failed is as good as new, and two lists over the same text read apart.
TEST(Dataset, StatementsAreReusedAndStayIndependent) {
    support::TestDb db;
    auto& c = db.conn();
    const QString insert = QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名]) values (:k,:n)");
    c.execute(insert, {{QStringLiteral("k"), QStringLiteral("A1")}, {QStringLiteral("n"), QStringLiteral("甲")}});
    const int kept = c.cachedStatements();
    c.execute(insert, {{QStringLiteral("k"), QStringLiteral("A2")}, {QStringLiteral("n"), QStringLiteral("乙")}});
    EXPECT_EQ(c.cachedStatements(), kept);
    // The unique card refuses a copy; the same statement then runs again.
    EXPECT_THROW(c.execute(insert, {{QStringLiteral("k"), QStringLiteral("a1")}, {QStringLiteral("n"), QStringLiteral("丙")}}),
                 data::DbError);
    c.execute(insert, {{QStringLiteral("k"), QStringLiteral("A3")}});  // a missing parameter is null, not the last value
    EXPECT_EQ(
        db.scalar(QStringLiteral("select count(*) from [会员信息] where [会员卡号]='A3' and [会员姓名] is null")).toInt(), 1);

    data::Dataset first(c, QStringLiteral("first"), QStringLiteral("select [会员卡号] from [会员信息] order by [会员卡号]"));
    data::Dataset second(c, QStringLiteral("second"), first.sql());
    first.open();
    second.open();
    first.next();
    EXPECT_EQ(first.field(QStringLiteral("会员卡号")).toString(), QStringLiteral("A1"));
    EXPECT_EQ(second.field(QStringLiteral("会员卡号")).toString(), QStringLiteral("0000"));
    EXPECT_EQ(second.recordCount(), 4);
    EXPECT_EQ(first.recordCount(), 4);
    // A table changed under a kept statement is read as it now is.
    first.setSql(QStringLiteral("select * from [会员信息] where [会员卡号]='A1'"));
    first.open();
    EXPECT_LT(first.columnIndex(QStringLiteral("新列")), 0);
    first.close();
    db.exec(QStringLiteral("alter table [会员信息] add column [新列] TEXT"));
    first.open();
    EXPECT_GE(first.columnIndex(QStringLiteral("新列")), 0);
}

// Lists opened together read what each reads alone (on a server in one
// trip); one that fails is told, and the connection goes on working.
TEST(Dataset, ListsOpenedTogetherReadAsAloneAndAFailureIsTold) {
    support::TestDb db;
    addMember(db, QStringLiteral("A1"), QStringLiteral("甲"));
    addMember(db, QStringLiteral("B2"), QStringLiteral("乙"));
    for (const char* number : {"20250307001", "20250307002"})
        db.exec(QStringLiteral("insert into [会员消费] ([消费编号],[会员卡号],[消费金额]) values (:b,'A1',12.5)"),
                {{QStringLiteral("b"), QString::fromLatin1(number)}});
    auto& c = db.conn();
    auto& sales = db.dm().ADOQ_xfxx;
    auto& bills = db.dm().ADOQ_gzd;
    data::Dataset members(c, QStringLiteral("members"), QStringLiteral("select [会员卡号],[会员姓名] from [会员信息]"));
    members.setFilter(Filter::contains(QStringLiteral("会员姓名"), QStringLiteral("乙")));
    const auto column = [](data::Dataset& ds, const QString& name) {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next()) out.append(ds.field(name).toString());
        return out.join(QLatin1Char(' '));
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        sales.close();
        sales.setParam(QStringLiteral("hykh"), QStringLiteral("A1"));
        bills.setParam(QStringLiteral("hykh"), QStringLiteral("A1"));
        data::Dataset::openTogether({&sales, &bills, &members});
        EXPECT_EQ(column(sales, QStringLiteral("消费编号")), QStringLiteral("20250307002 20250307001"));
        sales.first();
        EXPECT_EQ(sales.field(QStringLiteral("消费金额")).toDouble(), 12.5);
        EXPECT_TRUE(bills.isOpen());
        EXPECT_EQ(bills.recordCount(), 0);
        EXPECT_EQ(column(members, QStringLiteral("会员卡号")), QStringLiteral("B2"));
    }
    // A column that is not there; on a server also a value the server
    // refuses only as the statement runs, among the others.
    QStringList wrongs = {QStringLiteral("select [无此列] from [会员信息]")};
    if (support::TestDb::onServer())
        wrongs.append(QStringLiteral("select [会员卡号] from [会员信息] where [会员积分]=:hykh"));
    for (const QString& sql : wrongs) {
        SCOPED_TRACE(sql.toStdString());
        data::Dataset wrong(c, QStringLiteral("wrong"), sql);
        wrong.setParam(QStringLiteral("hykh"), QStringLiteral("不是数"));
        EXPECT_THROW(data::Dataset::openTogether({&sales, &wrong, &members}), data::DbError);
        EXPECT_FALSE(wrong.isOpen());
        EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from [会员信息]")).toInt(), 3);
    }
    data::Dataset::openTogether({&sales, &members});
    EXPECT_EQ(sales.recordCount(), 2);
    EXPECT_EQ(members.recordCount(), 1);
}

// Lists opened together after writes sent without waiting go in the writes'
// trip, read what they wrote, and raise the error of a write that failed.
TEST(Dataset, ListsOpenedTogetherAfterSentWritesReadThemOrTellTheirFailure) {
    support::TestDb db;
    addMember(db, QStringLiteral("A1"), QStringLiteral("甲"));
    db.exec(
        QStringLiteral("create trigger refuse_bad before insert on [会员信息] when new.[会员卡号]='坏' "
                       "begin select raise(abort, '磁盘已满'); end"));
    auto& c = db.conn();
    data::Dataset members(c, QStringLiteral("members"),
                          QStringLiteral("select [会员卡号] from [会员信息] order by [会员卡号]"));
    data::Dataset count(c, QStringLiteral("count"), QStringLiteral("select count(*) as [n] from [会员信息]"));
    const QString insert = QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名]) values (:k,'乙')");
    const int start = db.count(QStringLiteral("会员信息"));
    {
        data::Transaction t(c);
        c.send(insert, {{QStringLiteral("k"), QStringLiteral("B2")}});
        data::Dataset::openTogether({&members, &count});
        EXPECT_EQ(c.unanswered(), 0);
        EXPECT_EQ(members.recordCount(), start + 1);
        EXPECT_EQ(count.field(QStringLiteral("n")).toInt(), start + 1);
        t.commit();
    }
    members.close();
    count.close();
    const std::string before = db.dumpAll();
    {
        data::Transaction t(c);
        try {
            // The file engine refuses the write itself at once.
            c.send(insert, {{QStringLiteral("k"), QStringLiteral("C3")}});
            c.send(insert, {{QStringLiteral("k"), QStringLiteral("坏")}});
            data::Dataset::openTogether({&members, &count});
            ADD_FAILURE() << "opened";
        } catch (const data::DbError& e) {
            EXPECT_TRUE(e.text().contains(QStringLiteral("磁盘已满"))) << e.text().toStdString();
        }
        EXPECT_EQ(c.unanswered(), 0);
    }
    EXPECT_EQ(db.dumpAll(), before);
}

}  // namespace
