/*
 * Plays the exchange of points for goods through the real windows, from the member page to the two
 * dialogs and back, and checks the notices, the labels and the database after each step. A dialog
 * is handled by a script registered with dialogs.on before the click that opens it; the script
 * fills in and closes the window, and the test goes on after that click. Messages are recorded in
 * msgs, so a notice is read there after the click that caused it. The page works on the member
 * last looked up, which is why lookUp comes before most steps.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "common/Session.h"
#include "common/grid.h"
#include "members/memberpage.h"
#include "points/exchangecommands.h"
#include "points/xzdhsp.h"
#include "support/Fakes.h"
#include "support/TestDb.h"
#include "support/screenfixture.h"
#include "support/scripted.h"

namespace {

class ExchangeRoad : public support::OwnWindowsTest {
protected:
    void SetUp() override {
        // Set before the base setup, so that this too runs at the fixed time.
        clock.set(QDateTime(QDate(2025, 3, 7), QTime(9, 0)));
        ScreenTest::SetUp();
        // The two dialogs are held in global pointers and created before any button can open them.
        xzdhspForm = new TxzdhspForm;
        dhslForm = new TdhslForm;
        page = std::make_unique<MemberPage>();
        commands.attachTo(page.get());
        page->resize(1000, 700);
        page->show();
        // Inserted after the page is shown, so the page learns of the member when a test calls
        // lookUp.
        db.exec(
            QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[会员积分],[当前状态]) values "
                           "('1001','张三',100,'可用')"));
        db.exec(
            QStringLiteral("insert into [兑换商品] ([商品编号],[商品名称],[库存数量],[兑换积分]) values "
                           "('D1','雨伞',5,30),('D2','水杯',1,40)"));
    }
    // The page goes first, while the dialogs its commands open still exist, and the base teardown
    // comes last. The globals are set to null so that no pointer to a deleted form is left for the
    // next test.
    void TearDown() override {
        page.reset();
        delete xzdhspForm;
        delete dhslForm;
        xzdhspForm = nullptr;
        dhslForm = nullptr;
        ScreenTest::TearDown();
    }
    qint64 points() {
        return db.scalar(QStringLiteral("select [会员积分] from [会员信息] where [会员卡号]='1001'")).toLongLong();
    }

    std::unique_ptr<MemberPage> page;
    ExchangeCommands commands;
};

TEST_F(ExchangeRoad, ExchangeChangeAndDeleteFromTheMemberPage) {
    // No member has been looked up yet, so the click ends in a notice and no dialog script is
    // needed.
    page->addExchangeButton->click();
    EXPECT_EQ(msgs.last().text, QStringLiteral("不能兑换商品，请首先选择会员！"));
    ASSERT_TRUE(page->lookUp(QStringLiteral("1001")));
    page->exchangeTabAction->trigger();
    EXPECT_EQ(page->tabs->tabText(page->tabs->currentIndex()), QStringLiteral("兑换商品"));

    dialogs.on<TxzdhspForm>([this](TxzdhspForm& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("选择兑换商品"));
        // "00" is not empty but has the value zero, and is refused like an empty quantity.
        d.quantityEdit->setText(QStringLiteral("00"));
        d.addButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("兑换商品数量不能为空或零！"));
        d.quantityEdit->setText(QStringLiteral("2"));
        d.goodsGrid->selectRow(0);
        d.addButton->click();
        // The second click adds the same goods again and is refused, so D1 counts once: 2 x 30 + 1
        // x 40 = 100.
        d.addButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("该商品已存在已选商品列表中！"));
        d.quantityEdit->setText(QStringLiteral("1"));
        d.goodsGrid->selectRow(1);
        d.addButton->click();
        EXPECT_EQ(d.pointsNeeded(), 100);
        d.okButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("确定要兑换商品吗？"));
    });
    page->addExchangeButton->click();
    EXPECT_TRUE(dialogs.allPlayed());
    // The question was answered with yes, as the spent points show.
    EXPECT_EQ(points(), 0);
    EXPECT_EQ(page->pointsLabel->text(), QStringLiteral("0分"));
    EXPECT_EQ(dm().ADOQ_jfhsp.recordCount(), 2);

    // The first exchange (2 x 30) back to one piece: 30 points return.
    page->exchangeGrid->selectRow(0);
    dialogs.on<TdhslForm>([](TdhslForm& d) {
        EXPECT_EQ(d.quantityEdit->text(), QStringLiteral("2"));
        d.quantityEdit->setText(QStringLiteral("1"));
        d.okButton->click();
    });
    page->modifyExchangeButton->click();
    // The record falls from 60 to 30 points, and the difference goes back onto the 0 left.
    EXPECT_EQ(points(), 30);
    EXPECT_EQ(page->pointsLabel->text(), QStringLiteral("30分"));

    // The second row is the 水杯 for 40 points: 30 + 40 = 70, and its single piece returns to stock.
    page->exchangeGrid->selectRow(1);
    page->deleteExchangeButton->click();
    EXPECT_EQ(msgs.last().caption, QStringLiteral("删除"));
    EXPECT_EQ(msgs.last().text, QStringLiteral("确定删除该商品吗？"));
    EXPECT_EQ(points(), 70);
    EXPECT_EQ(page->pointsLabel->text(), QStringLiteral("70分"));
    EXPECT_EQ(db.scalar(QStringLiteral("select [库存数量] from [兑换商品] where [商品编号]='D2'")).toInt(), 1);

    db.exec(QStringLiteral("update [会员信息] set [当前状态]='不可用'"));
    // Looked up again so that the page itself knows the new state and refuses all three buttons at
    // once, before any question or dialog.
    ASSERT_TRUE(page->lookUp(QStringLiteral("1001")));
    page->deleteExchangeButton->click();
    EXPECT_EQ(msgs.last().text, QStringLiteral("该会员卡不可用，不能删除商品！"));
    page->modifyExchangeButton->click();
    EXPECT_EQ(msgs.last().text, QStringLiteral("该会员卡不可用，不能修改商品！"));
    page->addExchangeButton->click();
    EXPECT_EQ(msgs.last().text, QStringLiteral("该会员卡不可用，不能兑换商品！"));
}

// Taking a chosen item out is only a change of the choice: no question, the
// row chosen goes and the points needed follow.
TEST_F(ExchangeRoad, TakingAChosenItemOutAsksNothingAndLowersThePointsNeeded) {
    ASSERT_TRUE(page->lookUp(QStringLiteral("1001")));
    dialogs.on<TxzdhspForm>([this](TxzdhspForm& d) {
        d.quantityEdit->setText(QStringLiteral("2"));
        d.goodsGrid->selectRow(0);
        d.addButton->click();
        d.quantityEdit->setText(QStringLiteral("1"));
        d.goodsGrid->selectRow(1);
        d.addButton->click();
        EXPECT_EQ(d.pointsNeeded(), 100);
        // Counted just before the removal, so that a question asked by it would raise the number.
        const qsizetype asked = msgs.texts().size();
        d.chosenGrid->selectRow(0);
        d.removeButton->click();
        EXPECT_EQ(msgs.texts().size(), asked);
        // Two pieces of D1 leave the choice: 100 - 60 = 40.
        EXPECT_EQ(d.pointsNeeded(), 40);
        ASSERT_EQ(d.chosenGrid->model()->rowCount(), 1);
        // After the removal no row need be selected, so the first row is asked for in that case.
        EXPECT_EQ(common::currentRecord(d.chosenGrid, common::NoneChosen::FirstRow).value(QStringLiteral("商品名称")),
                  QStringLiteral("水杯"));
        d.cancelButton->click();
    });
    page->addExchangeButton->click();
    EXPECT_TRUE(dialogs.allPlayed());
    // Cancelling drops the choice without booking it.
    EXPECT_EQ(points(), 100);
}

// The page still shows the card usable; the booking finds it lost meanwhile
// and refuses with the rule's notice, writing nothing.
TEST_F(ExchangeRoad, ACardLostMeanwhileRefusesTheChangeAndTheDeletion) {
    // Written straight into the table, so no points were taken: the card keeps 100 although the
    // record says 40 were left.
    db.exec(
        QStringLiteral("insert into [兑换商品记录] ([会员卡号],[会员姓名],[兑换日期],[商品编号],[商品名称],[兑换数量],"
                       "[兑换分数],[剩余积分]) values ('1001','张三','2025-03-07 00:00:00','D1','雨伞',2,60,40)"));
    ASSERT_TRUE(page->lookUp(QStringLiteral("1001")));
    page->exchangeTabAction->trigger();
    ASSERT_EQ(dm().ADOQ_jfhsp.recordCount(), 1);
    // Changed after lookUp and with no second one, so the page goes on showing the old state and
    // lets both buttons through to the booking.
    db.exec(QStringLiteral("update [会员信息] set [当前状态]='挂失'"));
    const std::string before = db.dumpAll();

    // Cleared so that the messages below can be counted from index 0.
    msgs.clear();
    dialogs.on<TdhslForm>([this](TdhslForm& d) {
        d.quantityEdit->setText(QStringLiteral("1"));
        d.okButton->click();
        // Ends the dialog after the refused OK.
        d.cancelButton->click();
    });
    page->modifyExchangeButton->click();
    page->deleteExchangeButton->click();
    // The change is refused without a question, while the deletion asks first and is refused after
    // the answer. The count must hold before the entries are read by index.
    ASSERT_EQ(msgs.shown.size(), 3u);
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("该会员卡不可用，不能修改商品！"));
    EXPECT_EQ(msgs.shown[1].text, QStringLiteral("确定删除该商品吗？"));
    EXPECT_EQ(msgs.shown[2].text, QStringLiteral("该会员卡不可用，不能删除商品！"));
    EXPECT_EQ(msgs.shown[0].icon, common::MsgIcon::Warning);
    EXPECT_EQ(msgs.shown[2].icon, common::MsgIcon::Warning);
    EXPECT_EQ(db.dumpAll(), before);
    // The label keeps its 100 as well: a refused booking must not show points as returned.
    EXPECT_EQ(page->pointsLabel->text(), QStringLiteral("100分"));
}

}  // namespace
