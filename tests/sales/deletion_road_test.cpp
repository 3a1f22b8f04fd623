/*
 * Drives the deletion of a sale from the member page against a test database, with message boxes
 * and dialogs answered by scripts. The fixture builds the page and the refund dialog, attaches the
 * delete command and seeds one member and one article; sell() then books sales through the
 * checkout so that there is something to delete. The scripted handlers have to be registered
 * before the action is triggered. Results are read both from the page's labels and from the
 * tables.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QRadioButton>
#include <QPushButton>

#include "SalesData.h"
#include "common/grid.h"
#include "members/memberpage.h"
#include "sales/Checkout.h"
#include "sales/TicketLines.h"
#include "sales/deleteconsumption.h"
#include "sales/xztkfs.h"
#include "common/Session.h"
#include "support/Fakes.h"
#include "support/screenfixture.h"
#include "support/scripted.h"

namespace {

const QDate kToday(2025, 3, 7);

class DeletionRoad : public support::OwnWindowsTest {
protected:
    void SetUp() override {
        clock.set(QDateTime(kToday, QTime(9, 7, 5)));
        ScreenTest::SetUp();
        xztkfsForm = new TxztkfsForm;
        page = std::make_unique<MemberPage>();
        command.attachTo(page.get());
        salesdata::pointsSettings(db, true, 10, 0, 1, false);
        salesdata::member(db, QStringLiteral("1001"), QStringLiteral("普通会员"), 300, 400, 15);
        salesdata::goods(db, QStringLiteral("0001"), QStringLiteral("面膜"), 50, QStringLiteral("护肤品"), 10);
    }
    void TearDown() override {
        // The page goes before the refund dialog and the base teardown; the global pointer is
        // nulled so that it does not dangle into the next test.
        page.reset();
        delete xztkfsForm;
        xztkfsForm = nullptr;
        ScreenTest::TearDown();
    }
    // Books a one-line sale at 50 a piece with no discount, paid by a single method, so a quantity
    // of 2 gives a total of 100. The ticket lines are static and shared, hence the clear() before
    // the append; otherwise lines left from an earlier call could join this sale.
    void sell(const QString& card, double quantity, const QString& method) {
        sales::TicketLines::clear();
        const auto a = sales::LineAmounts::atRate(50, 1, quantity);
        sales::TicketLines::append(QStringLiteral("0001"), QStringLiteral("面膜"), 50, 1, quantity, a);
        sales::NewTicket t;
        t.card = card;
        t.memberName = QStringLiteral("张丽");
        t.level = QStringLiteral("普通会员");
        t.date = kToday;
        t.amount = a.total;
        t.pointsBase = 10;
        t.payment = sales::Payment::single(method, a.total);
        sales::Checkout::commitNew(t, QStringLiteral("小王"), common::clock().now());
    }
    double balance() {
        return db.scalar(QStringLiteral("select [卡内余额] from [会员信息] where [会员卡号]='1001'")).toDouble();
    }

    std::unique_ptr<MemberPage> page;
    ConsumptionDeleteCommand command;
};

TEST_F(DeletionRoad, RefundedToTheCardThePageShowsTheFigures) {
    sell(QStringLiteral("1001"), 1, QStringLiteral("现金"));
    sell(QStringLiteral("1001"), 2, QStringLiteral("储值卡"));
    ASSERT_TRUE(page->lookUp(QStringLiteral("1001")));
    page->consumptionGrid->selectRow(0);  // the newest: 100 from the card

    // Cancelling the question, then the refund dialog, deletes nothing.
    msgs.answer(false);
    page->deleteConsumptionAction->trigger();
    EXPECT_EQ(msgs.last().caption, QStringLiteral("删除"));
    EXPECT_EQ(msgs.last().text, QStringLiteral("您确定删除本记录吗？"));
    // The refusal above covered one question only: the next trigger gets past it and reaches this
    // dialog, which allPlayed() confirms later.
    dialogs.on<TxztkfsForm>([](TxztkfsForm& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("选择退款方式"));
        EXPECT_TRUE(d.cashRadio->isChecked());
        d.cancelButton->click();
    });
    page->deleteConsumptionAction->trigger();
    EXPECT_EQ(db.count(QStringLiteral("会员消费")), 2);

    dialogs.on<TxztkfsForm>([](TxztkfsForm& d) {
        d.storedRadio->setChecked(true);
        d.okButton->click();
    });
    page->deleteConsumptionAction->trigger();
    EXPECT_TRUE(dialogs.allPlayed());
    // The card sale took 300 down to 200 and the refund adds the 100 back. A cash refund would
    // have left 200.
    EXPECT_DOUBLE_EQ(balance(), 300);
    EXPECT_EQ(page->balanceLabel->text(), QStringLiteral("300元"));
    EXPECT_EQ(page->pointsLabel->text(), QStringLiteral("20分"));  // 15 + 5 + 10 - 10
    // 400 at the start, plus 50 and 100 sold, less the 100 deleted.
    EXPECT_EQ(page->spendingLabel->text(), QStringLiteral("450元"));
    EXPECT_EQ(page->remainingLabel->text(), QStringLiteral("0次"));
    EXPECT_EQ(dm().ADOQ_xfxx.recordCount(), 1);
    EXPECT_EQ(dm().ADOQ_xfspxx.recordCount(), 1);
    // Stock went from 10 to 7 with the two sales, and the 2 deleted pieces return.
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select [数量] from [商品信息]")).toDouble(), 9);
}

TEST_F(DeletionRoad, WalkInWithoutQuestionAndLostCardRefused) {
    sell(QStringLiteral("0000"), 1, QStringLiteral("现金"));
    page->showWalkIn();
    page->deleteConsumptionAction->trigger();  // no refund dialog is scripted: none may open
    EXPECT_EQ(db.count(QStringLiteral("会员消费")), 0);

    sell(QStringLiteral("1001"), 1, QStringLiteral("储值卡"));
    // The card is disabled only after the sale is booked, so a record exists whose deletion can be
    // refused.
    db.exec(QStringLiteral("update [会员信息] set [当前状态]='不可用' where [会员卡号]='1001'"));
    ASSERT_TRUE(page->lookUp(QStringLiteral("1001")));
    msgs.clear();
    page->deleteConsumptionAction->trigger();
    // Exactly one message means the refusal came without the confirmation question.
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.last().text, QStringLiteral("该会员卡不可用，不能删除！"));
    EXPECT_EQ(msgs.last().icon, common::MsgIcon::Warning);
    EXPECT_EQ(db.count(QStringLiteral("会员消费")), 1);
}

}  // namespace
