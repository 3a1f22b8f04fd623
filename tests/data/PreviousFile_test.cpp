#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "data/Connection.h"
#include "data/Dataset.h"
#include "support/TestDb.h"

namespace {

// files/previous.cld was made by mkdb before the connection settings were
// chosen, and is kept as it was made: its page size and key settings are
// those of every installation in use.
TEST(PreviousFile, OpensAndWorksWithTheConnectionSettings) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mry.cld"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(MRY_TEST_FILES "/previous.cld"), path));
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    {
        data::Connection c;
        c.open(path, support::kDbKey);
        EXPECT_EQ(c.scalar(QStringLiteral("pragma cache_size")).toLongLong(), -32768);
        EXPECT_EQ(c.scalar(QStringLiteral("pragma page_size")).toLongLong(), 1024);
        EXPECT_EQ(c.scalar(QStringLiteral("select [会员姓名] from [会员信息] where [会员卡号]='0000'")).toString(),
                  QStringLiteral("无卡客户"));
        data::Transaction t(c);
        c.execute(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[卡内余额]) values (:k,:n,:b)"),
                  {{QStringLiteral("k"), QStringLiteral("80000001")},
                   {QStringLiteral("n"), QStringLiteral("王丽")},
                   {QStringLiteral("b"), 300.5}});
        t.commit();
    }
    // Written with the new settings, read again as a fresh start reads it.
    data::Connection again;
    again.open(path, support::kDbKey);
    data::Dataset q(again, QStringLiteral("members"),
                    QStringLiteral("select [会员卡号],[会员姓名],[卡内余额] from [会员信息] order by [会员卡号]"));
    q.setFilter(data::Filter::contains(QStringLiteral("会员姓名"), QStringLiteral("丽")));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(QStringLiteral("会员卡号")).toString(), QStringLiteral("80000001"));
    EXPECT_EQ(q.field(QStringLiteral("卡内余额")).toDouble(), 300.5);
    EXPECT_EQ(again.scalar(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
}

}  // namespace
