/*
 * Checks the two operations that move a member's holdings: changing a card number and transferring
 * a balance. Both return an empty result on success and a message for a refusal the user can
 * correct, while a database failure is thrown as DbError. For refusals and failures alike, a dump
 * of the database before and after must be identical, so neither operation may leave half its work
 * behind.
 */
#include <gtest/gtest.h>

#include "data/DbError.h"
#include "data/PasswordHash.h"
#include "members/CardOperations.h"
#include "members/MemberPassword.h"
#include "support/TestDb.h"

using namespace members;

namespace {

// Each test gets a new fixture object and with it a new database, so cards and triggers from one
// test do not reach the next.
class CardOperationsTest : public ::testing::Test {
protected:
    // Inserts a member whose password is 135, stored as a hash. The card is usable and has no
    // referrer unless stated.
    void member(const QString& card, double balance, const QString& state = QStringLiteral("可用"),
                const QString& referrer = {}) {
        db.exec(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[卡内余额],[当前状态],[会员密码],[介绍人]) "
                               "values (:k,'张三',:b,:s,:p,:r)"),
                {{"k", card},
                 {"b", balance},
                 {"s", state},
                 {"p", data::PasswordHash::hash(QStringLiteral("135"))},
                 {"r", referrer}});
    }
    // A request that is valid for card 1001 as made by member(). The new password has spaces
    // around it but its confirmation has none, so the two only agree once trimmed. Tests spoil one
    // part of it to provoke one refusal.
    static CardChange change(const QString& to) {
        return {QStringLiteral("1001"), to, QStringLiteral("135"), QStringLiteral(" 246 "), QStringLiteral("246")};
    }
    double balance(const QString& card) {
        return db.scalar(QStringLiteral("select [卡内余额] from [会员信息] where [会员卡号]=:k"), {{"k", card}}).toDouble();
    }
    support::TestDb db;
};

// The tables whose rows must follow a member to the new card number, the held bills among them. A
// further table that stores the card number belongs here too, or its move goes untested.
const char* const kCarried[] = {"到期提醒", "兑换商品记录", "会员充值", "会员计次充值", "会员消费",
                                "事件提醒", "消费商品",     "员工提成", "挂帐单"};

TEST_F(CardOperationsTest, CardChangeMovesEveryTableAndTheHeldBills) {
    member(QStringLiteral("1001"), 50);
    // Names card 1001 as referrer, to show later that this mention is not rewritten.
    member(QStringLiteral("1005"), 0, QStringLiteral("可用"), QStringLiteral("1001"));
    for (const char* table : kCarried)
        db.exec(QStringLiteral("insert into [") + QString::fromUtf8(table) + QStringLiteral("] ([会员卡号]) values ('1001')"));

    // The spaces around the new number must be dropped; the queries below look for exactly 2002.
    EXPECT_EQ(CardOperations::change(change(QStringLiteral(" 2002 "))), std::nullopt);
    for (const char* table : kCarried) {
        // Both counts are needed: the first shows the row arrived, the second that it was moved
        // and not copied.
        EXPECT_EQ(db.count(QString::fromUtf8(table), QStringLiteral("[会员卡号]='2002'")), 1) << table;
        EXPECT_EQ(db.count(QString::fromUtf8(table), QStringLiteral("[会员卡号]='1001'")), 0) << table;
    }
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("2002")), 50);
    EXPECT_EQ(db.count(QStringLiteral("会员信息"), QStringLiteral("[会员卡号]='1001'")), 0);
    // The change also sets the new password. It is compared through matches because the stored
    // value is a hash.
    EXPECT_TRUE(MemberPassword::matches(
        QStringLiteral("246"),
        db.scalar(QStringLiteral("select [会员密码] from [会员信息] where [会员卡号]='2002'")).toString()));
    // Other members' referrer stays as it was.
    EXPECT_EQ(db.scalar(QStringLiteral("select [介绍人] from [会员信息] where [会员卡号]='1005'")).toString(),
              QStringLiteral("1001"));
}

// Goes through the refusals for a card change, then a failure in the middle of the writing.
TEST_F(CardOperationsTest, CardChangeRefusals) {
    member(QStringLiteral("1001"), 50);
    member(QStringLiteral("2002"), 0);
    member(QStringLiteral("1003"), 0, QStringLiteral("不可用"));
    struct Case {
        CardChange ch;
        const char* text;
        int field;
    };
    // Card 3003 does not exist, so the new number is acceptable and only the altered part can
    // cause the refusal.
    CardChange wrongOld = change(QStringLiteral("3003"));
    wrongOld.oldPassword = QStringLiteral("999");
    CardChange differ = change(QStringLiteral("3003"));
    differ.confirmation = QStringLiteral("247");
    CardChange walkIn = change(QStringLiteral("3003"));
    walkIn.oldCard = QStringLiteral("0000");
    CardChange lost = change(QStringLiteral("3003"));
    lost.oldCard = QStringLiteral("1003");
    // The last two rows expect field -1, since the fault lies with the old card itself and not
    // with a box the user could fill in differently.
    const Case cases[] = {
        {change(QStringLiteral("  ")), "会员卡号不能为空！", CardOperations::NewCard},
        {change(QStringLiteral("2002")), "会员卡号已存在！", CardOperations::NewCard},
        {wrongOld, "输入的旧密码不正确，请重新输入！", CardOperations::OldPassword},
        {differ, "两次输入的会员密码不同，请重新输入！", CardOperations::NewPassword},
        {walkIn, "卡号：0000是默认为会员，不能更换卡号！", -1},
        {lost, "该会员卡状态为不可用，不能换卡！", -1},
    };
    const std::string before = db.dumpAll();
    for (const Case& c : cases) {
        const common::Check r = CardOperations::change(c.ch);
        ASSERT_TRUE(r.has_value()) << c.text;
        EXPECT_EQ(r->text, QString::fromUtf8(c.text));
        EXPECT_EQ(r->field, c.field) << c.text;
    }
    EXPECT_EQ(db.dumpAll(), before);

    // Makes the database refuse the new number on the member's own row. The consumption record
    // inserted next gives the change something to move in another table, which has to be undone as
    // well.
    db.exec(
        QStringLiteral("create trigger fail before update of [会员卡号] on [会员信息] "
                       "begin select raise(abort, '磁盘已满'); end"));
    db.exec(QStringLiteral("insert into [会员消费] ([会员卡号]) values ('1001')"));
    // Taken anew because the inserted record makes the first dump out of date.
    const std::string again = db.dumpAll();
    EXPECT_THROW(CardOperations::change(change(QStringLiteral("3003"))), data::DbError);
    EXPECT_EQ(db.dumpAll(), again);
}

// With the flag true the whole current balance moves and the amount is ignored; with false exactly
// the given amount moves. First 150.50 joins the 20 on card 1002, making 170.50, and then all of
// it goes back as a specified amount.
TEST_F(CardOperationsTest, TransferMovesWhatTheCardHoldsNow) {
    member(QStringLiteral("1001"), 150.50);
    member(QStringLiteral("1002"), 20);
    EXPECT_EQ(CardOperations::transfer({QStringLiteral("1001"), QStringLiteral("1002"), true, 0}), std::nullopt);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("1001")), 0);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("1002")), 170.50);

    // A specified amount equal to the balance is accepted, one cent more refused.
    EXPECT_EQ(CardOperations::transfer({QStringLiteral("1002"), QStringLiteral("1001"), false, 170.50}), std::nullopt);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("1001")), 170.50);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("1002")), 0);
    member(QStringLiteral("1003"), 0, QStringLiteral("不可用"));
    struct Case {
        Transfer t;
        const char* text;
    };
    // At this point card 1001 holds 170.50 and card 1002 nothing. A negative amount gets the same
    // answer as zero, and an unknown target card the same as none chosen. Card 1003 is both
    // unusable and empty, and its state is what gets reported, so that check comes before the
    // balance.
    const Case cases[] = {
        {{QStringLiteral("1001"), QStringLiteral("1002"), false, 170.51}, "指定转入的金额超出卡内余额，不能转帐！"},
        {{QStringLiteral("1001"), QStringLiteral("1002"), false, 0}, "转帐金额不能是零！"},
        {{QStringLiteral("1001"), QStringLiteral("1002"), false, -10}, "转帐金额不能是零！"},
        {{QStringLiteral("1001"), QStringLiteral("1001"), true, 0}, "同一卡号不能相互转帐！"},
        {{QStringLiteral("1001"), QString(), true, 0}, "请选择转入的会员卡号！"},
        {{QStringLiteral("1001"), QStringLiteral("1009"), true, 0}, "请选择转入的会员卡号！"},  // gone since chosen
        {{QStringLiteral("1002"), QStringLiteral("1001"), true, 0}, "没有多余的金额可以转帐！"},
        {{QStringLiteral("1003"), QStringLiteral("1001"), true, 0}, "该会员卡状态为不可用，不能转帐！"},
    };
    const std::string before = db.dumpAll();
    for (const Case& c : cases) {
        const common::Check r = CardOperations::transfer(c.t);
        ASSERT_TRUE(r.has_value()) << c.text;
        EXPECT_EQ(r->text, QString::fromUtf8(c.text));
    }
    EXPECT_EQ(db.dumpAll(), before);

    // Blocks updates of the giving card only. Whichever card is written first, the receiving card
    // must not keep the money when the other update fails.
    db.exec(
        QStringLiteral("create trigger fail before update on [会员信息] when old.[会员卡号]='1001' "
                       "begin select raise(abort, '磁盘已满'); end"));
    EXPECT_THROW(CardOperations::transfer({QStringLiteral("1001"), QStringLiteral("1002"), true, 0}), data::DbError);
    // The dump from before the refusals still serves, since they wrote nothing and creating a
    // trigger changes no row.
    EXPECT_EQ(db.dumpAll(), before);
}

}  // namespace
