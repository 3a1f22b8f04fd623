#include <gtest/gtest.h>

#include "data/Dataset.h"
#include "data/Filter.h"
#include "data/ServerSql.h"
#include "support/TestDb.h"

namespace {

using data::server::translate;

TEST(ServerSql, TranslatesTheSystemsDialect) {
    struct Case {
        const char* sql;
        const char* server;
    };
    const Case cases[] = {
        // bracketed names, named parameters (one name, one number), literals
        // untouched; a plain read of one table in the order rows were written
        {"select [会员卡号] from [会员信息] where [会员卡号]=:hykh or [介绍人]=:hykh and [备注]=':x [y]'",
         "select \"会员卡号\" from \"会员信息\" where \"会员卡号\"=$1 or \"介绍人\"=$1 and \"备注\"=':x [y]' order by rowid"},
        // one row at most (a unique column equal to one value, "and" the
        // rest) needs no order; beside an "or", in parentheses or in a text
        // the equality proves nothing
        {"select * from [会员信息] where [会员卡号]=:hykh", "select * from \"会员信息\" where \"会员卡号\"=$1"},
        {"select [a] from [商品信息] where [所属类别]='x' and [编号]=? and [数量]>0",
         "select \"a\" from \"商品信息\" where \"所属类别\"='x' and \"编号\"=$1 and \"数量\">0"},
        {"select * from [会员信息] where [介绍人]=:a and ([当前状态]='x' or [会员卡号]=:b and [备注]='')",
         "select * from \"会员信息\" where \"介绍人\"=$1 and (\"当前状态\"='x' or \"会员卡号\"=$2 and \"备注\"='') order by rowid"},
        {"select * from [会员信息] where [备注]='x and [会员卡号]=1 and y'",
         "select * from \"会员信息\" where \"备注\"='x and [会员卡号]=1 and y' order by rowid"},
        {"select * from [会员信息] where [介绍人]=:a", "select * from \"会员信息\" where \"介绍人\"=$1 order by rowid"},
        // LIKE ignores case as the file engine's does; its ESCAPE stays
        {"select * from [商品信息] where [商品名称] like :t escape '\\'",
         "select * from \"商品信息\" where \"商品名称\" ilike $1 escape '\\' order by rowid"},
        // a subquery in FROM gets the name the server asks for
        {"select count(*) from (select [a] from [T] order by [b])",
         "select count(*) from (select \"a\" from \"T\" order by \"b\" nulls first, \"T\".rowid) as mry_q1"},
        // functions of the file engine, positional parameters
        {"select round(total([数量]),2), ifnull([x],0), instr([a],'b'), cast([y] as integer) from [T] where [id]=?",
         "select mry_round(mry_total(\"数量\"),2), coalesce(\"x\",0), strpos(\"a\",'b'), cast(\"y\" as bigint) "
         "from \"T\" where \"id\"=$1"},
        // the file engine's order: NULL first going up, last going down; ties
        // in the order the rows were written; groups in their order
        {"select [a] from [T] order by [a] collate nocase", "select \"a\" from \"T\" order by \"a\" nulls first, \"T\".rowid"},
        {"select x.[a] from [T] x, [U] where x.[b]=[U].[b] order by [a] desc, 2 limit 5",
         "select x.\"a\" from \"T\" x, \"U\" where x.\"b\"=\"U\".\"b\" order by \"a\" desc nulls last, 2 nulls first, "
         "x.rowid limit 5"},
        {"select [a],count(*) from [T] where [b]>0 group by [a],[c] having count(*)>1 limit 3",
         "select \"a\",count(*) from \"T\" where \"b\">0 group by \"a\",\"c\" having count(*)>1 order by \"a\" nulls first, "
         "\"c\" nulls first limit 3"},
        {"select distinct [a] from [T] order by [a]", "select distinct \"a\" from \"T\" order by \"a\" nulls first"},
        {"select [a] from [T] union select [b] from [U] order by 1",
         "select \"a\" from \"T\" union select \"b\" from \"U\" order by 1 nulls first"},
        {"select * from (select [a] from [T] order by [a]) where [a] like 'x%'",
         "select * from (select \"a\" from \"T\" order by \"a\" nulls first, \"T\".rowid) as mry_q1 where \"a\" ilike 'x%'"},
        {"create index [i] on [T] ([a], [b] desc)", "create index \"i\" on \"T\" (\"a\" nulls first, \"b\" desc nulls last)"},
        // numbered places
        {"update [T] set [a]=?2 where [b]=?1", "update \"T\" set \"a\"=$2 where \"b\"=$1"},
        // an insert brings back the new row's id
        {"insert into [T] ([a]) values (:a)", "insert into \"T\" (\"a\") values ($1) returning rowid"},
        // a table: case-blind text, an auto key that never goes back, the row id
        {"create table [T] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT COLLATE NOCASE, [日期] TEXT, [价] REAL DEFAULT 0)",
         "create table \"T\" (\"编号\" bigserial primary key, \"名称\" citext collate \"C\", \"日期\" text collate \"C\", \"价\" double precision DEFAULT 0, "
         "rowid bigint generated always as (\"编号\") stored)"},
        {"create table [U] ([n] INTEGER DEFAULT 0)", "create table \"U\" (\"n\" bigint DEFAULT 0, rowid bigserial)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(translate(QString::fromUtf8(c.sql)).text.toStdString(), std::string(c.server));
    }
    const auto t = translate(QStringLiteral("update [T] set [a]=:b where [c]=:a and [d]=:b"));
    EXPECT_EQ(t.params, (std::vector<QString>{QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_FALSE(t.insert);
}

// The same rows in the same order from either engine (the test command runs
// this on the file and on a server).
TEST(ServerSql, ReadsComeInTheFilesOrderOnEitherEngine) {
    support::TestDb db;
    const char* notes[] = {"银行", nullptr, "abc", "学校", "ABD", "银行", nullptr, "abc"};
    int quantity = 0;
    for (const char* note : notes)
        db.exec(QStringLiteral("insert into [商品进退单] ([日期],[商品编号],[数量],[备注]) values "
                               "('2025-03-07',:n,:q,:b)"),
                {{QStringLiteral("n"), QStringLiteral("0001")},
                 {QStringLiteral("q"), ++quantity},
                 {QStringLiteral("b"), note ? QVariant(QString::fromUtf8(note)) : QVariant()}});
    // A row changed afterwards keeps its place among the ties.
    db.exec(QStringLiteral("update [商品进退单] set [操作员]='小王' where [数量]=1"));
    const auto column = [&](const QString& sql, const QString& name) {
        QStringList out;
        for (const QVariantMap& r : db.rows(sql))
            out.append(r.value(name).isNull() ? QStringLiteral("-") : r.value(name).toString());
        return out.join(QLatin1Char(' '));
    };
    EXPECT_EQ(column(QStringLiteral("select [数量] from [商品进退单] order by [日期]"), QStringLiteral("数量")),
              QStringLiteral("1 2 3 4 5 6 7 8"));
    EXPECT_EQ(column(QStringLiteral("select [数量] from [商品进退单] order by [备注]"), QStringLiteral("数量")),
              QStringLiteral("2 7 3 8 5 4 1 6"));
    EXPECT_EQ(
        column(QStringLiteral("select [数量] from [商品进退单] order by [备注] desc, [数量] desc"), QStringLiteral("数量")),
        QStringLiteral("6 1 4 5 8 3 7 2"));
    EXPECT_EQ(
        column(QStringLiteral("select [备注],count(*) as [n] from [商品进退单] group by [备注]"), QStringLiteral("备注")),
        QStringLiteral("- abc ABD 学校 银行"));
    EXPECT_EQ(
        column(QStringLiteral("select printf('%05d', [数量]) as [p] from [商品进退单] where [数量]<3"), QStringLiteral("p")),
        QStringLiteral("00001 00002"));
}

// The quick search's "contains" on either engine: literal, blind to the case
// of Latin letters, two Chinese characters found as they stand; on a server
// the trigram indexes of the card and the name can serve it (with the other
// ways of reading forbidden, the plan reads them, not every member).
TEST(ServerSql, QuickSearchIsLiteralAndServedByTheIndexes) {
    support::TestDb db;
    const char* const members[][2] = {{"80000099", "李丽"},   {"80090900", "丽李"}, {"80000100", "李_丽"},
                                      {"80000101", "Lily王"}, {"80000102", "a\\b"}, {"80000103", "五折50%"}};
    for (const auto& m : members)
        db.exec(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名]) values (:k,:n)"),
                {{QStringLiteral("k"), QString::fromUtf8(m[0])}, {QStringLiteral("n"), QString::fromUtf8(m[1])}});
    const auto search = [](const char* typed) {
        const QString t = QString::fromUtf8(typed);
        return data::Filter::contains(QStringLiteral("会员卡号"), t) || data::Filter::contains(QStringLiteral("会员姓名"), t);
    };
    auto& list = db.dm().ADODS_hyxx;
    list.open();
    const struct {
        const char* typed;
        QStringList cards;
    } cases[] = {
        {"李丽", {QStringLiteral("80000099")}},
        {"丽", {QStringLiteral("80000099"), QStringLiteral("80000100"), QStringLiteral("80090900")}},
        {"_", {QStringLiteral("80000100")}},
        {"\\", {QStringLiteral("80000102")}},
        {"%", {QStringLiteral("80000103")}},
        {"LILY", {QStringLiteral("80000101")}},
        {"y王", {QStringLiteral("80000101")}},
        {"A\\B", {QStringLiteral("80000102")}},
        {"0099", {QStringLiteral("80000099")}},
        {"李丽x", {}},
        {"9", {QStringLiteral("80000099"), QStringLiteral("80090900")}},
    };
    for (const auto& c : cases) {
        list.setFilter(search(c.typed));
        QStringList got;
        for (list.first(); !list.eof(); list.next()) got.append(list.field(QStringLiteral("会员卡号")).toString());
        EXPECT_EQ(got, c.cards) << c.typed;
    }
    if (!support::TestDb::onServer()) return;
    db.conn().runServerText("set enable_seqscan = off; set enable_indexscan = off");
    QVariantMap params;
    const QString where = search("李丽").toSql({QStringLiteral("会员卡号"), QStringLiteral("会员姓名")}, params);
    QString plan;
    for (const QVariantMap& r : db.rows(QStringLiteral("explain select [会员卡号] from [会员信息] where ") + where, params))
        plan += r.first().toString() + QLatin1Char('\n');
    EXPECT_TRUE(plan.contains(QStringLiteral("ix_会员信息_会员卡号_trgm")) &&
                plan.contains(QStringLiteral("ix_会员信息_会员姓名_trgm")))
        << plan.toStdString();
    db.conn().runServerText("reset enable_seqscan; reset enable_indexscan");
}

}  // namespace
