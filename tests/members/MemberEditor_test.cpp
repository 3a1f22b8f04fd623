/*
 * Checks member validation and the add, modify and remove operations by running them against a
 * test database and reading the rows back with SQL. The calls receive no database handle, so a
 * test that needs data constructs its TestDb before the first call. Input starts from one valid
 * set of fields, which each test then alters for its own case. Count-card items and the SMS
 * settings live in state shared by the whole process, so tests that touch them clear or restore it
 * themselves. A fixed time is passed in, which lets the expected dates be written as literals.
 */
#include <gtest/gtest.h>


#include "data/DbError.h"
#include "data/PasswordHash.h"
#include "members/MemberEditor.h"
#include "prepaid/CountCardItems.h"
#include "sms/SmsLogin.h"
#include "support/Fakes.h"
#include "support/TestDb.h"

using members::MemberEditor;
using members::MemberFields;

namespace {

// The time is deliberately not midnight: journal rows are expected to keep 09:30:00, while the
// join and end dates are expected at 00:00:00, so a mix-up of the two shows.
const QDateTime kNow(QDate(2025, 3, 7), QTime(9, 30, 0));

// Gives fields that pass validation with card 1001, as the end of ChecksInTheirOrder confirms.
// Password, birth date, referrer and the automatic upgrade flag keep the defaults of MemberFields;
// a test that depends on one of them sets it itself.
MemberFields member(const QString& card, const QString& name) {
    MemberFields f;
    f.card = card;
    f.name = name;
    f.level = QStringLiteral("普通会员");
    f.discountMethod = QStringLiteral("不优惠");
    f.points = QStringLiteral("0");
    f.discountRate = QStringLiteral("1");
    f.deposit = QStringLiteral("0.00");
    f.endDate = MemberEditor::defaultEndDate(kNow.date());
    return f;
}

}  // namespace

TEST(MemberEditor, DefaultEndDateIsSameDayNextYear) {
    // Month and day carry no leading zero here, yet AddWithoutMoneyWritesMemberAndBirthdayOnly
    // expects the same text to be stored as 2026-03-07, so the editor has to accept the short
    // form.
    EXPECT_EQ(MemberEditor::defaultEndDate(QDate(2025, 3, 7)), QStringLiteral("2026-3-7"));
    EXPECT_EQ(MemberEditor::defaultEndDate(QDate(2025, 12, 31)), QStringLiteral("2026-12-31"));
    // 29 February has no counterpart in 2025 and falls back to the 28th. The next case goes the
    // other way: 28 February 2027 stays the 28th in leap year 2028, so the rule is the same day
    // and not the last day of the month.
    EXPECT_EQ(MemberEditor::defaultEndDate(QDate(2024, 2, 29)), QStringLiteral("2025-2-28"));
    EXPECT_EQ(MemberEditor::defaultEndDate(QDate(2027, 2, 28)), QStringLiteral("2028-2-28"));
}

// validate reports one problem, the first it meets. The early cases therefore break two fields at
// once and expect the message of the field checked first; swapping two checks in the editor would
// fail here.
TEST(MemberEditor, ChecksInTheirOrder) {
    support::TestDb db;
    // One case: change spoils the valid fields, and the rest is the expected message, the field it
    // points to and the icon. A password mismatch is a warning, the other cases are errors.
    struct Case {
        std::function<void(MemberFields&)> change;
        QString text;
        int field;
        common::MsgIcon icon;
    };
    using common::MsgIcon;
    // The later cases break one field each. Twenty nines must be reported as above the limit,
    // while 1e309 is no valid amount at all, and 0.001 fails for its third decimal. A date such as
    // 1990-02-30 has the right shape but does not exist. The last case uses the card 0000 with
    // blanks around it: it is trimmed first and then collides with the walk-in row that the test
    // database already holds.
    const std::vector<Case> cases = {
        {[](MemberFields& f) {
             // Blanks count as empty, and the card is reported although the name is missing too.
             f.card = QStringLiteral("  ");
             f.name.clear();
         },
         QStringLiteral("会员卡号不能为空！"), MemberEditor::Card, MsgIcon::Error},
        {[](MemberFields& f) {
             // The password lacks its confirmation here, but the name is checked earlier.
             f.name = QStringLiteral(" ");
             f.password = QStringLiteral("1");
         },
         QStringLiteral("会员姓名不能为空！"), MemberEditor::Name, MsgIcon::Error},
        {[](MemberFields& f) {
             // The passwords differ and the level is empty; the password is reported, so it is
             // checked before the level.
             f.password = QStringLiteral("123");
             f.confirmation = QStringLiteral("124");
             f.level.clear();
         },
         QStringLiteral("两次输入的会员密码不同，请重新输入！"), MemberEditor::Password, MsgIcon::Warning},
        {[](MemberFields& f) {
             // After trimming both entries are 123 and agree, so the check moves on to the empty
             // level. Comparing the raw text would give the mismatch message instead.
             f.password = QStringLiteral(" 123");
             f.confirmation = QStringLiteral("123 ");
             f.level.clear();
         },
         QStringLiteral("会员卡等级不能为空！"), MemberEditor::Level, MsgIcon::Error},
        {[](MemberFields& f) { f.discountMethod.clear(); }, QStringLiteral("优惠方式不能为空！"),
         MemberEditor::DiscountMethod, MsgIcon::Error},
        {[](MemberFields& f) { f.deposit = QStringLiteral("."); }, QStringLiteral("储值金额不是有效的金额！"),
         MemberEditor::Deposit, MsgIcon::Error},
        {[](MemberFields& f) { f.deposit = QString(20, QLatin1Char('9')); }, QStringLiteral("储值金额不能超过99999999.99！"),
         MemberEditor::Deposit, MsgIcon::Error},
        {[](MemberFields& f) { f.deposit = QStringLiteral("1e309"); }, QStringLiteral("储值金额不是有效的金额！"),
         MemberEditor::Deposit, MsgIcon::Error},
        {[](MemberFields& f) { f.deposit = QStringLiteral("-5"); }, QStringLiteral("储值金额不能是负数！"),
         MemberEditor::Deposit, MsgIcon::Error},
        {[](MemberFields& f) { f.deposit = QStringLiteral("0.001"); }, QStringLiteral("储值金额最多只能有两位小数！"),
         MemberEditor::Deposit, MsgIcon::Error},
        {[](MemberFields& f) { f.points = QString(20, QLatin1Char('9')); }, QStringLiteral("会员积分不能超过99999999！"),
         MemberEditor::Points, MsgIcon::Error},
        {[](MemberFields& f) { f.discountRate = QStringLiteral("0.8折"); }, QStringLiteral("会员折扣不是有效的折扣率！"),
         MemberEditor::DiscountRate, MsgIcon::Error},
        {[](MemberFields& f) { f.birthDate = QStringLiteral("1990-02-30"); }, QStringLiteral("出生日期不是有效的日期！"),
         MemberEditor::BirthDate, MsgIcon::Error},
        {[](MemberFields& f) { f.card = QStringLiteral(" 0000 "); }, QStringLiteral("重复的会员卡号！"), MemberEditor::Card,
         MsgIcon::Error},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so that the damage done by one change does not carry over to
        // the next.
        MemberFields f = member(QStringLiteral("1001"), QStringLiteral("张三"));
        c.change(f);
        const auto r = MemberEditor::validate(f, true);
        // Has to be an ASSERT: r is dereferenced below, and that is undefined on an empty
        // optional. The streamed text names the case that failed.
        ASSERT_TRUE(r.has_value()) << c.text.toStdString();
        EXPECT_EQ(r->text, c.text);
        EXPECT_EQ(r->field, c.field);
        EXPECT_EQ(r->icon, c.icon);
    }
    // The unchanged fields pass, which shows that each message above came from its change and not
    // from the baseline.
    EXPECT_FALSE(MemberEditor::validate(member(QStringLiteral("1001"), QStringLiteral("张三")), true));
    // Modifying checks no duplicate: the card is the member's own.
    EXPECT_FALSE(MemberEditor::validate(member(QStringLiteral("0000"), QStringLiteral("散客")), false));
}

TEST(MemberEditor, AddWithoutMoneyWritesMemberAndBirthdayOnly) {
    support::TestDb db;
    // Card and name are padded on purpose; the query below finds the row by the trimmed 1001.
    MemberFields f = member(QStringLiteral(" 1001 "), QStringLiteral(" 张三 "));
    f.birthDate = QStringLiteral("1990-03-07");
    f.occupation = QStringLiteral("  ");
    // No deposit and no count-card total give an opening amount of 0 + 0, and the two top-up
    // tables must then stay empty.
    EXPECT_DOUBLE_EQ(MemberEditor::openingAmount(f, 0), 0.0);
    MemberEditor::add(f, kNow, QStringLiteral("超级用户"));

    EXPECT_EQ(db.count(QStringLiteral("会员充值")), 0);
    EXPECT_EQ(db.count(QStringLiteral("会员计次充值")), 0);
    const auto m = db.rows(QStringLiteral("select * from [会员信息] where [会员卡号]='1001'"));
    // Stops the test when the row is missing, because m[0] is read from here on.
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0]["会员姓名"].toString(), QStringLiteral("张三"));
    EXPECT_EQ(m[0]["会员密码"], QVariant(QStringLiteral("")));  // empty text, not null, not a hash
    // The birth date is kept in three shapes: the full date here, 03-07 in the member row and 0307
    // in the reminder. Code that looks for birthdays has to use the shape that belongs to its
    // table.
    EXPECT_EQ(m[0]["出生日期"].toString(), QStringLiteral("1990-03-07 00:00:00"));
    EXPECT_EQ(m[0]["生日格式"].toString(), QStringLiteral("03-07"));
    // A blank occupation is replaced by a placeholder text and not stored as blanks.
    EXPECT_EQ(m[0]["单位职业"].toString(), QStringLiteral("未填"));
    // The time of day in kNow is dropped: 09:30 becomes 00:00:00.
    EXPECT_EQ(m[0]["加入日期"].toString(), QStringLiteral("2025-03-07 00:00:00"));
    EXPECT_EQ(m[0]["有效日期"].toString(), QStringLiteral("2026-03-07 00:00:00"));
    EXPECT_EQ(m[0]["是否永久"].toInt(), 0);
    EXPECT_EQ(m[0]["自动升级"].toInt(), 1);
    EXPECT_EQ(m[0]["当前状态"].toString(), QStringLiteral("可用"));
    EXPECT_DOUBLE_EQ(m[0]["卡内余额"].toDouble(), 0.0);
    EXPECT_EQ(m[0]["剩余次数"].toInt(), 0);
    EXPECT_EQ(m[0]["备注信息"].toString(), QString());
    // The comparison above would also hold for a null column, since null converts to an empty
    // string. This line tells the two apart.
    EXPECT_FALSE(m[0]["备注信息"].isNull());

    const auto r = db.rows(QStringLiteral("select * from [事件提醒]"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0]["会员卡号"].toString(), QStringLiteral("1001"));
    EXPECT_EQ(r[0]["会员姓名"].toString(), QStringLiteral("张三"));
    EXPECT_EQ(r[0]["提醒状态"].toString(), QStringLiteral("1:未联系"));
    EXPECT_EQ(r[0]["提醒方式"].toString(), QStringLiteral("5:生日提醒"));
    EXPECT_EQ(r[0]["提醒格式"].toString(), QStringLiteral("0307"));
    EXPECT_EQ(r[0]["提醒时间"].toString(), QStringLiteral("生日前3天"));
    EXPECT_EQ(r[0]["提醒内容"].toString(), QStringLiteral("生日提醒"));

    // Without a birth date: "00-00", an empty reminder format, still one reminder row.
    MemberEditor::add(member(QStringLiteral("1002"), QStringLiteral("李四")), kNow, QStringLiteral("超级用户"));
    EXPECT_EQ(db.scalar(QStringLiteral("select [生日格式] from [会员信息] where [会员卡号]='1002'")).toString(),
              QStringLiteral("00-00"));
    // The missing date itself is null, and just the derived text gets the 00-00 placeholder.
    EXPECT_TRUE(db.scalar(QStringLiteral("select [出生日期] from [会员信息] where [会员卡号]='1002'")).isNull());
    EXPECT_EQ(db.count(QStringLiteral("事件提醒"), QStringLiteral("[会员卡号]='1002' and [提醒格式]=''")), 1);
}

// An opening deposit and count-card items are booked side by side: the deposit raises the card
// balance, the items raise the remaining visits, and each has its own journal row.
TEST(MemberEditor, AddWithDepositAndCountCardBooksJournal) {
    support::TestDb db;
    support::FakeClock clock(kNow);
    // The list is static and outlives a test, so items left by an earlier one would be booked for
    // this member as well.
    prepaid::CountCardItems::clear();
    // One minute earlier than kNow, so the journal shows which time each row takes: 09:30 from the
    // add call for the deposit, 09:29 from the item itself.
    const QDateTime itemTime = kNow.addSecs(-60);
    // The return value is the amount of the item just added, not a running sum. The total is
    // therefore 200 + 0 = 200.
    double total = prepaid::CountCardItems::add({QStringLiteral("F01"), QStringLiteral("面部护理"), "5", "200"}, itemTime);
    // An item with no visits and no price stays in the list but is not booked: one item row and
    // two journal rows are expected below, not two and three.
    total += prepaid::CountCardItems::add({QStringLiteral("F02"), QStringLiteral("只看看"), "0", "0"}, itemTime);
    MemberFields f = member(QStringLiteral("1001"), QStringLiteral("张三"));
    f.deposit = QStringLiteral("300.00");
    f.paymentMethod = QStringLiteral("微信");
    // 300 deposit + 200 for the items = 500, the sum shown in the question below.
    const double a = MemberEditor::openingAmount(f, total);
    // The method named in the question is the argument passed in. It is independent of the 微信 set
    // in f, which is what reaches the journal.
    EXPECT_EQ(MemberEditor::paymentQuestion(QStringLiteral("现金"), a), QStringLiteral("现金收款：500元，是否确定？"));
    MemberEditor::add(f, kNow, QStringLiteral("小王"));

    // Ordering by rowid gives the order of insertion, deposit first and then the items; the
    // indexes below rely on it.
    const auto j = db.rows(QStringLiteral("select * from [会员充值] order by rowid"));
    ASSERT_EQ(j.size(), 2);
    EXPECT_EQ(j[0]["充值类型"].toString(), QStringLiteral("储值充值"));
    EXPECT_DOUBLE_EQ(j[0]["交费金额"].toDouble(), 300.0);
    EXPECT_DOUBLE_EQ(j[0]["实际到账"].toDouble(), 300.0);
    EXPECT_EQ(j[0]["付款方式"].toString(), QStringLiteral("微信"));
    EXPECT_EQ(j[0]["交费日期"].toString(), QStringLiteral("2025-03-07 09:30:00"));
    EXPECT_EQ(j[0]["操作员"].toString(), QStringLiteral("小王"));
    EXPECT_EQ(j[0]["会员卡等级"].toString(), QStringLiteral("普通会员"));
    EXPECT_EQ(j[0]["备注"].toString(), QString());
    EXPECT_EQ(j[1]["充值类型"].toString(), QStringLiteral("计次充值"));
    EXPECT_DOUBLE_EQ(j[1]["交费金额"].toDouble(), 200.0);
    // The 200 were paid but credit nothing to the balance, because they buy visits. This is why
    // the card ends at 300 and not at 500.
    EXPECT_DOUBLE_EQ(j[1]["实际到账"].toDouble(), 0.0);
    EXPECT_EQ(j[1]["备注"].toString(), QStringLiteral("计次交费，项目：面部护理，次数：5"));
    EXPECT_EQ(j[1]["交费日期"].toString(), QStringLiteral("2025-03-07 09:29:00"));
    const auto items = db.rows(QStringLiteral("select * from [会员计次充值]"));
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0]["服务编号"].toString(), QStringLiteral("F01"));
    EXPECT_EQ(items[0]["可用次数"].toInt(), 5);
    EXPECT_DOUBLE_EQ(items[0]["交费金额"].toDouble(), 200.0);
    const auto m = db.rows(QStringLiteral("select [卡内余额],[剩余次数] from [会员信息] where [会员卡号]='1001'"));
    EXPECT_DOUBLE_EQ(m[0]["卡内余额"].toDouble(), 300.0);
    // The remaining visits are the sum over the items, 5 + 0.
    EXPECT_EQ(m[0]["剩余次数"].toInt(), 5);
}

// Relies on no gateway login having happened in this process. The amount decides as well: with the
// notice switched on, 300 is refused, but 0 passes because there is nothing to announce.
TEST(MemberEditor, SmsNoticeWithoutGatewayLoginRefusesMoney) {
    sms::smsLogin().rechargeNotice = true;
    const auto refused = MemberEditor::smsCheck(300);
    EXPECT_FALSE(MemberEditor::smsCheck(0));
    // Switched back before the ASSERT, which leaves the test when it fails and would otherwise
    // hand the changed setting to the tests that follow.
    sms::smsLogin().rechargeNotice = false;
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text, QStringLiteral("请先登录再发短信！"));
    EXPECT_EQ(refused->icon, common::MsgIcon::Warning);
    EXPECT_FALSE(MemberEditor::smsCheck(300));
}

TEST(MemberEditor, ModifyKeepsPasswordUnlessTyped) {
    support::TestDb db;
    MemberFields f = member(QStringLiteral("1001"), QStringLiteral("张三"));
    // The blanks are trimmed before hashing, as the check with plain 666 shows further down.
    f.password = f.confirmation = QStringLiteral(" 666 ");
    f.deposit = QStringLiteral("50");
    MemberEditor::add(f, kNow, QStringLiteral("超级用户"));
    // Kept so that the stored text can be compared character for character after the first modify.
    const QString hash = db.scalar(QStringLiteral("select [会员密码] from [会员信息]  where [会员卡号]='1001'")).toString();
    EXPECT_TRUE(data::PasswordHash::isHash(hash));
    EXPECT_TRUE(data::PasswordHash::verify(QStringLiteral("666"), hash));

    // Values that other parts of the program may have written since. A modify that rewrote the
    // whole row from the fields would reset them.
    db.exec(QStringLiteral("update [会员信息] set [累计消费]=88, [备注信息]='老客户' where [会员卡号]='1001'"));
    // Two empty boxes mean that the password stays as it is, not that it is removed.
    f.password = f.confirmation = QString();
    f.name = QStringLiteral("张三丰");
    f.birthDate = QStringLiteral("1990-03-07");
    f.deposit = QStringLiteral("9999");  // never written when modifying
    MemberEditor::modify(f);
    const auto m = db.rows(QStringLiteral("select * from [会员信息] where [会员卡号]='1001'"));
    EXPECT_EQ(m[0]["会员密码"].toString(), hash);
    EXPECT_EQ(m[0]["会员姓名"].toString(), QStringLiteral("张三丰"));
    EXPECT_EQ(m[0]["生日格式"].toString(), QStringLiteral("03-07"));
    // Still the 50 from the add. The balance moves through top-ups, so the deposit field has no
    // effect on an existing member.
    EXPECT_DOUBLE_EQ(m[0]["卡内余额"].toDouble(), 50.0);
    EXPECT_DOUBLE_EQ(m[0]["累计消费"].toDouble(), 88.0);
    EXPECT_EQ(m[0]["备注信息"].toString(), QStringLiteral("老客户"));
    EXPECT_EQ(m[0]["加入日期"].toString(), QStringLiteral("2025-03-07 00:00:00"));
    // The member was added without a birth date, so the reminder row existed with an empty format.
    // modify fills it in that row instead of leaving it stale.
    EXPECT_EQ(db.scalar(QStringLiteral("select [提醒格式] from [事件提醒] where [会员卡号]='1001'")).toString(),
              QStringLiteral("0307"));

    f.password = f.confirmation = QStringLiteral("777");
    MemberEditor::modify(f);
    const QString again = db.scalar(QStringLiteral("select [会员密码] from [会员信息] where [会员卡号]='1001'")).toString();
    // Once something is typed, the new password replaces the old hash and is again stored hashed.
    EXPECT_TRUE(data::PasswordHash::verify(QStringLiteral("777"), again));
}

// Another desk's sale while the editor was open: points left as shown keep
// what it earned; points typed anew are written.
TEST(MemberEditor, ModifyWritesPointsOnlyWhenTheOperatorChangedThem) {
    support::TestDb db;
    MemberFields f = member(QStringLiteral("1001"), QStringLiteral("张三"));
    f.points = QStringLiteral("100");
    MemberEditor::add(f, kNow, QStringLiteral("超级用户"));
    // Queries the table at each call, so it sees what modify has just written.
    const auto points = [&] {
        return db.scalar(QStringLiteral("select [会员积分] from [会员信息] where [会员卡号]='1001'")).toLongLong();
    };
    // The points the operator saw when the editor opened. modify compares the typed value with it:
    // 100 against 100 is unchanged and leaves the 125 in the table, while 300 against 100 is a
    // change and is written.
    f.pointsShown = 100;
    db.exec(QStringLiteral("update [会员信息] set [会员积分]=125 where [会员卡号]='1001'"));
    MemberEditor::modify(f);
    EXPECT_EQ(points(), 125);
    f.points = QStringLiteral("300");
    MemberEditor::modify(f);
    EXPECT_EQ(points(), 300);
}

// Adding a member with a referrer gives the referrer the configured points and then fits its level
// to the new total: 980 + 50 = 1030 lies within 1000 to 4999, so 1001 becomes 银卡.
TEST(MemberEditor, ReferralRewardRaisesReferrerAndItsLevel) {
    support::TestDb db;
    // The first value switches the reward on, the second is the number of points given.
    db.exec(QStringLiteral("update [积分设置] set [推荐奖励]=1, [推荐分数]=50"));
    db.exec(QStringLiteral(
        "insert into [储值卡等级] ([会员卡编号],[会员卡等级],[服务折扣],[产品折扣],[积分区间（上）],[积分区间（下）]) "
        "values ('02','银卡',0.9,0.9,1000,4999)"));
    MemberFields referrer = member(QStringLiteral("1001"), QStringLiteral("张三"));
    referrer.points = QStringLiteral("980");
    MemberEditor::add(referrer, kNow, QStringLiteral("超级用户"));
    MemberFields fixedLevel = member(QStringLiteral("1002"), QStringLiteral("李四"));
    fixedLevel.points = QStringLiteral("980");
    // The counterpart to 1001: it earns the same 50 points, but without automatic upgrade it keeps
    // its level at 1030.
    fixedLevel.autoUpgrade = false;
    MemberEditor::add(fixedLevel, kNow, QStringLiteral("超级用户"));

    MemberFields a = member(QStringLiteral("2001"), QStringLiteral("王五"));
    // The padding must go both when the referrer is looked up and when its card is stored in 介绍人.
    a.referrer = QStringLiteral(" 1001 ");
    MemberEditor::add(a, kNow, QStringLiteral("超级用户"));
    MemberFields b = member(QStringLiteral("2002"), QStringLiteral("赵六"));
    b.referrer = QStringLiteral("1002");
    MemberEditor::add(b, kNow, QStringLiteral("超级用户"));

    const auto rows = db.rows(
        QStringLiteral("select [会员卡号],[会员积分],[会员卡等级],[介绍人] from [会员信息] order by [会员卡号]"));
    // The walk-in row 0000 sorts first, so the four members added here are at indexes 1 to 4.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[1]["会员积分"].toInt(), 1030);
    EXPECT_EQ(rows[1]["会员卡等级"].toString(), QStringLiteral("银卡"));
    EXPECT_EQ(rows[2]["会员积分"].toInt(), 1030);
    EXPECT_EQ(rows[2]["会员卡等级"].toString(), QStringLiteral("普通会员"));
    EXPECT_EQ(rows[3]["介绍人"].toString(), QStringLiteral("1001"));
    // The reward goes to the referrer alone; the new member starts with its own 0 points.
    EXPECT_EQ(rows[3]["会员积分"].toInt(), 0);

    // Reward switched off: the referrer keeps its points.
    db.exec(QStringLiteral("update [积分设置] set [推荐奖励]=0"));
    MemberFields c = member(QStringLiteral("2003"), QStringLiteral("孙七"));
    c.referrer = QStringLiteral("1001");
    MemberEditor::add(c, kNow, QStringLiteral("超级用户"));
    EXPECT_EQ(db.scalar(QStringLiteral("select [会员积分] from [会员信息] where [会员卡号]='1001'")).toInt(), 1030);
}

// Both cards get the same rows and one is removed. The second card shows that each deletion is
// limited to the card given.
TEST(MemberEditor, RemoveDeletesTheCardsRowsButKeepsHeldBills) {
    support::TestDb db;
    MemberEditor::add(member(QStringLiteral("1001"), QStringLiteral("张三")), kNow, QStringLiteral("超级用户"));
    MemberEditor::add(member(QStringLiteral("1002"), QStringLiteral("李四")), kNow, QStringLiteral("超级用户"));
    const QStringList tables = {QStringLiteral("到期提醒"),     QStringLiteral("兑换商品记录"), QStringLiteral("会员充值"),
                                QStringLiteral("会员计次充值"), QStringLiteral("会员消费"),     QStringLiteral("消费商品"),
                                QStringLiteral("员工提成"),     QStringLiteral("挂帐单")};
    // Neither member was added with money, so these inserts are the sole rows of the two cards in
    // the listed tables, and a count of exactly 1 is meaningful.
    for (const QString& t : tables)
        for (const QString& card : {QStringLiteral("1001"), QStringLiteral("1002")})
            db.exec(QStringLiteral("insert into [") + t + QStringLiteral("] ([会员卡号]) values (:k)"), {{"k", card}});

    MemberEditor::remove(QStringLiteral("1001"));
    for (const QString& t : tables) {
        SCOPED_TRACE(t.toStdString());
        // 挂帐单 is the exception in the list: a held bill outlives its member.
        EXPECT_EQ(db.count(t, QStringLiteral("[会员卡号]='1001'")), t == QStringLiteral("挂帐单") ? 1 : 0);
        EXPECT_EQ(db.count(t, QStringLiteral("[会员卡号]='1002'")), 1);
    }
    // Reminders are missing from the list above because add has already written one for each
    // member.
    EXPECT_EQ(db.count(QStringLiteral("事件提醒"), QStringLiteral("[会员卡号]='1001'")), 0);
    EXPECT_EQ(db.count(QStringLiteral("事件提醒"), QStringLiteral("[会员卡号]='1002'")), 1);
    EXPECT_EQ(db.count(QStringLiteral("会员信息"), QStringLiteral("[会员卡号]='1001'")), 0);
    // The walk-in row and 1002 are left.
    EXPECT_EQ(db.count(QStringLiteral("会员信息")), 2);
}

// Each operation must be one transaction. A trigger makes a late statement fail, and the rows
// written before it must be gone again. SQLite's abort undoes just the failing statement, so the
// earlier ones disappear only if the editor rolls back.
TEST(MemberEditor, AFailureAtTheLastStatementWritesNothing) {
    support::TestDb db;
    db.exec(QStringLiteral("update [积分设置] set [推荐奖励]=1, [推荐分数]=50"));
    MemberFields referrer = member(QStringLiteral("1001"), QStringLiteral("张三"));
    referrer.points = QStringLiteral("980");
    MemberEditor::add(referrer, kNow, QStringLiteral("超级用户"));
    prepaid::CountCardItems::clear();
    prepaid::CountCardItems::add({QStringLiteral("F01"), QStringLiteral("面部护理"), "5", "200"}, kNow);
    MemberFields f = member(QStringLiteral("2001"), QStringLiteral("王五"));
    f.deposit = QStringLiteral("300");
    f.referrer = QStringLiteral("1001");
    // The referral reward is the last write of a new member.
    db.exec(
        QStringLiteral("create trigger fail_reward before update of [会员积分] on [会员信息] "
                       "begin select raise(abort, '磁盘已满'); end"));
    // The trigger watches updates of the points column. The insert of 2001 passes it, and the
    // failure comes when 1001 is rewarded, after the other writes.
    EXPECT_THROW(MemberEditor::add(f, kNow, QStringLiteral("超级用户")), data::DbError);
    EXPECT_EQ(db.count(QStringLiteral("会员信息"), QStringLiteral("[会员卡号]='2001'")), 0);
    EXPECT_EQ(db.count(QStringLiteral("会员充值")), 0);
    EXPECT_EQ(db.count(QStringLiteral("会员计次充值")), 0);
    EXPECT_EQ(db.count(QStringLiteral("事件提醒"), QStringLiteral("[会员卡号]='2001'")), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("select [会员积分] from [会员信息] where [会员卡号]='1001'")).toInt(), 980);

    // Once the cause is gone the same member is booked whole.
    db.exec(QStringLiteral("drop trigger fail_reward"));
    // The count-card list is not filled again, so a failed add has to leave it intact for the
    // retry; the 5 visits below come from the item added before the failure.
    MemberEditor::add(f, kNow, QStringLiteral("超级用户"));
    // One row for the deposit of 300 and one for the count-card item.
    EXPECT_EQ(db.count(QStringLiteral("会员充值"), QStringLiteral("[会员卡号]='2001'")), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("select [剩余次数] from [会员信息] where [会员卡号]='2001'")).toInt(), 5);
    EXPECT_EQ(db.scalar(QStringLiteral("select [会员积分] from [会员信息] where [会员卡号]='1001'")).toInt(), 1030);

    // A change fails at its reminder update: the member row keeps its name.
    db.exec(
        QStringLiteral("create trigger fail_format before update on [事件提醒] begin select raise(abort, '磁盘已满'); end"));
    MemberFields renamed = member(QStringLiteral("2001"), QStringLiteral("王五五"));
    // By then the member row has already been updated, so the old name must come back with the
    // rollback.
    EXPECT_THROW(MemberEditor::modify(renamed), data::DbError);
    EXPECT_EQ(db.scalar(QStringLiteral("select [会员姓名] from [会员信息] where [会员卡号]='2001'")).toString(),
              QStringLiteral("王五"));

    // A deletion fails at the member row: every row of the card is still there.
    db.exec(
        QStringLiteral("create trigger fail_delete before delete on [会员信息] begin select raise(abort, '磁盘已满'); end"));
    // The other tables are emptied before the member row, so the counts below must match those
    // from before the call.
    EXPECT_THROW(MemberEditor::remove(QStringLiteral("2001")), data::DbError);
    EXPECT_EQ(db.count(QStringLiteral("会员充值"), QStringLiteral("[会员卡号]='2001'")), 2);
    EXPECT_EQ(db.count(QStringLiteral("会员计次充值"), QStringLiteral("[会员卡号]='2001'")), 1);
    EXPECT_EQ(db.count(QStringLiteral("事件提醒"), QStringLiteral("[会员卡号]='2001'")), 1);
    EXPECT_EQ(db.count(QStringLiteral("会员信息"), QStringLiteral("[会员卡号]='2001'")), 1);
}
