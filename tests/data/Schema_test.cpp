#include <gtest/gtest.h>

#include <QRegularExpression>

#include "data/FunctionCatalogue.h"
#include "data/PasswordHash.h"
#include "support/TestDb.h"

namespace {

TEST(Schema, ReservedAndSettingsRowsExist) {
    support::TestDb db;
    const auto walkIn = db.rows(QStringLiteral("select * from [会员信息]"));
    // Asserted rather than expected, since walkIn[0] below needs a row. It also proves that no
    // other member exists at the start.
    ASSERT_EQ(walkIn.size(), 1);
    const QVariantMap& m = walkIn[0];
    EXPECT_EQ(m[QStringLiteral("会员卡号")].toString(), QStringLiteral("0000"));
    EXPECT_EQ(m[QStringLiteral("会员姓名")].toString(), QStringLiteral("无卡客户"));
    EXPECT_EQ(m[QStringLiteral("会员卡等级")].toString(), QStringLiteral("无卡客户"));
    EXPECT_EQ(m[QStringLiteral("优惠方式")].toString(), QStringLiteral("不优惠"));
    EXPECT_EQ(m[QStringLiteral("当前状态")].toString(), QStringLiteral("可用"));
    EXPECT_EQ(m[QStringLiteral("其它信息")].toString(), QStringLiteral("所有的散客都用该卡号消费"));
    // The names are narrow literals holding Chinese text, so they have to be converted with
    // fromUtf8 to match the keys of the map.
    for (const char* col : {"会员积分", "卡内余额", "累计消费", "剩余次数", "积分余额"})
        EXPECT_EQ(m[QString::fromUtf8(col)].toDouble(), 0.0) << col;

    // The walk-in row refers to its card level and discount by name, so 无卡客户 and 不优惠 must each
    // exist exactly once in their own tables.
    EXPECT_EQ(db.count(QStringLiteral("储值卡等级"), QStringLiteral("[会员卡等级]='无卡客户'")), 1);
    EXPECT_EQ(db.count(QStringLiteral("储值卡等级"), QStringLiteral("[会员卡等级]='普通会员'")), 1);
    EXPECT_EQ(db.count(QStringLiteral("优惠方式"), QStringLiteral("[优惠名称]='不优惠'")), 1);
    EXPECT_EQ(db.count(QStringLiteral("商品类别"), QStringLiteral("[类别名称]='服务类'")), 1);
    // Settings tables hold one row each. A second row would make a read without a where clause,
    // like the one below, ambiguous.
    for (const char* t : {"积分设置", "提醒项目", "短信设置", "用户信息"}) EXPECT_EQ(db.count(QString::fromUtf8(t)), 1) << t;
    EXPECT_FALSE(db.scalar(QStringLiteral("select [用户名称] from [用户信息]")).toString().isEmpty());
}

TEST(Schema, CatalogueHoldsExactlyTheGuardedFunctions) {
    support::TestDb db;
    const auto rows = db.rows(QStringLiteral("select * from [操作权限集合表]"));
    // The table and the list in code must have the same length before they are walked with one
    // index. The query has no order by, so the comparison relies on rows coming back in the order
    // of the list.
    ASSERT_EQ(rows.size(), 32);
    ASSERT_EQ(data::guardedFunctions().size(), 32);
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][QStringLiteral("系统功能名称")].toString(), data::guardedFunctions()[i].name);
        EXPECT_FALSE(rows[i][QStringLiteral("系统功能类别")].toString().isEmpty());
        // The expected text is the fixed opening, the function name and 操作！ joined together. For
        // 其它操作 the name is replaced by 会员其它, giving 会员其它操作！ where the plain rule would repeat 操作.
        EXPECT_EQ(data::guardedFunctions()[i].refusal,
                  QStringLiteral("对不起，您无权进行") +
                      (data::guardedFunctions()[i].name == QStringLiteral("其它操作") ? QStringLiteral("会员其它")
                                                                                      : data::guardedFunctions()[i].name) +
                      QStringLiteral("操作！"));
    }
}

TEST(Schema, SuperUserPasswordIsStoredAsAHash) {
    support::TestDb db;
    const QString stored =
        db.scalar(QStringLiteral("select [操作密码] from [操作人员] where [操作人员]='超级用户'")).toString();
    EXPECT_NE(stored, support::kSuperPassword);
    // Goes further than the line above: the plain password may not appear even as a part of the
    // stored value.
    EXPECT_FALSE(stored.contains(support::kSuperPassword));
    EXPECT_TRUE(data::PasswordHash::isHash(stored));
    EXPECT_TRUE(data::PasswordHash::verify(support::kSuperPassword, stored));
    EXPECT_FALSE(data::PasswordHash::verify(QStringLiteral("8889"), stored));
    // A value from an older database is plain text: it verifies once and asks to be rehashed.
    EXPECT_TRUE(data::PasswordHash::verify(QStringLiteral("1234"), QStringLiteral("1234")));
    // needsRehash tells the two stored forms apart: true for plain text, false for a value that is
    // already a hash. A caller can thus replace an old value after a successful verify.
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
    // Joining the names into one text checks names, number and order at once, and a failure prints
    // both lists in full.
    EXPECT_EQ(columns(QStringLiteral("临时消费商品")).join(','),
              QStringLiteral("编号,商品编号,商品名称,单价,打折率,数量,折后单价,合计金额"));
    EXPECT_EQ(columns(QStringLiteral("储值卡等级")).join(','),
              QStringLiteral("编号,会员卡编号,会员卡等级,服务折扣,产品折扣,积分区间（上）,积分区间（下）"));
    // Only the length and the last name are checked here; the full list of this table's columns
    // stands in the test below.
    EXPECT_EQ(columns(QStringLiteral("会员信息")).size(), 31);
    EXPECT_EQ(columns(QStringLiteral("会员信息")).last(), QStringLiteral("积分余额"));
}

// Every table with its columns in order and their kinds: text compares
// without regard to case, dates are canonical text, yes/no and counts are
// integers, auto keys never come back.
TEST(Schema, EveryTableHasItsColumnsInOrder) {
    // sqlite_master and the create text in it belong to SQLite, so this has to stand before the
    // first query.
    SKIP_ON_SERVER("reads the file engine's own table definitions");
    support::TestDb db;
    // The tables are listed in the order they are created, which the last check of the test relies
    // on. Each columns text holds "name kind" pairs joined by a comma and a space, and is compared
    // character for character, so each literal piece that another follows must end with that
    // separator. The kind words are those returned by kindOf below.
    const struct {
        const char* table;
        const char* columns;
    } tables[] = {
        {"会员信息",
         "会员卡号 text, 会员姓名 text, 会员卡等级 text, "
         "会员密码 text, 优惠方式 text, 会员积分 integer, "
         "当前状态 text, 卡内余额 double, 累计消费 double, "
         "剩余次数 integer, 是否永久 integer, 有效日期 date, "
         "自动升级 integer, 备注 text, 性别 text, 出生日期 date, "
         "生日格式 text, 单位职业 text, 联系电话 text, 固定电话 text, "
         "电子邮件 text, 证件类型 text, 证件号码 text, 联系地址 text, "
         "其它信息 text, 加入日期 date, 介绍人 text, 会员照片 text, "
         "备注信息 text, 会员折扣 double, 积分余额 double"},
        {"储值卡等级",
         "编号 auto, 会员卡编号 text, 会员卡等级 text, "
         "服务折扣 double, 产品折扣 double, 积分区间（上） integer, "
         "积分区间（下） integer"},
        {"优惠方式",
         "编号 text, 优惠名称 text, 优惠种类 text, 优惠量 double, "
         "累计消费 double, 转换现金 double, 优惠说明 text, "
         "优惠编号 integer"},
        {"会员消费",
         "消费编号 text, 会员卡号 text, 会员姓名 text, "
         "会员卡等级 text, 消费日期 date, 消费金额 double, "
         "所得积分 integer, 操作员 text, 消费备注 text, "
         "付款方式 text, 结帐状态 text, 储值卡 double, "
         "现金 double, 信用卡 double, 消费次数 integer, "
         "支付宝 double, 微信 double, 代金券 double"},
        {"消费商品",
         "消费编号 text, 会员卡号 text, 会员姓名 text, 优惠方式 text, "
         "会员卡等级 text, 消费日期 date, 商品编号 text, "
         "商品名称 text, 单价 double, 数量 double, "
         "合计金额 double, 折扣率 double, 折后金额 double, "
         "所得积分 integer, 操作员 text, 标记编号 integer, "
         "所属类别 text"},
        {"挂帐单",
         "挂帐单号 text, 挂帐时间 date, 挂帐金额 double, "
         "会员卡号 text, 会员姓名 text, 联系电话 text, 联系地址 text, "
         "备注信息 text"},
        {"会员充值",
         "会员卡号 text, 会员姓名 text, 会员卡等级 text, "
         "交费日期 date, 付款方式 text, 交费金额 double, "
         "实际到账 double, 操作员 text, 备注 text, 充值类型 text"},
        {"会员计次充值",
         "会员卡号 text, 服务编号 text, 服务名称 text, "
         "交费金额 double, 可用次数 integer, 交费日期 date"},
        {"积分设置",
         "启用积分 integer, 消费积分 double, 推荐奖励 integer, "
         "推荐分数 integer, 累计积分 double, 积分规则 integer, "
         "余额累计 integer"},
        {"积分商品",
         "编号 auto, 商品编号 text, 商品名称 text, "
         "所得积分 integer"},
        {"兑换商品",
         "编号 auto, 商品编号 text, 商品名称 text, "
         "库存数量 integer, 兑换积分 integer"},
        {"兑换商品记录",
         "会员卡号 text, 会员姓名 text, 兑换日期 date, 商品编号 text, "
         "商品名称 text, 兑换数量 integer, 兑换分数 integer, "
         "剩余积分 integer"},
        {"商品类别", "编号 auto, 类别编号 text, 类别名称 text"},
        {"商品信息",
         "编号 auto, 商品编号 text, 商品名称 text, 预售单价 double, "
         "数量 double, 最低折扣 double, 进货单价 double, "
         "所属类别 text, 单位 text, 商品条码 text, 规格型号 text, "
         "提成比例/金额 double, 提成类别 integer"},
        {"商品进退单",
         "日期 date, 商品编号 text, 数量 double, 操作员 text, "
         "备注 text"},
        {"员工信息",
         "编号 auto, 员工姓名 text, 职务 text, 联系电话 text, "
         "联系地址 text, 备注 text"},
        {"员工提成",
         "员工姓名 text, 提成比例 double, 日期 date, 消费编号 text, "
         "会员卡号 text, 会员姓名 text, 数量 double, "
         "消费金额 double, 提成类别 integer, 标记编号 integer"},
        {"员工提成明细",
         "日期 date, 会员卡号 text, 会员姓名 text, 消费项目 text, "
         "提成类型 text, 消费总额 double, 提成比例 double, "
         "提成金额 double"},
        {"员工提成汇总", "员工姓名 text, 服务总额 double, 提成金额 double"},
        {"提醒项目",
         "每日提醒 integer, 生日提醒 integer, 生日提醒天数 integer, "
         "余额提醒 integer, 余额提醒金额 double"},
        {"事件提醒",
         "编号 auto, 会员卡号 text, 会员姓名 text, 提醒状态 text, "
         "提醒方式 text, 提醒格式 text, 提醒时间 text, 提醒内容 text, "
         "联系结果 text"},
        {"到期提醒",
         "编号 auto, 会员卡号 text, 事件名称 text, 到期时间 date, "
         "备注 text"},
        {"事件名称", "事件名称 text"},
        {"每日提醒",
         "会员卡号 text, 会员姓名 text, 联系电话 text, 提醒方式 text, "
         "提醒内容 text"},
        {"短信设置", "消费短信 integer, 充值短信 integer"},
        {"用户信息",
         "用户名称 text, 联系电话 text, 电子邮箱 text, 公司网址 text, "
         "联系地址 text"},
        {"操作人员", "操作人员 text, 操作密码 text"},
        {"工作人员操作权限",
         "操作人员 text, 系统功能类别 text, 系统功能名称 text, "
         "操作权限 integer"},
        {"操作权限集合表", "系统功能类别 text, 系统功能名称 text"},
        {"临时消费商品",
         "编号 auto, 商品编号 text, 商品名称 text, 单价 double, "
         "打折率 double, 数量 double, 折后单价 double, "
         "合计金额 double"},
        {"临时员工提成",
         "员工姓名 text, 提成比例 double, 数量 double, "
         "消费金额 double, 提成类别 integer, 标记编号 integer"},
        {"临时提成", "员工姓名 text, 提成金额 double"},
        {"所有员工", "员工姓名 text"},
        {"临时计次充值",
         "服务编号 text, 服务名称 text, 剩余次数 integer, "
         "本次交费 double, 本次次数 integer, 交费日期 date"},
        {"临时消费次数",
         "选中 integer, 服务编号 text, 服务项目 text, "
         "剩余次数 integer, 消费次数 integer, 提成员工 text, "
         "标记编号 integer"},
        {"临时兑换商品",
         "商品编号 text, 商品名称 text, 数量 integer, "
         "兑换积分 integer"},
        {"临时事件提醒",
         "编号 integer, 会员卡号 text, 会员姓名 text, "
         "提醒状态 text, 提醒方式 text, 提醒格式 text, 提醒时间 text, "
         "提醒内容 text, 联系结果 text"},
        {"临时个人提醒",
         "编号 integer, 提醒时间 text, 会员姓名 text, "
         "提醒状态 text, 提醒方式 text, 提醒格式 text, 提醒内容 text, "
         "联系结果 text"},
        {"出生日期统计", "出生日期 text, 人数 integer"},
    };
    // Turns a column declaration into one of the kind words used in the table above. The order of
    // the checks matters: an auto key also starts with INTEGER, so it has to be recognised before
    // the plain integer.
    auto kindOf = [](const QString& declared) -> QString {
        const QString d = declared.toUpper();
        if (d.startsWith(QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"))) return QStringLiteral("auto");
        if (d.startsWith(QStringLiteral("TEXT COLLATE NOCASE"))) return QStringLiteral("text");
        // Equality, not startsWith: a date is a bare TEXT column without a collation. TEXT
        // followed by any other clause falls through to the unknown case.
        if (d == QStringLiteral("TEXT")) return QStringLiteral("date");
        if (d.startsWith(QStringLiteral("INTEGER"))) return QStringLiteral("integer");
        if (d.startsWith(QStringLiteral("REAL"))) return QStringLiteral("double");
        // No expected kind starts with a question mark, so an unknown declaration makes the
        // comparison fail and shows its own text in the message.
        return QStringLiteral("?") + declared;
    };
    QStringList expectedTables;
    for (const auto& t : tables) {
        const QString table = QString::fromUtf8(t.table);
        expectedTables.append(table);
        // The name is bound as a parameter here because it is compared as a value. For a table
        // that does not exist the text is empty and no columns are found, so the comparison below
        // fails for that table and the loop goes on.
        const QString sql = db.scalar(QStringLiteral("select sql from sqlite_master where type='table' and name=:t"),
                                      {{QStringLiteral("t"), table}})
                                .toString();
        QStringList got;
        for (const auto& c : db.rows(QStringLiteral("pragma table_info([") + table + "])")) {
            // The pattern looks for the bracketed name right after an opening parenthesis or a
            // comma, then captures up to the next comma or closing parenthesis. The name is
            // escaped so that its characters are matched literally.
            const QString name = c[QStringLiteral("name")].toString();
            // The declaration as written, up to the next column.
            const QRegularExpression re(QStringLiteral("[(,] *\\[") + QRegularExpression::escape(name) +
                                        QStringLiteral("\\] ([^,)]*)"));
            // A column declared as INTEGER DEFAULT 0 is captured whole, loses its default, and the
            // remaining INTEGER becomes integer. If the pattern finds nothing, the capture is
            // empty and kindOf returns a lone question mark, which fails the comparison.
            got.append(name + QLatin1Char(' ') +
                       kindOf(re.match(sql).captured(1).remove(QStringLiteral(" DEFAULT 0")).trimmed()));
        }
        EXPECT_EQ(got.join(QStringLiteral(", ")), QString::fromUtf8(t.columns)) << t.table;
    }
    // The loop above looks only at the tables it expects, so an additional one is noticed only
    // here. SQLite's own tables, such as sqlite_sequence, which it creates for AUTOINCREMENT, are
    // left out by name. Ordering by rowid lists the tables as they were added, so a changed order
    // of creation fails as well.
    QStringList actualTables;
    for (const auto& r : db.rows(
             QStringLiteral("select name from sqlite_master where type='table' and name not like 'sqlite%' order by rowid")))
        actualTables.append(r[QStringLiteral("name")].toString());
    EXPECT_EQ(actualTables, expectedTables);
}

}  // namespace
