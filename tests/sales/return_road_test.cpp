/*
 * Takes a return of goods from the member page through its dialogs to the database, the page
 * labels and the optional text message notice. The fixture creates the return, password and refund
 * dialogs behind global pointers and attaches the return window to the page. Since triggering the
 * action runs the dialogs to their end, each test registers its handlers first and checks the
 * bookings afterwards. The SMS login is shared state outside the fixture and is reset in the
 * teardown.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "SalesData.h"
#include "common/Session.h"
#include "common/grid.h"
#include "members/hymm.h"
#include "members/memberpage.h"
#include "sales/hyth.h"
#include "sales/xztkfs.h"
#include "sms/GatewayBody.h"
#include "sms/SmsLogin.h"
#include "support/GatewayServer.h"
#include "support/Fakes.h"
#include "support/screenfixture.h"
#include "support/scripted.h"

namespace {

const QDate kToday(2025, 3, 7);

class ReturnRoad : public support::OwnWindowsTest {
protected:
    void SetUp() override {
        // The fixed clock makes dated output predictable: the consumption number 20250307001 and
        // the 09:07 in the notice both come from it.
        clock.set(QDateTime(kToday, QTime(9, 7, 5)));
        ScreenTest::SetUp();
        xztkfsForm = new TxztkfsForm;
        hymmForm = new ThymmForm;
        // Two pointers to one object: the global and the typed handle the fixture uses. The
        // teardown therefore deletes it once, through form, and nulls the global.
        hythForm = form = new ThythForm;
        page = std::make_unique<MemberPage>();
        form->attachTo(page.get());
        salesdata::pointsSettings(db, true, 10, 0, 1, false);
        salesdata::level(db, QStringLiteral("金卡"), 0.8, 0.9, 1000, 4999);
        salesdata::member(db, QStringLiteral("1001"), QStringLiteral("金卡"), 100, 500, 30);
        salesdata::goods(db, QStringLiteral("0001"), QStringLiteral("面霜"), 50, QStringLiteral("护肤品"), 10, 0, 1, 0,
                         QStringLiteral("6901"));
    }
    void TearDown() override {
        // Without this reset, a login or a notice switch set by one test would carry over into the
        // next.
        sms::smsLogin() = {};
        page.reset();
        // The element type is spelled out because the three pointers have different classes and
        // could not be deduced as one list. Deleting through QWidget is sound because its
        // destructor is virtual.
        for (QWidget* w : std::initializer_list<QWidget*>{form, hymmForm, xztkfsForm}) delete w;
        hythForm = nullptr;
        hymmForm = nullptr;
        xztkfsForm = nullptr;
        ScreenTest::TearDown();
    }
    // Reads the row afresh from the table, so it shows what was booked and not what the page
    // displays. With no matching row the map is empty and its values convert to zero.
    QVariantMap member() { return db.rows(QStringLiteral("select * from [会员信息] where [会员卡号]='1001'")).value(0); }

    ThythForm* form = nullptr;
    std::unique_ptr<MemberPage> page;
};

TEST_F(ReturnRoad, TwoPiecesBackOntoTheCard) {
    // Turns the notice on in the settings table but leaves the gateway without a login, so the
    // return ends with the request to log in first that is checked at the bottom.
    db.exec(QStringLiteral("update [短信设置] set [消费短信]=1"));
    sms::loadSmsLogin(QStringLiteral("禾朗"), QStringLiteral("http://127.0.0.1:1/"));
    ASSERT_TRUE(page->lookUp(QStringLiteral("1001")));
    dialogs.on<ThythForm>([this](ThythForm& t) {
        // The level was seeded with the rates 0.8 and 0.9; the window applies the second, which
        // makes a piece 50 × 0.9 = 45.
        EXPECT_EQ(t.levelLabel->text(), QStringLiteral("金卡(0.9折)"));
        EXPECT_EQ(t.goodsTotalLabel->text(), QStringLiteral("0.00元"));
        EXPECT_EQ(t.pointsBaseEdit->text(), QStringLiteral("10.00"));
        EXPECT_EQ(t.consumptionNumber(), QStringLiteral("20250307001"));
        t.okButton->click();
        // With no lines the window refuses and stays open, so the same handler can go on working
        // in it.
        EXPECT_EQ(msgs.last().text, QStringLiteral("请选择退货商品！"));
        // One by barcode, one through the search panel; the second line is deleted again.
        t.barcodeEdit->setText(QStringLiteral("6901"));
        // Return in the barcode field adds one piece directly, without the search panel.
        QTest::keyClick(t.barcodeEdit, Qt::Key_Return);
        t.barcodeEdit->setText(QStringLiteral("面霜"));
        t.queryButton->click();
        // A quantity that is no number is refused and the focus goes back to it.
        t.searchQuantityEdit->setText(QStringLiteral("2件"));
        // click() does not move the focus by itself. Putting it on the button first makes the
        // check below prove that the refusal moved it back to the field.
        t.searchOkButton->setFocus();
        t.searchOkButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("消费数目不是有效的数量！"));
        EXPECT_EQ(msgs.last().icon, common::MsgIcon::Error);
        EXPECT_EQ(t.focusWidget(), t.searchQuantityEdit);
        // Still the 45 of the first piece: the refused quantity added no line.
        EXPECT_EQ(t.goodsTotalLabel->text(), QStringLiteral("45.00元"));
        t.searchQuantityEdit->setText(QStringLiteral("2"));
        t.searchOkButton->click();
        EXPECT_EQ(t.goodsTotalLabel->text(), QStringLiteral("135.00元"));
        // Row 0 is the single piece, so removing it takes 45 from 135 and leaves the line of two
        // pieces at 90.
        t.lineGrid->selectRow(0);
        t.deleteButton->click();
        EXPECT_EQ(msgs.last().caption, QStringLiteral("删除"));
        EXPECT_EQ(msgs.last().text, QStringLiteral("是否要删除该商品？"));
        EXPECT_EQ(t.amountEdit->text(), QStringLiteral("90.00"));
        // The base divides the amount to give the points, 90 / 10 = 9 here, so zero has to be
        // turned away before booking.
        t.pointsBaseEdit->setText(QStringLiteral("0"));
        t.okButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("积分基数不能是零！"));
        EXPECT_EQ(msgs.last().icon, common::MsgIcon::Error);
        t.pointsBaseEdit->setText(QStringLiteral("10"));
        t.amountEdit->setText(QStringLiteral("90.0.0"));
        t.okButton->setFocus();
        t.okButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("退货金额不是有效的金额！"));
        EXPECT_EQ(msgs.last().icon, common::MsgIcon::Error);
        EXPECT_EQ(t.focusWidget(), t.amountEdit);
        // Both refused fields hold valid values again, so this OK is accepted and the refund
        // dialog follows.
        t.amountEdit->setText(QStringLiteral("90.00"));
        t.remarkEdit->setText(QStringLiteral("退回"));
        t.okButton->click();
    });
    dialogs.on<TxztkfsForm>([](TxztkfsForm& d) {
        EXPECT_TRUE(d.cashRadio->isChecked());
        d.storedRadio->setChecked(true);
        d.okButton->click();
    });
    page->returnAction->trigger();
    EXPECT_TRUE(dialogs.allPlayed());
    const QVariantMap m = member();
    // 100 on the card plus the 90 refunded; the total spending falls by the same 90, from 500 to
    // 410, and the points by 9, from 30 to 21.
    EXPECT_DOUBLE_EQ(m[QStringLiteral("卡内余额")].toDouble(), 190);
    EXPECT_DOUBLE_EQ(m[QStringLiteral("累计消费")].toDouble(), 410);
    EXPECT_EQ(m[QStringLiteral("会员积分")].toInt(), 21);
    EXPECT_EQ(page->balanceLabel->text(), QStringLiteral("190元"));
    EXPECT_EQ(page->spendingLabel->text(), QStringLiteral("410元"));
    EXPECT_EQ(page->pointsLabel->text(), QStringLiteral("21分"));
    EXPECT_EQ(dm().ADOQ_xfxx.recordCount(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("select [消费备注] from [会员消费]")).toString(), QStringLiteral("退回"));
    // The two returned pieces go back on the stock of 10.
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select [数量] from [商品信息]")).toDouble(), 12);
    // The return is booked before the notice finds the gateway unused.
    EXPECT_EQ(msgs.last().text, QStringLiteral("请先登录再发短信！"));
}

TEST_F(ReturnRoad, ReturnNoticeGoesOutAfterTheWindowClosed) {
    support::GatewayServer server;
    support::SmsLoggedIn login(server, QStringLiteral("7"));
    sms::smsLogin().consumptionNotice = true;
    ASSERT_TRUE(page->lookUp(QStringLiteral("1001")));
    // Checked at the moment the request arrives, since after the trigger returns the window would
    // be closed in either case.
    server.onRequest = [&] { EXPECT_FALSE(form->isVisible()); };
    dialogs.on<ThythForm>([](ThythForm& t) {
        t.barcodeEdit->setText(QStringLiteral("6901"));
        QTest::keyClick(t.barcodeEdit, Qt::Key_Return);
        t.okButton->click();
    });
    // Accepts the dialog as it opens, which means a cash refund.
    dialogs.on<TxztkfsForm>([](TxztkfsForm& d) { d.okButton->click(); });
    page->returnAction->trigger();
    ASSERT_EQ(server.requests.size(), 1);
    // Compares the whole encoded body, so a change in the wording, the amount or the time format
    // shows up here. The amount is one piece at the member's rate, 45.00.
    EXPECT_EQ(server.body(0),
              sms::GatewayBody::send(QStringLiteral("hl001"), QStringLiteral("pw9"), QStringLiteral("13800000000"),
                                     QStringLiteral("会员：张丽(1001)于3月7日 09:07退货￥45.00元【禾朗软件】"))
                  .bytes);
    EXPECT_EQ(msgs.last().text, QStringLiteral("短信发送成功！"));
    // One message sent uses up one of the 7 the login started with.
    EXPECT_EQ(sms::smsLogin().remaining, QStringLiteral("6"));
    EXPECT_EQ(db.count(QStringLiteral("会员消费")), 1);
}

// Three refusals in turn: no member chosen, a disabled card, and a password dialog that is
// cancelled. No handler for the return window is scripted, as none of them may get that far.
TEST_F(ReturnRoad, OpeningRefusals) {
    page->returnAction->trigger();
    EXPECT_EQ(msgs.last().text, QStringLiteral("不能进行会员退货，请选择会员！"));
    EXPECT_EQ(msgs.last().icon, common::MsgIcon::Warning);

    db.exec(QStringLiteral("update [会员信息] set [当前状态]='不可用' where [会员卡号]='1001'"));
    ASSERT_TRUE(page->lookUp(QStringLiteral("1001")));
    page->returnAction->trigger();
    EXPECT_EQ(msgs.last().text, QStringLiteral("该会员卡不可用，不能退货！"));

    db.exec(QStringLiteral("update [会员信息] set [当前状态]='可用',[会员密码]='246' where [会员卡号]='1001'"));
    // The card was changed directly in the table, so the page has to look it up again before the
    // action can see the new state.
    ASSERT_TRUE(page->lookUp(QStringLiteral("1001")));
    dialogs.on<ThymmForm>([](ThymmForm& d) { d.cancelButton->click(); });
    page->returnAction->trigger();
    // Cancelling the password dialog is answered with the same message as a wrong password.
    EXPECT_EQ(msgs.last().text, QStringLiteral("密码错误，请重新输入！"));
    EXPECT_TRUE(dialogs.allPlayed());
    EXPECT_EQ(db.count(QStringLiteral("会员消费")), 0);
}

TEST_F(ReturnRoad, WalkInReturnsInCashWithoutTheQuestion) {
    page->showWalkIn();
    dialogs.on<ThythForm>([](ThythForm& t) {
        // The goods number works in this field as well as the barcode and the name do.
        t.barcodeEdit->setText(QStringLiteral("0001"));
        t.queryButton->click();
        t.searchQuantityEdit->setText(QStringLiteral("1"));
        t.searchOkButton->click();
        t.okButton->click();
    });
    page->returnAction->trigger();
    EXPECT_TRUE(dialogs.allPlayed());
    const QVariantMap c = db.rows(QStringLiteral("select * from [会员消费]")).value(0);
    EXPECT_EQ(c[QStringLiteral("会员卡号")].toString(), QStringLiteral("0000"));
    // A return is stored as a negative amount. The walk-in customer has no level discount, so the
    // full 50 goes back, and in cash without a refund dialog being scripted.
    EXPECT_DOUBLE_EQ(c[QStringLiteral("现金")].toDouble(), -50);
}

}  // namespace
