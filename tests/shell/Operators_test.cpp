/*
 * Runs the operator functions of the shell against a fresh test database: listing names, checking
 * a password at login, changing it, the hint about the initial password, and the caption and panel
 * texts. A test seeds rows with SQL, calls the function, then reads the password column back to
 * see what was really stored. Two stored forms matter throughout: an Argon2id hash, and a plain
 * value that is replaced by a hash on the first successful login or change.
 */
#include <gtest/gtest.h>

#include "data/PasswordHash.h"
#include "common/Session.h"
#include "shell/Operators.h"
#include "support/TestDb.h"

using shell::PasswordChange;
using shell::PasswordCheck;

namespace {

// Reads the column itself instead of asking the login code, so a test can tell a plain value from
// a hash and notice a row that was rewritten.
QString storedPassword(support::TestDb& db, const QString& name) {
    return db.scalar(QStringLiteral("select [操作密码] from [操作人员] where [操作人员]=:n"), {{"n", name}}).toString();
}

}  // namespace

TEST(Operators, NamesInTableOrderIncludingTheSuperUser) {
    support::TestDb db;
    db.exec(QStringLiteral("insert into [操作人员] values ('王丽','x'),('李娜','y')"));
    EXPECT_EQ(common::operatorNames(), (QStringList{"超级用户", "王丽", "李娜"}));
}

TEST(Operators, PasswordIsComparedExactlyAsTyped) {
    support::TestDb db;
    db.exec(QStringLiteral("insert into [操作人员] values ('王丽',:h)"), {{"h", data::PasswordHash::hash("abc")}});
    EXPECT_EQ(shell::checkOperatorPassword("王丽", "abc"), PasswordCheck::Passed);
    EXPECT_EQ(shell::checkOperatorPassword("王丽", " abc"), PasswordCheck::WrongPassword);
    EXPECT_EQ(shell::checkOperatorPassword("王丽", "ABC"), PasswordCheck::WrongPassword);
    EXPECT_EQ(shell::checkOperatorPassword("王丽", ""), PasswordCheck::WrongPassword);
    // A name without a row has its own result at login, apart from a wrong password.
    EXPECT_EQ(shell::checkOperatorPassword("赵敏", "abc"), PasswordCheck::UnknownOperator);
    EXPECT_EQ(shell::checkOperatorPassword("超级用户", support::kSuperPassword), PasswordCheck::Passed);
}

TEST(Operators, LegacyPlainPasswordLogsInOnceAndIsStoredHashed) {
    support::TestDb db;
    db.exec(QStringLiteral("insert into [操作人员] values ('王丽','1234')"));
    // A wrong password leaves the old value as it was.
    EXPECT_EQ(shell::checkOperatorPassword("王丽", "12345"), PasswordCheck::WrongPassword);
    EXPECT_EQ(storedPassword(db, "王丽"), "1234");

    // The plain value matches as it stands, and this success is what triggers the rewrite; the
    // next login with the same password has to pass against the hash.
    EXPECT_EQ(shell::checkOperatorPassword("王丽", "1234"), PasswordCheck::Passed);
    const QString stored = storedPassword(db, "王丽");
    EXPECT_TRUE(stored.startsWith("$argon2id$")) << stored.toStdString();
    EXPECT_TRUE(data::PasswordHash::verify("1234", stored));
    EXPECT_EQ(shell::checkOperatorPassword("王丽", "1234"), PasswordCheck::Passed);
    EXPECT_EQ(storedPassword(db, "王丽"), stored);  // a hash is not rewritten
    // The database starts with the super user, so one insert makes two rows: hashing updated the
    // row and added none.
    EXPECT_EQ(db.count("操作人员"), 2);
}

TEST(Operators, ChangePasswordChecksInOrderAndStoresTheTrimmedHash) {
    support::TestDb db;
    // Both operators get the same password, so the login of the second one at the end would fail
    // if a change reached more than the named row.
    db.exec(QStringLiteral("insert into [操作人员] values ('王丽',:h),('李娜',:h)"), {{"h", data::PasswordHash::hash("old")}});
    struct Case {
        QString oldPw, newPw, confirm;
        PasswordChange expected;
    };
    // The order is old password, empty new password, then confirmation. "wrong" with blanks stops
    // at the first check; "old" with blanks stops at the second, because three blanks trim to
    // nothing; "new" against "new2" gets as far as the third.
    const Case refused[] = {
        {"old ", "new", "new", PasswordChange::WrongOldPassword},  // the old one is not trimmed
        {"", "new", "new", PasswordChange::WrongOldPassword},
        {"wrong", "   ", "   ", PasswordChange::WrongOldPassword},  // old password first
        {"old", "   ", "   ", PasswordChange::EmptyNewPassword},
        {"old", "", "", PasswordChange::EmptyNewPassword},
        {"old", "new", "new2", PasswordChange::Mismatch},
        {"old", "new", "", PasswordChange::Mismatch},
    };
    const QString before = storedPassword(db, "王丽");
    for (const Case& c : refused) {
        EXPECT_EQ(shell::changeOperatorPassword("王丽", c.oldPw, c.newPw, c.confirm), c.expected)
            << c.oldPw.toStdString() << "|" << c.newPw.toStdString() << "|" << c.confirm.toStdString();
        // Comparing the stored text, not just verifying it, also catches a refused change that
        // hashed the old password again under another salt.
        EXPECT_EQ(storedPassword(db, "王丽"), before);
    }

    // Both entries are trimmed before they are compared: " new pw " and "new pw  " become "new pw"
    // and agree, while the blank in the middle stays.
    EXPECT_EQ(shell::changeOperatorPassword("王丽", "old", " new pw ", "new pw  "), PasswordChange::Changed);
    EXPECT_TRUE(data::PasswordHash::verify("new pw", storedPassword(db, "王丽")));
    EXPECT_EQ(shell::checkOperatorPassword("王丽", "new pw"), PasswordCheck::Passed);
    // Login compares untrimmed: the blanks typed at the change do not belong to the password.
    EXPECT_EQ(shell::checkOperatorPassword("王丽", " new pw "), PasswordCheck::WrongPassword);
    EXPECT_EQ(shell::checkOperatorPassword("王丽", "old"), PasswordCheck::WrongPassword);
    // Nobody else's password changed.
    EXPECT_EQ(shell::checkOperatorPassword("李娜", "old"), PasswordCheck::Passed);
    // Unlike login, a change has no separate result for an unknown name; it counts as a wrong old
    // password, even when that is empty.
    EXPECT_EQ(shell::changeOperatorPassword("赵敏", "", "x", "x"), PasswordChange::WrongOldPassword);
}

TEST(Operators, LegacyPlainOldPasswordIsReplacedByTheNewHash) {
    support::TestDb db;
    db.exec(QStringLiteral("insert into [操作人员] values ('王丽','1234')"));
    EXPECT_EQ(shell::changeOperatorPassword("王丽", "1234", "5678", "5678"), PasswordChange::Changed);
    EXPECT_TRUE(data::PasswordHash::verify("5678", storedPassword(db, "王丽")));
    EXPECT_TRUE(data::PasswordHash::isHash(storedPassword(db, "王丽")));
}

TEST(Operators, HintNamesTheInitialPasswordOnlyUntilItIsChanged) {
    support::TestDb db;
    EXPECT_EQ(shell::superUserHint("8888"), "系统超级用户初始密码为\"8888\"，请更改此密码。");
    EXPECT_EQ(shell::superUserHint("1111"), "");  // an initial value that is not the stored one is never shown
    // An ASSERT, because both hints below depend on the change. The hint follows whether its
    // argument matches the stored password, so the new one passed in brings the sentence back.
    ASSERT_EQ(shell::changeOperatorPassword("超级用户", "8888", "2468", "2468"), PasswordChange::Changed);
    EXPECT_EQ(shell::superUserHint("8888"), "");
    EXPECT_EQ(shell::superUserHint("2468"), "系统超级用户初始密码为\"2468\"，请更改此密码。");
}

TEST(Operators, CaptionAndPanelsFromTheShopRow) {
    support::TestDb db;
    db.exec(QStringLiteral("update [用户信息] set [用户名称]='丽人坊'"));
    EXPECT_EQ(shell::shopName(), "丽人坊");
    // The blanks inside the caption and at the start of the panel texts belong to the expected
    // strings.
    EXPECT_EQ(shell::mainCaption(shell::shopName()), "禾朗美容院管理系统6.2版     用户名称：丽人坊");
    EXPECT_EQ(shell::shopPanelText("丽人坊"), " 本软件使用单位：丽人坊");
    EXPECT_EQ(shell::operatorPanelText("王丽"), " 操作人员：王丽");
}
