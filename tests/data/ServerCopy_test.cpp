#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "data/Connection.h"
#include "data/ServerCopy.h"
#include "support/TestDb.h"

namespace {

QList<QVariantMap> rowsOf(data::Connection& c, const QString& sql) {
    data::Statement st(c, sql);
    QList<QVariantMap> out;
    while (st.step()) out.append(st.currentRow());
    return out;
}

// A shop's file, copied into a server database, reads there row for row as
// it does in the file, the characters COPY treats specially included, and
// the server's keys go on after the copied ones.
TEST(ServerCopy, RowsArriveAsTheyAreAndKeysGoOn) {
    if (!support::TestDb::onServer()) GTEST_SKIP() << "needs the test server";
    support::TestDb db;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shop.cld"));
    ASSERT_TRUE(QFile::copy(support::TestDb::templatePath(), path));
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    data::Connection file;
    file.open(path, support::kDbKey);
    file.execute(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[卡内余额],[会员积分],[备注],[有效日期]) "
                                "values ('90000001',:n,12.34,7,'\\N',null)"),
                 {{QStringLiteral("n"), QStringLiteral("王\t丽\\娜\n第二行\r")}});
    file.execute(QStringLiteral("insert into [商品类别] ([类别编号],[类别名称]) values ('77','礼盒')"));
    const qint64 lastKey = file.lastInsertId();

    data::copyToServer(file, db.conn());

    for (const QString& sql :
         {QStringLiteral("select * from [会员信息] order by [会员卡号]"),
          QStringLiteral("select * from [商品类别] order by [编号]"), QStringLiteral("select * from [积分设置]")})
        EXPECT_EQ(rowsOf(db.conn(), sql), rowsOf(file, sql)) << sql.toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("select [会员姓名] from [会员信息] where [会员卡号]='90000001'")).toString(),
              QStringLiteral("王\t丽\\娜\n第二行\r"));
    db.exec(QStringLiteral("insert into [商品类别] ([类别编号],[类别名称]) values ('78','器械')"));
    EXPECT_EQ(db.conn().lastInsertId(), lastKey + 1);
}

}  // namespace
