/*
 * Checks the rules for card levels and discount methods: what is refused, in which order and with
 * which message, and what a valid entry becomes in the database. Input is passed through validate,
 * which returns an empty result when it accepts, and then to save, which writes the row. Tests
 * that read stored rows allow for those a new TestDb already contains.
 */
#include <gtest/gtest.h>


#include "members/CardLevels.h"
#include "support/Fakes.h"
#include "support/TestDb.h"

using common::MsgIcon;
using members::CardLevels;
using members::DiscountInput;
using members::DiscountMethods;
using members::LevelInput;

namespace {

// One input with the refusal expected for it. For an accepted input the field and icon are
// placeholders that the loop does not compare.
struct LevelCase {
    LevelInput in;
    QString text;  // empty: accepted
    int field;
    MsgIcon icon;
};

}  // namespace

// Refused rows name the box at fault as well as the text, since several faults share the rate
// message. Only the reversed points range is a warning; the other refusals are errors.
TEST(CardLevels, SaveChecksInOrder) {
    support::TestDb db;
    const QString rate = QStringLiteral("折扣率不能为空或零！");
    // Zero is refused however it is written: 0, 0.0 or 0.00. The row with 1e5 and 0 also has its
    // range reversed, yet the number format is reported, so that check comes first. A range of 100
    // to 50 is refused, while 0 to 0 and two empty boxes pass. A rate of 1.5 passes too, because
    // it is brought down to 1 and not rejected.
    const std::vector<LevelCase> cases = {
        {{" ", "金卡", "1", "1", "0", "0"}, QStringLiteral("会员卡编号不能为空！"), CardLevels::Code, MsgIcon::Error},
        {{"02", "  ", "1", "1", "0", "0"}, QStringLiteral("会员卡等级不能为空！"), CardLevels::Name, MsgIcon::Error},
        {{"02", "金卡", "", "1", "0", "0"}, rate, CardLevels::ServiceRate, MsgIcon::Error},
        {{"02", "金卡", "0.8", " ", "0", "0"}, rate, CardLevels::ProductRate, MsgIcon::Error},
        {{"02", "金卡", "0", "1", "0", "0"}, rate, CardLevels::ServiceRate, MsgIcon::Error},
        {{"02", "金卡", "0.0", "1", "0", "0"}, rate, CardLevels::ServiceRate, MsgIcon::Error},
        {{"02", "金卡", "0.00", "1", "0", "0"}, rate, CardLevels::ServiceRate, MsgIcon::Error},
        {{"02", "金卡", ".", "1", "0", "0"},
         QStringLiteral("服务折扣不是有效的折扣率！"),
         CardLevels::ServiceRate,
         MsgIcon::Error},
        {{"02", "金卡", "0.855", "1", "0", "0"},
         QStringLiteral("服务折扣最多只能有两位小数！"),
         CardLevels::ServiceRate,
         MsgIcon::Error},
        {{"02", "金卡", "0.8", "1", "1e5", "0"},
         QStringLiteral("积分区间不是有效的整数！"),
         CardLevels::Lowest,
         MsgIcon::Error},
        {{"02", "金卡", "0.8", "0", "0", "0"}, rate, CardLevels::ProductRate, MsgIcon::Error},
        {{"02", "金卡", "0.8", "0.9", "100", "50"},
         QStringLiteral("积分下区间值不能小于上区间值！"),
         CardLevels::Highest,
         MsgIcon::Warning},
        {{"02", "金卡", "0.8", "0.9", "0", "0"}, {}, -1, MsgIcon::Error},
        {{"02", "金卡", "0.8", "0.9", "", ""}, {}, -1, MsgIcon::Error},
        {{"02", "金卡", "1.5", "0.9", "1000", "4999"}, {}, -1, MsgIcon::Error},
    };
    for (const LevelCase& c : cases) {
        // Validation runs on a copy, so the trace shows the strings as the table gives them even
        // if validate rewrites its argument.
        LevelInput in = c.in;
        const auto r = CardLevels::validate(in);
        SCOPED_TRACE(QString(c.in.serviceRate + "/" + c.in.lowest + "-" + c.in.highest).toStdString());
        if (c.text.isEmpty()) {
            EXPECT_FALSE(r.has_value()) << r->text.toStdString();
        } else {
            // An assertion and not an expectation, because the next lines read through the result.
            // A failure here ends the test and the remaining rows are not tried.
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(r->text, c.text);
            EXPECT_EQ(r->field, c.field);
            EXPECT_EQ(r->icon, c.icon);
        }
    }
}

// A rate above 1 or an empty one becomes 1, meaning no discount, and empty points become 0. Other
// values come back exactly as typed.
TEST(CardLevels, LeavingBoxesRefillsThem) {
    EXPECT_EQ(CardLevels::leaveRate(QStringLiteral("1.5")), QStringLiteral("1"));
    EXPECT_EQ(CardLevels::leaveRate(QString()), QStringLiteral("1"));
    EXPECT_EQ(CardLevels::leaveRate(QStringLiteral("0.85")), QStringLiteral("0.85"));
    EXPECT_EQ(CardLevels::leavePoints(QString()), QStringLiteral("0"));
    EXPECT_EQ(CardLevels::leavePoints(QStringLiteral("20")), QStringLiteral("20"));
}

// Saves two levels of the same name, changes the first and checks that the second is untouched.
TEST(CardLevels, AddAndModifyWriteTheRow) {
    support::TestDb db;
    // Every value but two needs tidying: the spaces are dropped, 1.5 is stored as 1 and the empty
    // lower limit as 0.
    LevelInput in{" 02 ", " 金卡 ", "1.5", "0.9", "", "4999"};
    ASSERT_FALSE(CardLevels::validate(in));
    // A key of -1 adds a new row; any key read from the table changes that row instead.
    CardLevels::save(in, -1);
    auto rows = db.rows(QStringLiteral("select * from [储值卡等级] where [会员卡等级]='金卡'"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["会员卡编号"].toString(), QStringLiteral("02"));
    EXPECT_DOUBLE_EQ(rows[0]["服务折扣"].toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(rows[0]["产品折扣"].toDouble(), 0.9);
    // The column marked 上 holds the lowest points of the range and the one marked 下 the highest,
    // which is easy to read the wrong way round.
    EXPECT_EQ(rows[0]["积分区间（上）"].toLongLong(), 0);
    EXPECT_EQ(rows[0]["积分区间（下）"].toLongLong(), 4999);

    // Two levels may carry the same name; a modification touches only its key.
    LevelInput same{"03", "金卡", "0.7", "0.7", "5000", "9999"};
    ASSERT_FALSE(CardLevels::validate(same));
    CardLevels::save(same, -1);
    // Taken from the earlier query, which ran while only one level had this name, so it surely
    // belongs to the first.
    const qint64 key = rows[0]["编号"].toLongLong();
    LevelInput changed{"02", "白金卡", "0.6", "0.75", "10", "20"};
    ASSERT_FALSE(CardLevels::validate(changed));
    CardLevels::save(changed, key);
    rows = db.rows(QStringLiteral("select [会员卡编号],[会员卡等级],[服务折扣] from [储值卡等级] order by [编号]"));
    // Two levels are present before the test adds its own two, so with the rows ordered by key its
    // levels are at index 2 and 3.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[2]["会员卡等级"].toString(), QStringLiteral("白金卡"));
    EXPECT_DOUBLE_EQ(rows[2]["服务折扣"].toDouble(), 0.6);
    EXPECT_EQ(rows[3]["会员卡等级"].toString(), QStringLiteral("金卡"));
    EXPECT_EQ(rows[3]["会员卡编号"].toString(), QStringLiteral("03"));
}

// Protection goes by the level's name. An empty text in the table means the action is allowed.
TEST(CardLevels, ReservedRowsAreProtected) {
    struct Case {
        const char* name;
        QString modify, remove;
    };
    const QString noModify = QStringLiteral("该级别是系统默认方式，不能修改！");
    const QString noDelete = QStringLiteral("该级别是系统默认方式，不能删除！");
    // Three grades of protection: the level for customers without a card can be neither changed
    // nor deleted, the ordinary member level can be changed but not deleted, and any other name is
    // free.
    const std::vector<Case> levels = {{"无卡客户", noModify, noDelete}, {"普通会员", {}, noDelete}, {"金卡", {}, {}}};
    for (const Case& c : levels) {
        const QString name = QString::fromUtf8(c.name);
        const auto m = CardLevels::canModify(name);
        const auto d = CardLevels::canDelete(name);
        EXPECT_EQ(m ? m->text : QString(), c.modify) << c.name;
        EXPECT_EQ(d ? d->text : QString(), c.remove) << c.name;
        if (m) {
            EXPECT_EQ(m->icon, MsgIcon::Warning);
        }
        if (d) {
            EXPECT_EQ(d->icon, MsgIcon::Warning);
        }
    }
    // Discount methods have a single reserved name with its own wording, and no level in between.
    EXPECT_EQ(DiscountMethods::canModify(QStringLiteral("不优惠"))->text, QStringLiteral("“不优惠”为系统默认，不能修改！"));
    EXPECT_EQ(DiscountMethods::canDelete(QStringLiteral("不优惠"))->text, QStringLiteral("“不优惠”为系统默认，不能删除！"));
    EXPECT_FALSE(DiscountMethods::canModify(QStringLiteral("八折卡")));
    EXPECT_FALSE(DiscountMethods::canDelete(QStringLiteral("八折卡")));
}

// The second argument of validate and save is true for a new method and false for a change to an
// existing one.
TEST(DiscountMethods, ChecksAndStoredRows) {
    support::TestDb db;
    struct Case {
        DiscountInput in;
        QString text;
        int field;
    };
    // The numbers 1 and 2 in the third place are the kinds: 1 multiplies a deposit, 2 turns
    // accumulated spending into cash. Number 01 and the name 不优惠 are refused as duplicates before
    // this test has saved anything, so that method is already in the database. For kind 2 the
    // empty multiplier is no fault, but a zero step or zero cash is, each reported at its own box.
    const std::vector<Case> cases = {
        {{" ", "存一百送十", 1, "1.1", 0, 0}, QStringLiteral("优惠编号不能为空！"), DiscountMethods::Code},
        {{"02", " ", 1, "1.1", 0, 0}, QStringLiteral("优惠名称不能为空！"), DiscountMethods::Name},
        {{"01", "新名字", 1, "1.1", 0, 0}, QStringLiteral("重复的优惠编号！"), DiscountMethods::Code},
        {{"09", "不优惠", 1, "1.1", 0, 0}, QStringLiteral("重复的优惠名称！"), DiscountMethods::Name},
        {{"02", "返现", 2, "", 0, 20}, QStringLiteral("数据不能为零！"), DiscountMethods::Step},
        {{"02", "返现", 2, "", 500, 0}, QStringLiteral("数据不能为零！"), DiscountMethods::Cash},
    };
    for (Case c : cases) {
        const auto r = DiscountMethods::validate(c.in, true);
        ASSERT_TRUE(r.has_value()) << c.text.toStdString();
        EXPECT_EQ(r->text, c.text);
        EXPECT_EQ(r->field, c.field);
        EXPECT_EQ(r->icon, MsgIcon::Error);
    }

    DiscountInput back{"02", "返现", 2, "", 500, 20};
    ASSERT_FALSE(DiscountMethods::validate(back, true));
    DiscountMethods::save(back, true);
    // Step and cash may be zero here, since kind 1 does not use them.
    DiscountInput bonus{"03", "存款送一成", 1, "", 0, 0};  // empty multiplier becomes 1
    ASSERT_FALSE(DiscountMethods::validate(bonus, true));
    DiscountMethods::save(bonus, true);
    bonus.multiplier = QStringLiteral("1.1");
    // Rewrites the row with number 03. Had it added another, the query below would return three
    // rows instead of two.
    DiscountMethods::save(bonus, false);
    // Leaves out the method that was there from the start.
    const auto rows = db.rows(QStringLiteral("select * from [优惠方式] where [编号]<>'01' order by [编号]"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]["优惠种类"].toString(), QStringLiteral("消费金额转现金"));
    // The description is composed from the figures: 500 and 20 appear in the sentence as well as
    // in their own columns.
    EXPECT_EQ(rows[0]["优惠说明"].toString(), QStringLiteral("累计消费500元，转换现金20元"));
    // Despite its name this column stores the kind, 2 here and 1 for the next row; the method's
    // own number 02 is in 编号.
    EXPECT_EQ(rows[0]["优惠编号"].toInt(), 2);
    EXPECT_DOUBLE_EQ(rows[0]["优惠量"].toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(rows[0]["累计消费"].toDouble(), 500.0);
    EXPECT_DOUBLE_EQ(rows[0]["转换现金"].toDouble(), 20.0);
    EXPECT_EQ(rows[1]["优惠种类"].toString(), QStringLiteral("存款优惠"));
    // The text follows the changed multiplier, so a modification composes the description anew.
    EXPECT_EQ(rows[1]["优惠说明"].toString(), QStringLiteral("实际款=所付存款*1.1"));
    EXPECT_DOUBLE_EQ(rows[1]["优惠量"].toDouble(), 1.1);
    EXPECT_EQ(rows[1]["优惠编号"].toInt(), 1);
    EXPECT_DOUBLE_EQ(rows[1]["累计消费"].toDouble(), 0.0);
}
