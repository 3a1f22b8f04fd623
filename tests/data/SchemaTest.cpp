/*
 * Checks the rows and column order that a test database starts with: the reserved walk-in
 * customer, the single-row settings tables, the catalogue of guarded functions and the super
 * user's password. Each test constructs its own support::TestDb and reads through its rows, count
 * and scalar helpers. The catalogue is held both in a table and in data::guardedFunctions(), so a
 * change to one must be made in the other and in the count expected here.
 */
#include <gtest/gtest.h>

#include "data/FunctionCatalogue.h"
#include "data/PasswordHash.h"
#include "support/TestDb.h"

namespace {

TEST(Schema, ReservedAndSettingsRowsExist) {
    support::TestDb db;
    const auto walkIn = db.rows(QStringLiteral("select * from [会员信息]"));
    // The walk-in card is the only member at the start. ASSERT ends the test here if the list is
    // empty, before walkIn[0] is read.
    ASSERT_EQ(walkIn.size(), 1);
    const QVariantMap& m = walkIn[0];
    EXPECT_EQ(m[QStringLiteral("会员卡号")].toString(), QStringLiteral("0000"));
    EXPECT_EQ(m[QStringLiteral("会员姓名")].toString(), QStringLiteral("无卡客户"));
    EXPECT_EQ(m[QStringLiteral("会员卡等级")].toString(), QStringLiteral("无卡客户"));
    EXPECT_EQ(m[QStringLiteral("优惠方式")].toString(), QStringLiteral("不优惠"));
    EXPECT_EQ(m[QStringLiteral("当前状态")].toString(), QStringLiteral("可用"));
    EXPECT_EQ(m[QStringLiteral("其它信息")].toString(), QStringLiteral("所有的散客都用该卡号消费"));
    for (const char* col : {"会员积分", "卡内余额", "累计消费", "剩余次数", "积分余额"})
        EXPECT_EQ(m[QString::fromUtf8(col)].toDouble(), 0.0) << col;

    EXPECT_EQ(db.count(QStringLiteral("储值卡等级"), QStringLiteral("[会员卡等级]='无卡客户'")), 1);
    EXPECT_EQ(db.count(QStringLiteral("储值卡等级"), QStringLiteral("[会员卡等级]='普通会员'")), 1);
    EXPECT_EQ(db.count(QStringLiteral("优惠方式"), QStringLiteral("[优惠名称]='不优惠'")), 1);
    EXPECT_EQ(db.count(QStringLiteral("商品类别"), QStringLiteral("[类别名称]='服务类'")), 1);
    // Each of these tables holds exactly one row, which is why the query below can read the user
    // name without a where clause.
    for (const char* t : {"积分设置", "提醒项目", "短信设置", "用户信息"})
        EXPECT_EQ(db.count(QString::fromUtf8(t)), 1) << t;
    EXPECT_FALSE(db.scalar(QStringLiteral("select [用户名称] from [用户信息]")).toString().isEmpty());
}

TEST(Schema, CatalogueHoldsExactlyTheGuardedFunctions) {
    support::TestDb db;
    const auto rows = db.rows(QStringLiteral("select * from [操作权限集合表]"));
    // Both sizes are asserted first because the loop indexes the two lists with the same i. Rows
    // are compared by position, so the order must agree as well as the names.
    ASSERT_EQ(rows.size(), 32);
    ASSERT_EQ(data::guardedFunctions().size(), 32);
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][QStringLiteral("系统功能名称")].toString(), data::guardedFunctions()[i].name);
        EXPECT_FALSE(rows[i][QStringLiteral("系统功能类别")].toString().isEmpty());
        // The refusal is built from the function name. 其它操作 is the exception: it is worded as
        // 会员其它, since the sentence already ends in 操作.
        EXPECT_EQ(data::guardedFunctions()[i].refusal,
                  QStringLiteral("对不起，您无权进行") +
                      (data::guardedFunctions()[i].name == QStringLiteral("其它操作") ? QStringLiteral("会员其它")
                                                                                  : data::guardedFunctions()[i].name) +
                      QStringLiteral("操作！"));
    }
}

TEST(Schema, SuperUserPasswordIsStoredAsAHash) {
    support::TestDb db;
    const QString stored = db.scalar(QStringLiteral("select [操作密码] from [操作人员] where [操作人员]='超级用户'")).toString();
    EXPECT_NE(stored, support::kSuperPassword);
    // Stricter than the inequality above, as it also rules out the plain password with something
    // added around it.
    EXPECT_FALSE(stored.contains(support::kSuperPassword));
    EXPECT_TRUE(data::PasswordHash::isHash(stored));
    EXPECT_TRUE(data::PasswordHash::verify(support::kSuperPassword, stored));
    EXPECT_FALSE(data::PasswordHash::verify(QStringLiteral("8889"), stored));
    // A value from an older database is plain text: it verifies once and asks to be rehashed.
    EXPECT_TRUE(data::PasswordHash::verify(QStringLiteral("1234"), QStringLiteral("1234")));
    EXPECT_TRUE(data::PasswordHash::needsRehash(QStringLiteral("1234")));
    EXPECT_FALSE(data::PasswordHash::needsRehash(stored));
}

// Working sets appended by position rely on the exact column order.
TEST(Schema, ColumnOrderOfPositionalTables) {
    support::TestDb db;
    auto columns = [&](const QString& table) {
        QStringList out;
        for (const auto& r : db.rows(QStringLiteral("pragma table_info([") + table + "])"))
            out.append(r[QStringLiteral("name")].toString());
        return out;
    };
    EXPECT_EQ(columns(QStringLiteral("临时消费商品")).join(','),
              QStringLiteral("编号,商品编号,商品名称,单价,打折率,数量,折后单价,合计金额"));
    EXPECT_EQ(columns(QStringLiteral("储值卡等级")).join(','),
              QStringLiteral("编号,会员卡编号,会员卡等级,服务折扣,产品折扣,积分区间（上）,积分区间（下）"));
    // A column added anywhere changes the count, and one appended at the end also displaces 积分余额
    // as the last.
    EXPECT_EQ(columns(QStringLiteral("会员信息")).size(), 31);
    EXPECT_EQ(columns(QStringLiteral("会员信息")).last(), QStringLiteral("积分余额"));
}

}  // namespace
