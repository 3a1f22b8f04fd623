/*
 * Checks the password prompt of a member card through its modes: 2 reports the card lost, 3 takes
 * that back, while 0 and 1 confirm the password. The three stored forms are covered, a hash, an
 * empty value and plain text, and the steps build on the state left by earlier ones.
 */
#include <gtest/gtest.h>

#include "data/PasswordHash.h"
#include "members/MemberPassword.h"
#include "support/TestDb.h"

using members::MemberPassword;
using Result = MemberPassword::Result;

TEST(MemberPassword, ModesAndStoredValues) {
    support::TestDb db;
    db.exec(QStringLiteral("insert into [会员信息] ([会员卡号],[会员密码],[当前状态]) values ('1001',:h,'可用'),"
                           "('1002','','可用'),('1003','abc','可用')"),
            {{"h", data::PasswordHash::hash(QStringLiteral("666"))}});
    auto state = [&](const char* card) {
        return db.scalar(QStringLiteral("select [当前状态] from [会员信息] where [会员卡号]=:k"), {{"k", card}}).toString();
    };

    EXPECT_EQ(MemberPassword::confirm(QStringLiteral("9999"), QString(), 1), Result::NoMember);
    EXPECT_EQ(MemberPassword::confirm(QStringLiteral("1001"), QStringLiteral("667"), 2), Result::Wrong);
    EXPECT_EQ(state("1001"), QStringLiteral("可用"));  // a wrong password writes nothing
    // Card and password are both trimmed before they are compared. Mode 2 then blocks the card,
    // and mode 3 below makes it usable again.
    EXPECT_EQ(MemberPassword::confirm(QStringLiteral(" 1001 "), QStringLiteral(" 666 "), 2), Result::Confirmed);
    EXPECT_EQ(state("1001"), QStringLiteral("不可用"));
    EXPECT_EQ(MemberPassword::confirm(QStringLiteral("1001"), QStringLiteral("666"), 3), Result::Confirmed);
    EXPECT_EQ(state("1001"), QStringLiteral("可用"));

    // No password: empty or blank input opens it, anything else does not.
    EXPECT_EQ(MemberPassword::confirm(QStringLiteral("1002"), QStringLiteral("   "), 1), Result::Confirmed);
    EXPECT_EQ(MemberPassword::confirm(QStringLiteral("1002"), QStringLiteral("x"), 1), Result::Wrong);
    // Confirming with blank input must not store a hash of nothing; the column stays empty text.
    EXPECT_EQ(db.scalar(QStringLiteral("select [会员密码] from [会员信息] where [会员卡号]='1002'")),
              QVariant(QStringLiteral("")));

    // A legacy plain value opens once and is stored hashed afterwards.
    EXPECT_EQ(MemberPassword::confirm(QStringLiteral("1003"), QStringLiteral("abc"), 1), Result::Confirmed);
    const QString stored = db.scalar(QStringLiteral("select [会员密码] from [会员信息] where [会员卡号]='1003'")).toString();
    EXPECT_TRUE(data::PasswordHash::isHash(stored));
    // The same password has to pass again now that it is compared with the new hash.
    EXPECT_EQ(MemberPassword::confirm(QStringLiteral("1003"), QStringLiteral("abc"), 0), Result::Confirmed);
    EXPECT_EQ(state("1003"), QStringLiteral("可用"));  // verification writes no state

    EXPECT_EQ(MemberPassword::successText(2), QStringLiteral("会员卡挂失成功！"));
    EXPECT_EQ(MemberPassword::successText(3), QStringLiteral("会员卡取消挂失成功！"));
    // Just the two modes that change the card's state have a success text.
    EXPECT_EQ(MemberPassword::successText(1), QString());
}
