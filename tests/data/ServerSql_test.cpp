#include <gtest/gtest.h>

#include "data/ServerSql.h"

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
        // LIKE ignores case as the file engine's does; its ESCAPE stays
        {"select * from [商品信息] where [商品名称] like :t escape '\\'",
         "select * from \"商品信息\" where \"商品名称\" ilike $1 escape '\\' order by rowid"},
        // a subquery in FROM gets the name the server asks for
        {"select count(*) from (select [a] from [T] order by [b])",
         "select count(*) from (select \"a\" from \"T\" order by \"b\") as mry_q1"},
        // functions of the file engine, positional parameters
        {"select round(total([数量]),2), ifnull([x],0), instr([a],'b'), cast([y] as integer) from [T] where [id]=?",
         "select mry_round(mry_total(\"数量\"),2), coalesce(\"x\",0), strpos(\"a\",'b'), cast(\"y\" as bigint) "
         "from \"T\" where \"id\"=$1"},
        {"select [a] from [T] order by [a] collate nocase", "select \"a\" from \"T\" order by \"a\""},
        // numbered places
        {"update [T] set [a]=?2 where [b]=?1", "update \"T\" set \"a\"=$2 where \"b\"=$1"},
        // an insert brings back the new row's id
        {"insert into [T] ([a]) values (:a)", "insert into \"T\" (\"a\") values ($1) returning rowid"},
        // a table: case-blind text, an auto key that never goes back, the row id
        {"create table [T] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT COLLATE NOCASE, [日期] TEXT, [价] REAL DEFAULT 0)",
         "create table \"T\" (\"编号\" bigserial primary key, \"名称\" citext, \"日期\" TEXT, \"价\" double precision DEFAULT 0, "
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

}  // namespace
