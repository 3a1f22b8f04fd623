/*
 * Drives the card commands of the member list page, from the permission on their menu to loss
 * report, transfer and card change, and checks the messages, the dialogs and the stored rows. The
 * commands act on the current row of the list, so a test first searches for a card and selects it.
 * A dialog opens inside the click or trigger that asks for it, so its answers are registered
 * before that call. Answers for the same kind of dialog are used in the order they were
 * registered.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "common/grid.h"
#include "data/PasswordHash.h"
#include "members/hyhk.h"
#include "members/hykxx.h"
#include "members/hykzz.h"
#include "members/hymm.h"
#include "members/memberlist.h"
#include "members/memberpage.h"
#include "support/screenfixture.h"

namespace {

// Starts each test with two usable cards and 1001 as the current row. 1001 holds 150.5 and has the
// password 666, stored as a hash, while 1002 holds 20 and has an empty password.
class CardOperationScreens : public support::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        db.exec(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[会员密码],[当前状态],[卡内余额],[累计消费],"
                               "[优惠方式],[会员卡等级]) values ('1001','张三',:h,'可用',150.5,88,'不优惠','普通会员'),"
                               "('1002','李四','','可用',20,0,'不优惠','普通会员')"),
                {{"h", data::PasswordHash::hash(QStringLiteral("666"))}});
        select(QStringLiteral("1001"));
    }
    // The list searched down to one card, and that row current.
    void select(const QString& card) {
        // A search without a match leaves the list empty, so selectRow(0) finds no row and the
        // commands are left without a member.
        memberListPage->searchEdit->setText(card);
        memberListPage->searchButton->click();
        memberListPage->grid->selectRow(0);
    }
    // Registers the answer to one password dialog. A test that expects two dialogs has to call
    // this twice before it triggers the command.
    void password(const QString& typed) {
        dialogs.on<ThymmForm>([typed](ThymmForm& d) {
            d.passwordEdit->setText(typed);
            d.okButton->click();
            // If OK leaves the dialog open, Cancel closes it, so that the command waiting for the
            // dialog can go on.
            if (d.isVisible()) d.cancelButton->click();
        });
    }
    // Reads the stored status and not the one on screen, which may be older than the row.
    QString state() {
        return db.scalar(QStringLiteral("select [当前状态] from [会员信息] where [会员卡号]='1001'")).toString();
    }
};

TEST_F(CardOperationScreens, TheMenuIsBehindItsGate) {
    // This operator gets no permission rows, so the menu stays closed and only the refusal
    // appears. The super user below opens it without any permission rows either.
    db.exec(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values ('王丽','')"));
    common::setCurrentOperator(QStringLiteral("王丽"));
    memberListPage->cardMenuButton->click();
    EXPECT_EQ(msgs.last().text, QStringLiteral("对不起，您无权进行会员其它操作！"));
    EXPECT_FALSE(memberListPage->cardMenu->isVisible());
    common::setCurrentOperator(common::kSuperUser);
    memberListPage->cardMenuButton->click();
    EXPECT_TRUE(memberListPage->cardMenu->isVisible());
    memberListPage->cardMenu->hide();
}

TEST_F(CardOperationScreens, CardCommandsWaitForAMember) {
    const QList<QAction*> commands = {memberListPage->lossAction, memberListPage->cancelLossAction,
                                      memberListPage->changeCardAction, memberListPage->transferAction,
                                      memberListPage->cardInfoAction};
    // Gives "on" for an enabled command and the tooltip for a disabled one, so a command that is
    // greyed without telling the reason fails the comparison too.
    auto states = [&] {
        QStringList s;
        for (QAction* a : commands) s.append(a->isEnabled() ? QStringLiteral("on") : a->toolTip());
        return s;
    };
    select(QStringLiteral("9999"));  // no such member: an empty list
    EXPECT_EQ(memberListPage->grid->model()->rowCount(), 0);
    EXPECT_EQ(states(), QStringList(5, QStringLiteral("请先选择会员")));
    memberListPage->cardMenuButton->click();
    ASSERT_TRUE(memberListPage->cardMenu->isVisible());
    // A QMenu does not show the tooltips of its actions by default, so without this setting the
    // reason would be set but never seen.
    EXPECT_TRUE(memberListPage->cardMenu->toolTipsVisible());
    memberListPage->cardMenu->hide();
    for (QAction* a : commands) a->trigger();  // greyed entries run nothing
    EXPECT_EQ(texts(), QStringList());
    EXPECT_EQ(state(), QStringLiteral("可用"));

    select(QStringLiteral("1002"));
    EXPECT_EQ(states(), QStringList(5, QStringLiteral("on")));
    // 1002 was never reported lost, so the command runs and refuses. No password answer is
    // registered, because the refusal comes before any password is asked.
    memberListPage->cancelLossAction->trigger();
    EXPECT_EQ(texts(), QStringList{QStringLiteral("该会员卡未被挂失！")});
}

TEST_F(CardOperationScreens, LossThenASaleIsRefusedUntilCancelled) {
    memberListPage->cancelLossAction->trigger();
    EXPECT_EQ(msgs.last().text, QStringLiteral("该会员卡未被挂失！"));
    // One answer serves one dialog. The second loss report below is refused before a password is
    // asked, so it needs none.
    password(QStringLiteral("666"));
    memberListPage->lossAction->trigger();
    EXPECT_EQ(msgs.last().text, QStringLiteral("会员卡挂失成功！"));
    EXPECT_EQ(state(), QStringLiteral("不可用"));
    memberListPage->lossAction->trigger();
    EXPECT_EQ(msgs.last().text, QStringLiteral("该会员卡已挂失！"));
    // The member page showed the card before the loss: the row decides.
    memberPage->statusLabel->setText(QStringLiteral("可用"));
    memberPage->cardLabel->setText(QStringLiteral("1001"));
    // The page's label says the card is usable while the table says it is not, so a refusal shows
    // that the sale reads the row again.
    memberPage->addConsumptionButton->click();
    EXPECT_EQ(msgs.last().text, QStringLiteral("该会员卡不可用，不能消费！"));

    // Cancelling a loss asks for the password as well, and the first answer was used up by the
    // loss report.
    password(QStringLiteral("666"));
    memberListPage->cancelLossAction->trigger();
    EXPECT_EQ(msgs.last().text, QStringLiteral("会员卡取消挂失成功！"));
    EXPECT_EQ(state(), QStringLiteral("可用"));
}

TEST_F(CardOperationScreens, ChangeTransferAndCardInformation) {
    dialogs.on<ThykxxForm>([](ThykxxForm& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("会员卡信息"));
        // This dialog writes amounts without trailing zeros, 150.5, while the transfer dialog
        // below writes the same balance with two decimals, 150.50.
        EXPECT_EQ(d.balanceLabel->text(), QStringLiteral("150.5元"));
        EXPECT_EQ(d.spendingLabel->text(), QStringLiteral("88元"));
        d.exitButton->click();
    });
    memberListPage->cardInfoAction->trigger();

    // Transfer of everything to 1002, chosen through the lookup.
    dialogs.on<ThykzzForm>([this](ThykzzForm& d) {
        EXPECT_EQ(d.balanceLabel->text(), QStringLiteral("150.50元"));
        // The dialog opens set to transfer everything, so the amount cannot be typed until the
        // other choice is taken.
        EXPECT_FALSE(d.amountEdit->isEnabled());
        // click() does not move the focus, so OK is given it before each refused attempt. The
        // check afterwards then proves that the refusal moved the focus to the field to correct.
        d.okButton->setFocus();
        d.okButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("请选择转入的会员卡号！"));
        EXPECT_EQ(d.focusWidget(), d.queryButton);
        d.specifiedRadio->setChecked(true);
        // The last character is the letter O and not a zero. No destination is chosen yet, so the
        // message also shows that the amount is checked before the destination.
        d.amountEdit->setText(QStringLiteral("15O"));
        d.okButton->setFocus();
        d.okButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("转入金额不是有效的金额！"));
        EXPECT_EQ(msgs.last().icon, common::MsgIcon::Error);
        EXPECT_EQ(d.focusWidget(), d.amountEdit);
        // One hundredth more than the balance of 150.50, the smallest excess that two decimals
        // allow.
        d.amountEdit->setText(QStringLiteral("150.51"));
        // Part of a card number is enough for the lookup: 100 finds 1001 and 1002, and row 1 is
        // then 1002.
        d.destinationEdit->setText(QStringLiteral("100"));
        d.queryButton->click();
        EXPECT_EQ(dm().ADODS_zrhy.recordCount(), 2);  // 1001 and 1002
        d.lookupGrid->selectRow(1);
        d.lookupOkButton->click();
        EXPECT_EQ(d.destCardLabel->text(), QStringLiteral("1002"));
        EXPECT_EQ(d.destBalanceLabel->text(), QStringLiteral("20.00元"));
        d.okButton->setFocus();
        d.okButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("指定转入的金额超出卡内余额，不能转帐！"));
        EXPECT_EQ(d.focusWidget(), d.amountEdit);
        // With everything chosen, the 150.51 still standing in the amount field no longer counts,
        // and the balance itself is moved.
        d.allRadio->setChecked(true);
        d.okButton->click();  // the password dialog below is refused first
        EXPECT_EQ(msgs.last().text, QStringLiteral("会员密码不正确，无法正常转帐！"));
        d.okButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("会员转帐成功！"));
    });
    // The first answer goes to the first OK of the transfer and is refused, the second to the next
    // OK, which goes through.
    password(QStringLiteral("111"));
    password(QStringLiteral("666"));
    memberListPage->transferAction->trigger();
    // The whole 150.5 has left 1001, and 1002 now holds 20 + 150.5 = 170.5.
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select [卡内余额] from [会员信息] where [会员卡号]='1001'")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select [卡内余额] from [会员信息] where [会员卡号]='1002'")).toDouble(), 170.5);

    dialogs.on<ThyhkForm>([this](ThyhkForm& d) {
        // 1002 is taken, and this is reported before a password has been typed. The dialog stays
        // open, so the next number can be entered in it.
        d.newCardEdit->setText(QStringLiteral("1002"));
        d.okButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("会员卡号已存在！"));
        EXPECT_EQ(msgs.last().icon, common::MsgIcon::Error);
        d.newCardEdit->setText(QStringLiteral("2002"));
        d.oldPasswordEdit->setText(QStringLiteral("666"));
        d.okButton->click();
    });
    memberListPage->changeCardAction->trigger();
    EXPECT_EQ(msgs.last().text, QStringLiteral("会员换卡成功！"));
    EXPECT_EQ(db.count(QStringLiteral("会员信息"), QStringLiteral("[会员卡号]='2002'")), 1);

    // The default card is refused before the dialog opens, so no answer is registered for it.
    select(QStringLiteral("0000"));
    memberListPage->changeCardAction->trigger();
    EXPECT_EQ(msgs.last().text, QStringLiteral("卡号：0000是默认为会员，不能更换卡号！"));
}

}  // namespace
