/*
 * Checks the quick and the advanced member search by building a filter, running it on the shared
 * member data set and comparing the card numbers found. Input checks are covered as well,
 * including that a refused value matches nobody. The last test runs the same filters a second way,
 * row by row in memory, and requires both ways to agree in content and order.
 */
#include <gtest/gtest.h>

#include "data/GlossdeskDM.h"
#include "members/MemberQuery.h"
#include "support/TestDb.h"

using members::AdvancedCriteria;
using members::MemberQuery;

namespace {

class MemberQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Chosen for the edges: join dates on the first and last day of March and just outside it,
        // two members without a birth date, and names holding a quote, an asterisk and a percent
        // sign. The walk-in row 0000 is already there, which makes six members.
        const char* rows[][9] = {
            // card, name, sex, level, points, balance, joined, born, state
            {"1001", "张三", "男", "普通会员", "120", "50", "2024-03-01", "1990-03-07", "可用"},
            {"1002", "O'Neil*", "女", "银卡", "0", "0", "2024-03-31", "", "不可用"},
            {"1300", "李四", "女", "普通会员", "5", "12.5", "2024-04-01", "1985-12-01", "不可用"},
            {"2000", "王13", "男", "银卡", "900", "300", "2024-02-29", "2000-01-01", "可用"},
            {"3000", "100%满意", "男", "普通会员", "0", "0", "2024-03-15", "", "可用"},
        };
        for (const auto& r : rows)
            db.exec(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[性别],[会员卡等级],[会员积分],[卡内余额],"
                                   "[加入日期],[出生日期],[当前状态],[累计消费]) values (:a,:b,:c,:d,:e,:f,:g,:h,:i,0)"),
                    {{"a", r[0]},
                     {"b", r[1]},
                     {"c", r[2]},
                     {"d", r[3]},
                     {"e", QString(r[4]).toInt()},
                     {"f", QString(r[5]).toDouble()},
                     {"g", QDate::fromString(r[6], Qt::ISODate)},
                     {"h", *r[7] ? QVariant(QDate::fromString(r[7], Qt::ISODate)) : QVariant()},
                     {"i", r[8]}});
    }
    // Runs one filter and returns the card numbers in the order of the list. The data set is
    // shared, so it is closed and its filter cleared before returning; otherwise the next search
    // would start from this one.
    QStringList cards(const data::Filter& f) {
        auto& ds = dm().ADODS_hyxx;
        ds.setFilter(f);
        ds.open();
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next()) out << ds.field(QStringLiteral("会员卡号")).toString();
        ds.close();
        ds.clearFilter();
        return out;
    }
    support::TestDb db;
};

}  // namespace

TEST_F(MemberQueryTest, QuickSearchMatchesLiterally) {
    // The blanks are trimmed, and 00 occurs in the card number of all six members.
    EXPECT_EQ(cards(MemberQuery::quick(QStringLiteral(" 00 "))),
              (QStringList{"0000", "1001", "1002", "1300", "2000", "3000"}));
    // 1300 matches by its card, 2000 by its name 王13.
    EXPECT_EQ(cards(MemberQuery::quick(QStringLiteral("13"))), (QStringList{"1300", "2000"}));
    EXPECT_EQ(cards(MemberQuery::quick(QStringLiteral("'"))), QStringList{"1002"});
    EXPECT_EQ(cards(MemberQuery::quick(QStringLiteral("*"))), QStringList{"1002"});
    EXPECT_EQ(cards(MemberQuery::quick(QStringLiteral("%"))), QStringList{"3000"});
    // Blank input means no restriction, not a search for blanks.
    EXPECT_EQ(cards(MemberQuery::quick(QStringLiteral("  "))).size(), 6);
}

TEST_F(MemberQueryTest, AdvancedCriteriaCombine) {
    AdvancedCriteria march;
    // Both ends belong to the range: 1 and 31 March are found, 29 February and 1 April are not.
    march.joined = {QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31")};
    EXPECT_EQ(cards(MemberQuery::advanced(march)), (QStringList{"1001", "1002", "3000"}));

    AdvancedCriteria morePoints;
    morePoints.points = {QStringLiteral(">"), QString()};  // an emptied box counts as 0
    EXPECT_EQ(cards(MemberQuery::advanced(morePoints)), (QStringList{"1001", "1300", "2000"}));

    AdvancedCriteria lost;
    // Criteria are joined by and: 1001 has the level but is usable, 1002 is blocked but has
    // another level, so 1300 alone remains.
    lost.level = QStringLiteral("普通会员");
    lost.state = QStringLiteral("不可用");
    EXPECT_EQ(cards(MemberQuery::advanced(lost)), QStringList{"1300"});

    AdvancedCriteria money;
    // Compared as a number: 12.50 finds the stored 12.5.
    money.balance = {QStringLiteral("="), QStringLiteral("12.50")};
    EXPECT_EQ(cards(MemberQuery::advanced(money)), QStringList{"1300"});
    money.balance = {QStringLiteral("<"), QStringLiteral("50")};
    // 1001 was born on the last day of the range, but its balance of 50 is not below 50. 1002 and
    // 3000 have low balances but no birth date, and a missing date lies in no range.
    money.born = {QStringLiteral("1980-01-01"), QStringLiteral("1990-03-07")};
    EXPECT_EQ(cards(MemberQuery::advanced(money)), QStringList{"1300"});

    EXPECT_EQ(cards(MemberQuery::advanced(AdvancedCriteria{})).size(), 6);
}

TEST_F(MemberQueryTest, NumbersAndDatesAreValidated) {
    // The boxes go through the one parser: what is typed is compared, or refused.
    const QString nines(20, QLatin1Char('9'));
    // Each entry names the box through a pointer to member, so one loop can put the typed text
    // into points, spending or balance and check the message and field that come back.
    const struct {
        std::optional<AdvancedCriteria::Compare> AdvancedCriteria::*box;
        QString typed;
        const char* message;
        int field;
    } refused[] = {
        {&AdvancedCriteria::points, QStringLiteral("1.5"), "会员积分必须是整数！", MemberQuery::Points},
        {&AdvancedCriteria::points, QStringLiteral("1e3"), "会员积分不是有效的整数！", MemberQuery::Points},
        {&AdvancedCriteria::points, nines, "会员积分不能超过99999999！", MemberQuery::Points},
        {&AdvancedCriteria::spending, QStringLiteral("."), "累计消费不是有效的金额！", MemberQuery::Spending},
        {&AdvancedCriteria::spending, QStringLiteral("1e309"), "累计消费不是有效的金额！", MemberQuery::Spending},
        {&AdvancedCriteria::spending, QStringLiteral("0.001"), "累计消费最多只能有两位小数！", MemberQuery::Spending},
        {&AdvancedCriteria::balance, QStringLiteral("-5"), "卡内余额不能是负数！", MemberQuery::Balance},
        {&AdvancedCriteria::balance, nines, "卡内余额不能超过99999999.99！", MemberQuery::Balance},
    };
    for (const auto& r : refused) {
        AdvancedCriteria one;
        one.*r.box = AdvancedCriteria::Compare{QStringLiteral(">"), r.typed};
        const auto check = MemberQuery::validate(one);
        ASSERT_TRUE(check.has_value()) << r.typed.toStdString();
        EXPECT_EQ(check->text, QString::fromUtf8(r.message));
        EXPECT_EQ(check->field, r.field);
        // Never compared as another value: a refused box matches no member.
        EXPECT_TRUE(cards(MemberQuery::advanced(one)).isEmpty()) << r.typed.toStdString();
    }
    AdvancedCriteria c;
    // Blanks around a number and a trailing zero are accepted.
    c.balance = {QStringLiteral("<"), QStringLiteral(" 12.50 ")};
    EXPECT_FALSE(MemberQuery::validate(c));
    c.balance.reset();
    // The first date is good and the second has month 13, so the field returned must be the end of
    // the range, where the operator has to correct it.
    c.joined = {QStringLiteral("2024-03-01"), QStringLiteral("2024-13-01")};
    const auto r = MemberQuery::validate(c);
    EXPECT_EQ(r->text, QStringLiteral("加入日期不是有效的日期！"));
    EXPECT_EQ(r->field, MemberQuery::JoinedTo);
    // Month and day may be typed without leading zeros.
    c.joined = {QStringLiteral("2024-3-1"), QStringLiteral("2024-03-31")};
    EXPECT_FALSE(MemberQuery::validate(c));
}

// The searches run in the engine; for every kind of typed text they give the
// rows, in the list's order, that the filter gives over every row read.
TEST_F(MemberQueryTest, SearchesInTheEngineGiveTheRowsOfTheFilter) {
    // More awkward text: quote, underscore, square brackets, mixed case and an accented letter.
    // They are all inserted with a balance of 20, which the advanced cases use as a limit.
    const char* more[][4] = {
        // card, name, phone, address
        {"A'01", "O'Brien王", "139 0000 1111", "滨江路1号"},
        {"X_1", "下划_线", "021-5555", ""},
        {"[VIP]", "括[号", "", "[东]门"},
        {"abc123", "Lily王丽", "13912345678", ""},
        {"ABC124", "lily张", "13800001234", ""},
        {"88001234", "李丽", "13800099123", ""},
        {"88009999", "丽丽", "", ""},
        {"é9", "ÉCOLE", "", ""},
    };
    for (const auto& r : more)
        db.exec(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[联系电话],[联系地址],[卡内余额]) "
                               "values (:a,:b,:c,:d,20)"),
                {{"a", QString::fromUtf8(r[0])},
                 {"b", QString::fromUtf8(r[1])},
                 {"c", QString::fromUtf8(r[2])},
                 {"d", QString::fromUtf8(r[3])}});
    // The former way: every row read, the filter tested on each.
    auto byReading = [](const data::Filter& f) {
        auto& ds = dm().ADODS_hyxx;
        // Without this the rows would already be narrowed by a filter, and the comparison would
        // prove nothing.
        ds.clearFilter();
        ds.open();
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next())
            if (f.matches([&](const QString& c) { return ds.columnIndex(c) >= 0 ? ds.field(c) : QVariant(); }))
                out << ds.field(QStringLiteral("会员卡号")).toString();
        ds.close();
        return out;
    };
    // Characters with a meaning in SQL patterns must match just themselves, and Latin letters
    // match in either case. 0012 also occurs in the phone of ABC124, yet that member is not found,
    // since the quick search does not look at phones. The last entry is an SQL statement typed as
    // text: it matches no member.
    const struct {
        const char* typed;
        QStringList found;
    } quick[] = {
        {"'", {"1002", "A'01"}},
        {"%", {"3000"}},
        {"_", {"X_1"}},
        {"*", {"1002"}},
        {"[", {"[VIP]"}},
        {"LILY", {"abc123", "ABC124"}},
        {"aBc12", {"abc123", "ABC124"}},
        {"丽", {"88001234", "88009999", "abc123"}},
        {"李丽", {"88001234"}},
        {"0012", {"88001234"}},
        {"é", {"é9"}},
        {"É", {"é9"}},
        {"1'; drop table [会员信息]; --", {}},
    };
    for (const auto& c : quick) {
        const data::Filter f = MemberQuery::quick(QString::fromUtf8(c.typed));
        EXPECT_EQ(cards(f), c.found) << c.typed;
        EXPECT_EQ(cards(f), byReading(f)) << c.typed;
    }
    // The phone search finds digits anywhere in the number and keeps an inner blank, so 0 1
    // matches 139 0000 1111. The last two entries test the limit: 20 is more than 19.99 but not
    // more than 20.
    const struct {
        const char* phone;
        const char* address;
        const char* balance;  // "> x"
        QStringList found;
    } advanced[] = {
        {"0012", nullptr, nullptr, {"ABC124"}},
        {"099", nullptr, nullptr, {"88001234"}},
        {"0 1", nullptr, nullptr, {"A'01"}},
        {nullptr, "[", nullptr, {"[VIP]"}},
        {"138", nullptr, "19.99", {"88001234", "ABC124"}},
        {"138", nullptr, "20", {}},
    };
    for (const auto& c : advanced) {
        AdvancedCriteria a;
        // A null entry leaves its criterion unset, which differs from setting it to empty text.
        if (c.phone) a.phone = QString::fromUtf8(c.phone);
        if (c.address) a.address = QString::fromUtf8(c.address);
        if (c.balance) a.balance = {QStringLiteral(">"), QString::fromUtf8(c.balance)};
        const data::Filter f = MemberQuery::advanced(a);
        // Each entry has a phone or an address, so the label is not a null pointer.
        EXPECT_EQ(cards(f), c.found) << (c.phone ? c.phone : c.address);
        EXPECT_EQ(cards(f), byReading(f)) << (c.phone ? c.phone : c.address);
    }
    // Six members from the fixture and eight added here: the searches, the typed SQL statement
    // among them, have removed nothing.
    EXPECT_EQ(db.count(QStringLiteral("会员信息")), 14);
}
