#include <gtest/gtest.h>

#include <QRegularExpression>

#include "data/DbError.h"
#include "data/GlossdeskDM.h"
#include "support/TestDb.h"

namespace {

QStringList parameterNames(const QString& sql) {
    QStringList out;
    static const QRegularExpression re(QStringLiteral(":(\\w+)"));
    for (auto it = re.globalMatch(sql); it.hasNext();) out.append(it.next().captured(1));
    return out;
}

// Each named object opens on a fresh database; those with parameters, given
// the key no row carries, show their columns and no rows.
TEST(DataModule, EveryNamedObjectOpensOnAFreshDatabase) {
    support::TestDb db;
    TglossdeskDMForm& m = db.dm();
    m.ADOQ_dqtx.setSql(sqltext::kDqtx);
    m.ADODS_tmptc.setSql(sqltext::kTmptcAmount);
    m.ADODS_hyqk.setSql(QStringLiteral("select [会员卡等级],count(*) as [人数] from [会员信息] group by [会员卡等级]"));
    ASSERT_EQ(m.catalogue().size(), 82);
    for (data::Dataset* d : m.catalogue()) {
        SCOPED_TRACE(d->name().toStdString());
        ASSERT_FALSE(d->sql().isEmpty());
        const QStringList params = parameterNames(d->sql());
        for (const QString& p : params) d->setParam(p, QStringLiteral("XXXYYYZZZ"));
        ASSERT_NO_THROW(d->open());
        EXPECT_GT(d->columns().size(), 0);
        if (!params.isEmpty()) {
            EXPECT_EQ(d->recordCount(), 0);
        }
        d->close();
    }
    m.ADODS_tmptc.setSql(sqltext::kTmptcRate);
    m.ADODS_tmptc.open();
    EXPECT_EQ(m.ADODS_tmptc.columns(), (QStringList{QStringLiteral("员工姓名"), QStringLiteral("提成比例(%)")}));
}

TEST(DataModule, ColumnsOfAQueryOpenedEmptyAreItsSelectList) {
    support::TestDb db;
    auto& q = db.dm().ADOQ_xfspxx;
    q.setParam(QStringLiteral("xfbh"), QStringLiteral("XXXYYYZZZ"));
    q.open();
    EXPECT_EQ(q.columns(), (QStringList{QStringLiteral("商品名称"), QStringLiteral("单价"), QStringLiteral("数量"),
                                        QStringLiteral("合计金额")}));
    EXPECT_TRUE(q.eof());
    EXPECT_THROW(q.field(QStringLiteral("商品名称")), data::DbError);
}

// A query whose text is replaced: a select right after an update sees the
// new text and parameters only.
TEST(DataModule, ReplacedQuerySelectAfterUpdate) {
    support::TestDb db;
    data::Query q(db.dm().mainADOC, QStringLiteral("q"));
    q.setSql(QStringLiteral("update [会员信息] set [会员姓名]=:hyxm where [会员卡号]=:hykh"));
    q.setParam(QStringLiteral("hyxm"), QStringLiteral("散客"));
    q.setParam(QStringLiteral("hykh"), QStringLiteral("0000"));
    q.execSql();
    q.setSql(QStringLiteral("select * from [会员信息] where [会员卡号]=:hykh"));
    q.clearParams();
    q.setParam(QStringLiteral("hykh"), QStringLiteral("0000"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(QStringLiteral("会员姓名")).toString(), QStringLiteral("散客"));
}

// A list reopened after an insert shows the new row; before reopening it
// still shows what it read.
TEST(DataModule, GridShowsNewRowOnlyAfterReopen) {
    support::TestDb db;
    auto& list = db.dm().ADODS_hyxx;
    list.open();
    EXPECT_EQ(list.recordCount(), 1);
    db.exec(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名]) values ('1001','张三')"));
    EXPECT_EQ(list.recordCount(), 1);
    list.reopen();
    EXPECT_EQ(list.recordCount(), 2);
}

}  // namespace
