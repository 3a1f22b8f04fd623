#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "common/grid.h"
#include "members/memberpage.h"
#include "sales/SalesData.h"
#include "sales/lhjz.h"
#include "sales/xjjz.h"
#include "sales/xzxfsp.h"
#include "sales/zjhyxf.h"
#include "shell/mainform.h"
#include "support/reportrecorder.h"
#include "support/screenfixture.h"

namespace {

const QString kDiscard = QStringLiteral("本单已有消费商品，确定放弃本单吗？");

// Only keys, as a cashier at the counter: each goes to the field that has
// the focus, after the window was shown.
class TicketKeys : public support::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        salesdata::member(db, QStringLiteral("1001"), QStringLiteral("普通会员"), 500, 100, 20);
        salesdata::goods(db, QStringLiteral("0001"), QStringLiteral("精华液"), 10, QStringLiteral("护肤品"), 20, 0, 1, 0,
                         QStringLiteral("6901"));
        salesdata::goods(db, QStringLiteral("0002"), QStringLiteral("洗面奶"), 25.5, QStringLiteral("护肤品"), 20);
        mainForm->show();
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == mainForm; }));
        memberPage->cardBox->setFocus();  // where the member page waits for a card
    }
    static void shown(QWidget& w) {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&w] { return QApplication::activeWindow() == &w; }));
    }
    // The field with the focus in the window in front.
    static QWidget* focus() {
        QWidget* front = QApplication::activeWindow();
        return front ? front->focusWidget() : nullptr;
    }
    static void type(const QString& text) { QTest::keyClicks(focus(), text); }
    static void press(Qt::Key key) { QTest::keyClick(focus(), key); }
    // The card is served and F2 opens the ticket, whose script runs `ticket`.
    void openTicket(std::function<void(TzjhyxfForm&)> ticket) {
        dialogs.on<TzjhyxfForm>([ticket](TzjhyxfForm& t) {
            shown(t);
            ticket(t);
        });
        type(QStringLiteral("1001"));
        press(Qt::Key_Return);
        press(Qt::Key_F2);
    }
    support::ReportRecorder bills;
};

// A whole sale by keyboard alone: the card, F2, a scanned barcode, F5 for
// cash, F12 to settle, Enter in the cash dialog, and the bill goes to print.
TEST_F(TicketKeys, AWholeSaleFromCardToBillByKeysAlone) {
    dialogs.on<TxjjzForm>([](TxjjzForm& d) {
        shown(d);
        EXPECT_EQ(focus(), d.paidEdit);
        type(QStringLiteral("20"));  // the tendered amount is selected: typing replaces it
        press(Qt::Key_Return);
    });
    openTicket([](TzjhyxfForm& t) {
        ASSERT_EQ(focus(), t.barcodeEdit);
        type(QStringLiteral("6901"));
        press(Qt::Key_Return);
        EXPECT_EQ(t.amountEdit->text(), QStringLiteral("10.00"));
        EXPECT_EQ(t.goodsTotalLabel->text(), QStringLiteral("10元"));
        EXPECT_EQ(focus(), t.barcodeEdit);
        press(Qt::Key_F5);
        EXPECT_TRUE(t.cashRadio->isChecked());
        press(Qt::Key_F12);
    });
    EXPECT_EQ(dialogs.opened, (QStringList{QStringLiteral("TzjhyxfForm"), QStringLiteral("TxjjzForm")}));
    EXPECT_EQ(db.rows(QStringLiteral("select [会员卡号],[消费金额],[付款方式],[现金],[结帐状态] from [会员消费]")),
              (QList<QVariantMap>{
                  {{"会员卡号", "1001"}, {"消费金额", 10.0}, {"付款方式", "现金"}, {"现金", 10.0}, {"结帐状态", "已结帐"}}}));
    ASSERT_EQ(bills.shown.size(), 1u);
    EXPECT_EQ(texts(), QStringList());
}

// The frequent commands carry their keys on their buttons, beside their own
// captions, which stay as they are.
TEST_F(TicketKeys, TheKeysShowOnTheirButtons) {
    TzjhyxfForm& t = *zjhyxfForm;
    const std::pair<QAbstractButton*, const char*> keys[] = {
        {t.browseButton, "F2"},  {t.queryButton, "F3"},
        {t.deleteButton, "F4"},  {t.cashRadio, "F5"},
        {t.combinedRadio, "F6"}, {t.storedRadio, "F7"},
        {t.holdRadio, "F8"},     {t.renewButton, "F9"},
        {t.commitButton, "F12"}, {memberPage->addConsumptionButton, "F2"}};
    for (const auto& [button, key] : keys) EXPECT_EQ(button->toolTip(), QStringLiteral("快捷键：") + key) << key;
    EXPECT_EQ(t.cashRadio->text(), QStringLiteral("现金"));
    EXPECT_EQ(t.commitButton->text(), QStringLiteral("收费确定"));
    EXPECT_TRUE(t.amountEdit->font().bold());
    EXPECT_GT(t.amountEdit->font().pointSizeF(), t.remarkEdit->font().pointSizeF() * 1.5);
}

// Esc closes the search panel first; on a ticket with lines it asks before
// the lines go, and "取消" keeps the ticket as it was.
TEST_F(TicketKeys, EscClosesTheSearchFirstAndAsksBeforeDroppingLines) {
    openTicket([this](TzjhyxfForm& t) {
        type(QStringLiteral("0002"));
        press(Qt::Key_F3);
        EXPECT_TRUE(t.searchPanel->isVisible());
        EXPECT_TRUE(t.lineGrid->isVisible());  // the lines stay in view
        EXPECT_EQ(focus(), t.barcodeEdit);
        EXPECT_EQ(t.searchGrid->model()->rowCount(), 1);
        press(Qt::Key_Escape);
        EXPECT_FALSE(t.searchPanel->isVisible());
        EXPECT_TRUE(t.isVisible());
        EXPECT_EQ(texts(), QStringList());

        t.barcodeEdit->selectAll();
        type(QStringLiteral("6901"));
        press(Qt::Key_Return);
        msgs.answer(false);
        press(Qt::Key_Escape);
        EXPECT_EQ(texts(), QStringList{kDiscard});
        EXPECT_EQ(msgs.last().icon, common::MsgIcon::Question);
        EXPECT_TRUE(msgs.last().okCancel);
        EXPECT_TRUE(t.isVisible());
        EXPECT_EQ(t.lineGrid->model()->rowCount(), 1);
        msgs.answer(true);
        press(Qt::Key_Escape);
        EXPECT_FALSE(t.isVisible());
        EXPECT_EQ(texts(), (QStringList{kDiscard, kDiscard}));
    });
    EXPECT_EQ(db.count(QStringLiteral("会员消费")), 0);
}

// An empty ticket closes at once, by Esc as by "关闭返回".
TEST_F(TicketKeys, AnEmptyTicketClosesWithoutAsking) {
    openTicket([](TzjhyxfForm& t) {
        press(Qt::Key_Escape);
        EXPECT_FALSE(t.isVisible());
    });
    EXPECT_EQ(texts(), QStringList());
}

// The search panel: typing in the barcode box narrows it, Down enters the
// goods found and Enter takes the current one with the quantity of the box.
TEST_F(TicketKeys, TheSearchPanelIsDrivenFromTheBarcodeBox) {
    dialogs.on<TxjjzForm>([](TxjjzForm& d) {
        shown(d);
        press(Qt::Key_Return);
    });
    openTicket([](TzjhyxfForm& t) {
        press(Qt::Key_F3);
        EXPECT_EQ(t.searchGrid->model()->rowCount(), 2);
        type(QStringLiteral("0002"));
        EXPECT_EQ(t.searchGrid->model()->rowCount(), 1);
        press(Qt::Key_Down);
        EXPECT_EQ(focus(), t.searchGrid);
        press(Qt::Key_Return);
        EXPECT_FALSE(t.searchPanel->isVisible());
        EXPECT_EQ(focus(), t.barcodeEdit);
        EXPECT_EQ(t.amountEdit->text(), QStringLiteral("25.50"));
        press(Qt::Key_F5);
        press(Qt::Key_F12);
    });
    EXPECT_EQ(db.rows(QStringLiteral("select [商品名称],[数量],[折后金额] from [消费商品]")),
              (QList<QVariantMap>{{{"商品名称", "洗面奶"}, {"数量", 1.0}, {"折后金额", 25.5}}}));
}

// The goods picker opens with the focus in its search box; Down and Enter
// add the goods found, whose line shows on the ticket.
TEST_F(TicketKeys, ThePickerOpensInItsSearchBox) {
    dialogs.on<TxzxfspForm>([](TxzxfspForm& p) {
        shown(p);
        EXPECT_EQ(focus(), p.searchEdit);
        type(QStringLiteral("0002"));
        press(Qt::Key_Down);
        EXPECT_EQ(focus(), p.goodsGrid);
        press(Qt::Key_Return);
        EXPECT_EQ(p.selectedGrid->model()->rowCount(), 1);
        p.close();
    });
    openTicket([](TzjhyxfForm& t) {
        press(Qt::Key_F2);
        EXPECT_EQ(t.amountEdit->text(), QStringLiteral("25.50"));
        EXPECT_EQ(t.lineGrid->model()->rowCount(), 1);
        t.close();
    });
}

// The combined payment shows the card's balance and what the parts still
// leave to cover, as they are typed.
TEST_F(TicketKeys, TheCombinedPaymentFollowsWhatIsLeftToCover) {
    dialogs.on<TlhjzForm>([this](TlhjzForm& d) {
        shown(d);
        EXPECT_EQ(d.balanceLabel->text(), QStringLiteral("500.00元"));
        EXPECT_EQ(d.toCoverLabel->text(), QStringLiteral("10.00元"));
        d.cashCheck->setFocus();
        press(Qt::Key_Space);
        EXPECT_EQ(focus(), d.cashEdit);
        EXPECT_EQ(d.toCoverLabel->text(), QStringLiteral("0.00元"));
        d.cashEdit->selectAll();
        type(QStringLiteral("6"));
        EXPECT_EQ(d.toCoverLabel->text(), QStringLiteral("4.00元"));
        type(QStringLiteral("0"));
        EXPECT_EQ(d.toCoverLabel->text(), QStringLiteral("-50.00元"));
        press(Qt::Key_Backspace);
        d.storedCheck->setFocus();
        press(Qt::Key_Space);
        EXPECT_EQ(d.storedEdit->text(), QStringLiteral("4.00"));
        EXPECT_EQ(d.toCoverLabel->text(), QStringLiteral("0.00元"));
        d.okButton->click();
        EXPECT_EQ(texts(), QStringList{QStringLiteral("确定要结帐吗？")});
    });
    openTicket([](TzjhyxfForm&) {
        type(QStringLiteral("6901"));
        press(Qt::Key_Return);
        press(Qt::Key_F6);
        press(Qt::Key_F12);
    });
    EXPECT_EQ(db.rows(QStringLiteral("select [付款方式],[现金],[储值卡] from [会员消费]")),
              (QList<QVariantMap>{{{"付款方式", "联合"}, {"现金", 6.0}, {"储值卡", 4.0}}}));
}

}  // namespace
