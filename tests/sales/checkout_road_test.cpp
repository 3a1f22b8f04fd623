/*
 * Drives the checkout screens through their own widgets against a test database and a fixed clock,
 * then checks what reached the tables, the member page, the printed bill and the text-message
 * gateway. A test seeds rows, queues one script per dialog it expects, and then presses a button
 * on the member page or calls the ticket directly. The dialogs are modal, so the scripts play
 * inside that one call and the assertions after it see the finished result. The fixture holds one
 * ticket form and one member page, joined by attachTo, and the scripts work on the same database
 * and message log as the test body. Scripts are queued before the action that opens their dialogs,
 * in the order in which the dialogs appear.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "SalesData.h"
#include "common/grid.h"
#include "members/hymm.h"
#include "members/memberpage.h"
#include "data/Money.h"
#include "goods/goodstree.h"
#include "sales/gzd.h"
#include "sales/xfdreport.h"
#include "sales/lhjz.h"
#include "sales/xgdj.h"
#include "sales/xjjz.h"
#include "sales/xzxfsp.h"
#include "sales/zdydj.h"
#include "sales/zjhyxf.h"
#include "sales/TicketLines.h"
#include "common/Session.h"
#include "staff/Commission.h"
#include "staff/tcsz.h"
#include "staff/ygtc.h"
#include "sms/GatewayBody.h"
#include "sms/SmsLogin.h"
#include "support/GatewayServer.h"
#include "support/Fakes.h"
#include "support/Printers.h"
#include "support/reportrecorder.h"
#include "support/screenfixture.h"
#include "support/scripted.h"

namespace {

// The tests spell this date out in sale numbers such as 20250307001, in date boxes and in stored
// timestamps, so changing it here means changing those strings too.
const QDate kToday(2025, 3, 7);

// Builds a fresh set of forms and a small shop for each test: one level, one member, one article
// and the points rule. Expected figures throughout the tests start from these rows, so a changed
// seed value moves many of them.
class CheckoutRoad : public support::OwnWindowsTest {
protected:
    void SetUp() override {
        // The time of day matters as well as the date: a sale stores the date from the ticket's
        // box joined to this clock time, giving for example 2025-03-07 09:07:05.
        clock.set(QDateTime(kToday, QTime(9, 7, 5)));
        ScreenTest::SetUp();
        // Both names point to one form. The screens reach it through the global and the tests
        // through the member, and TearDown deletes it once, through the global.
        zjhyxfForm = ticket = new TzjhyxfForm;
        xzxfspForm = new TxzxfspForm;
        zdydjForm = new TzdydjForm;
        xgdjForm = new TxgdjForm;
        xjjzForm = new TxjjzForm;
        lhjzForm = new TlhjzForm;
        gzdForm = new TgzdForm;
        ygtcForm = new TygtcForm;
        tcszForm = new TtcszForm;
        xfdreportForm = new TxfdreportForm;
        hymmForm = new ThymmForm;
        page = std::make_unique<MemberPage>();
        // Joins the two so that the page's buttons open this ticket and a booked sale refreshes
        // the page's labels and lists. The page must exist first.
        ticket->attachTo(page.get());
        // 0.8 is the rate for services and 0.85 the rate for products; 1000 to 4999 is the range
        // of points that belongs to the level.
        salesdata::level(db, QStringLiteral("金卡"), 0.8, 0.85, 1000, 4999);
        // The member starts with 500 yuan of stored value, 100 yuan of past spending and 20
        // points. The later 474.5, 125.5 and 22 are these figures after one sale of 25.50.
        salesdata::member(db, QStringLiteral("1001"), QStringLiteral("金卡"), 500, 100, 20);
        // Price 10.00, 20 in stock, and a minimum discount of 0, which leaves the level's rate as
        // it is. The last argument is the barcode that scan() types.
        salesdata::goods(db, QStringLiteral("0001"), QStringLiteral("精华液"), 10.00, QStringLiteral("护肤品"), 20, 0, 1, 0,
                         QStringLiteral("6901"));
        // Points are on at one per 10 yuan, and a part step earns nothing: 25.50 yuan gives 2
        // points.
        salesdata::pointsSettings(db, true, 10, 0, 1, false);
    }
    void TearDown() override {
        // The page goes before the ticket attached to it. The list below then deletes its forms in
        // the reverse of the order SetUp made them, and the base class, which was set up before
        // the forms, is torn down last.
        page.reset();
        delete xfdreportForm;
        xfdreportForm = nullptr;
        delete hymmForm;
        hymmForm = nullptr;
        for (QWidget* w : std::initializer_list<QWidget*>{tcszForm, ygtcForm, gzdForm, lhjzForm, xjjzForm, xgdjForm,
                                                          zdydjForm, xzxfspForm, zjhyxfForm})
            delete w;
        zjhyxfForm = nullptr;
        ScreenTest::TearDown();
    }
    // Types into the fixture's ticket instead of the form a script is handed; the two are the same
    // object. Each call adds a line of its own with quantity one, so three scans of one barcode
    // make three lines and not one line of three.
    void scan(const QString& barcode) {
        ticket->barcodeEdit->setText(barcode);
        QTest::keyClick(ticket->barcodeEdit, Qt::Key_Return);
    }
    // When nothing matches, the result is an empty map, whose fields read as 0 or as empty text. A
    // check that expects zero therefore says nothing about whether the row exists; pair it with a
    // count or with a field that is not zero.
    QVariantMap row(const QString& sql) { return db.rows(sql).value(0); }
    // The member page serves the card, and "增加消费" opens the ticket.
    bool sell(const QString& card) {
        // A card that the page cannot find ends the attempt before a ticket opens, so queued
        // scripts stay unplayed.
        if (!page->lookUp(card)) return false;
        // Success is judged by a new row in the sales table, not by what the screen says. A ticket
        // that was closed, or whose booking failed, gives false. Comparing with the count before
        // the click lets a test sell several times or start with older sales in the table.
        const int before = db.count(QStringLiteral("会员消费"));
        page->addConsumptionButton->click();
        return db.count(QStringLiteral("会员消费")) > before;
    }
    QString label(QLabel* l) const { return l->text(); }
    // One 面膜 at 60.00 for 1001, held under the member's own name.
    bool holdOneSale() {
        // The minimum discount of 1 lifts the member's 0.85 to full price, so the sale is 60.00
        // and earns 6 points. Tests that call this helper rely on 26 points and 9 left in stock
        // afterwards.
        salesdata::goods(db, QStringLiteral("0004"), QStringLiteral("面膜"), 60.00, QStringLiteral("护肤品"), 10, 1);
        dialogs.on<TzjhyxfForm>([](TzjhyxfForm& t) {
            t.barcodeEdit->setText(QStringLiteral("0004"));
            t.queryButton->click();
            t.searchOkButton->click();
            t.holdRadio->setChecked(true);
            t.commitButton->click();
        });
        // This dialog opens from inside the ticket's commit click above, so its script is queued
        // second and is played before that click returns.
        dialogs.on<TgzdForm>([](TgzdForm& d) { d.holdButton->click(); });
        return sell(QStringLiteral("1001"));
    }

    // Collects the reports the ticket prints, so a test can read the bill's copies, rows and
    // title, or see that no bill was made.
    support::ReportRecorder bills;
    TzjhyxfForm* ticket = nullptr;
    std::unique_ptr<MemberPage> page;
    // The member types a password into the verify dialog; a wrong one is
    // refused there and the dialog is cancelled.
    void password(const QString& typed) {
        // This only queues the answer; the call has to come before the action that asks for the
        // password. The typed text is captured by copy because the script runs after this method
        // has returned.
        dialogs.on<ThymmForm>([this, typed](ThymmForm& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("验证密码"));
            EXPECT_EQ(d.cardEdit->text(), QStringLiteral("1001"));
            EXPECT_EQ(d.nameEdit->text(), QStringLiteral("张丽"));
            d.passwordEdit->setText(typed);
            d.okButton->click();
            // The dialog closes itself on the right password. If it is still visible, the password
            // was refused, and the script has to cancel, or the modal dialog would go on waiting.
            if (d.isVisible()) {
                EXPECT_EQ(msgs.last().text, QStringLiteral("会员密码不正确！"));
                d.cancelButton->click();
            }
        });
    }
};

// Three scans at 10.00 with the product rate 0.85 give 8.50 a line and 25.50 in all. That amount
// leaves the card (500 to 474.5), joins the spending (100 to 125.5) and earns 2 points (20 to 22).
TEST_F(CheckoutRoad, BarcodeLineStoredValueAndThePageLabels) {
    dialogs.on<TzjhyxfForm>([this](TzjhyxfForm& t) {
        EXPECT_EQ(t.windowTitle(), QStringLiteral("会员消费"));
        EXPECT_EQ(t.cardLabel->text(), QStringLiteral("1001"));
        EXPECT_EQ(t.nameLabel->text(), QStringLiteral("张丽"));
        // The label shows the level's product rate, not its service rate of 0.8.
        EXPECT_EQ(t.levelLabel->text(), QStringLiteral("金卡(0.85折)"));
        EXPECT_EQ(t.pointsLabel->text(), QStringLiteral("20分"));
        EXPECT_EQ(t.spendingLabel->text(), QStringLiteral("100元"));
        EXPECT_EQ(t.balanceLabel->text(), QStringLiteral("500元"));
        EXPECT_EQ(t.goodsTotalLabel->text(), QStringLiteral("0.00元"));
        EXPECT_EQ(t.dateEdit->text(), QStringLiteral("2025-03-07"));
        EXPECT_EQ(t.pointsBaseEdit->text(), QStringLiteral("10.00"));
        EXPECT_TRUE(t.storedRadio->isChecked());
        EXPECT_EQ(t.consumptionNumber(), QStringLiteral("20250307001"));

        // A commit with no lines is refused and the ticket stays open, which is why the script can
        // carry on with the same form.
        t.commitButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("请选择消费商品！"));
        scan(QStringLiteral("6901"));
        scan(QStringLiteral("6901"));
        scan(QStringLiteral("6901"));
        // The total label drops trailing zeros once there are lines, while the amount box keeps
        // two decimals. The two strings differ on purpose and are not interchangeable.
        EXPECT_EQ(t.goodsTotalLabel->text(), QStringLiteral("25.5元"));
        EXPECT_EQ(t.amountEdit->text(), QStringLiteral("25.50"));
        t.remarkEdit->setText(QStringLiteral(" 老顾客 "));
        t.copiesEdit->setText(QStringLiteral("2"));
        t.commitButton->click();
    });
    // The blanks around the card number are trimmed by the lookup, and the blanks around the
    // remark are trimmed before it is stored.
    EXPECT_TRUE(sell(QStringLiteral(" 1001 ")));
    EXPECT_TRUE(dialogs.allPlayed());

    const auto lines = db.rows(QStringLiteral("select * from [消费商品] order by [标记编号]"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_DOUBLE_EQ(lines[0][QStringLiteral("折扣率")].toDouble(), 0.85);
    EXPECT_DOUBLE_EQ(lines[0][QStringLiteral("折后金额")].toDouble(), 8.50);
    EXPECT_EQ(lines[0][QStringLiteral("消费日期")].toString(), QStringLiteral("2025-03-07 09:07:05"));
    const auto sale = row(QStringLiteral("select * from [会员消费]"));
    EXPECT_EQ(sale[QStringLiteral("消费编号")].toString(), QStringLiteral("20250307001"));
    EXPECT_DOUBLE_EQ(sale[QStringLiteral("储值卡")].toDouble(), 25.50);
    EXPECT_EQ(sale[QStringLiteral("消费备注")].toString(), QStringLiteral("老顾客"));
    EXPECT_EQ(sale[QStringLiteral("所得积分")].toInt(), 2);
    EXPECT_EQ(label(page->pointsLabel), QStringLiteral("22分"));
    EXPECT_EQ(label(page->balanceLabel), QStringLiteral("474.5元"));
    EXPECT_EQ(label(page->spendingLabel), QStringLiteral("125.5元"));
    EXPECT_EQ(label(page->levelLabel), QStringLiteral("金卡"));
    // The page's consumption list is reopened on the new sale.
    EXPECT_EQ(page->consumptionGrid->datasetModel()->rowCount(), 1);
    // The goods list is bound to a sale number, so this shows that the page moved on to the sale
    // just booked and did not merely reload its own list.
    EXPECT_EQ(dm().ADOQ_xfspxx.param(QStringLiteral("xfbh")).toString(), QStringLiteral("20250307001"));
    EXPECT_EQ(dm().ADOQ_xfspxx.recordCount(), 3);
    // The dataset over the ticket's working lines is closed once the sale is booked.
    EXPECT_FALSE(dm().ADODS_tmpxfsp.isOpen());
    // The bill is printed after the booking, from the ticket's lines.
    ASSERT_EQ(bills.shown.size(), 1u);
    const reports::ReportDocument& bill = bills.last();
    EXPECT_EQ(bill.copies, 2);
    ASSERT_EQ(bill.rows.size(), 3);
    EXPECT_EQ(bill.cellText(0, 0), QStringLiteral("精华液"));
    // Column 2 of the bill holds the discounted amounts: three times 8.50.
    EXPECT_DOUBLE_EQ(bill.sum(2), 25.5);
    QStringList title;
    // Title lines may be empty, so these are skipped before the first piece is read. The joined
    // text is printed if the payment line is not found.
    for (const auto& l : bill.title)
        if (!l.pieces.isEmpty()) title << l.pieces.first().text;
    EXPECT_TRUE(title.contains(QStringLiteral("付款金额：￥25.50(储值卡)"))) << title.join('|').toStdString();
}

// A line's rate is the larger of the member's level rate and the article's own minimum. For the
// product rate 0.85, a minimum of 0.9 wins and one of 0.5 loses; the service has no minimum and
// takes 0.8. The amounts are then 9.00, 8.50 and 8.00, together 25.50.
TEST_F(CheckoutRoad, EachLineTakesItsRateRaisedToTheMinimumDiscount) {
    // 金卡: services 0.8, products 0.85; 钻石卡 has no level row.
    salesdata::goods(db, QStringLiteral("0011"), QStringLiteral("发膜"), 10.00, QStringLiteral("护肤品"), 10, 0.9, 1, 0,
                     QStringLiteral("6911"));
    salesdata::goods(db, QStringLiteral("0012"), QStringLiteral("面霜"), 10.00, QStringLiteral("护肤品"), 10, 0.5, 1, 0,
                     QStringLiteral("6912"));
    salesdata::goods(db, QStringLiteral("0013"), QStringLiteral("洗发"), 10.00, QStringLiteral("服务类"), 0, 0, 1, 0,
                     QStringLiteral("6913"));
    // With no row for its level, this card gets rate 1 on products and services alike, so the same
    // three articles cost 30.00.
    salesdata::member(db, QStringLiteral("1002"), QStringLiteral("钻石卡"), 500);
    struct Case {
        const char* card;
        const char* levelLabel;
        double rates[3];  // 发膜, 面霜, 洗发
        const char* amount;
    };
    const Case cases[] = {
        {"1001", "金卡(0.85折)", {0.9, 0.85, 0.8}, "25.50"},
        {"1002", "钻石卡(1折)", {1, 1, 1}, "30.00"},
    };
    for (const Case& c : cases) {
        // Clears the goods rows of the previous case so that the three rows read back belong to
        // this one. The sale itself may stay, because sell() compares counts.
        db.exec(QStringLiteral("delete from [消费商品]"));
        // Holding the case by reference is sound here, since the script is played inside sell() in
        // the same turn of the loop.
        dialogs.on<TzjhyxfForm>([this, &c](TzjhyxfForm& t) {
            EXPECT_EQ(t.levelLabel->text(), QString::fromUtf8(c.levelLabel));
            // The scanning order fixes the line order, and the rates table is written in that
            // order.
            for (const char* code : {"6911", "6912", "6913"}) scan(QString::fromLatin1(code));
            EXPECT_EQ(t.amountEdit->text(), QString::fromLatin1(c.amount));
            t.wechatRadio->setChecked(true);
            t.printCheck->setChecked(false);
            t.commitButton->click();
        });
        ASSERT_TRUE(sell(QString::fromLatin1(c.card))) << c.card;
        const auto lines = db.rows(QStringLiteral("select * from [消费商品] order by [标记编号]"));
        ASSERT_EQ(lines.size(), 3) << c.card;
        for (int i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(lines[i][QStringLiteral("折扣率")].toDouble(), c.rates[i]) << c.card << " " << i;
            EXPECT_DOUBLE_EQ(lines[i][QStringLiteral("折后金额")].toDouble(), 10 * c.rates[i]) << c.card << " " << i;
            // This column keeps the full price of 10, whatever the rate; the discount shows only
            // in the discounted amount.
            EXPECT_DOUBLE_EQ(lines[i][QStringLiteral("合计金额")].toDouble(), 10) << c.card << " " << i;
        }
    }
}

// The second sale gets 002 because the first one already took 001 on that day. With the rule set
// below, a member would earn 10 points from each sale and pass the level's lower bound of 1, so
// the zeros at the end come from the card being 0000.
TEST_F(CheckoutRoad, WalkInSalesAreNumberedInTurnAndEarnNoPoints) {
    // Points on at one per yuan, and a level 0000 would reach if it could.
    salesdata::pointsSettings(db, true, 1, 0, 1, true);
    salesdata::level(db, QStringLiteral("银卡"), 0.9, 0.9, 1, 4999);
    // The starting 50 yuan and two sales of 10 yuan explain the 70 at the end: walk-in spending is
    // still added up, although points and level stand still.
    db.exec(QStringLiteral("update [会员信息] set [自动升级]=1,[累计消费]=50 where [会员卡号]='0000'"));
    for (const char* number : {"20250307001", "20250307002"}) {
        dialogs.on<TzjhyxfForm>([this, number](TzjhyxfForm& t) {
            EXPECT_EQ(t.cardLabel->text(), QStringLiteral("0000"));
            EXPECT_EQ(t.consumptionNumber(), QString::fromLatin1(number));
            EXPECT_TRUE(t.cashRadio->isChecked());
            // Card 0000 cannot pay from stored value, so the ticket starts on cash instead of on
            // the stored-value choice a member gets.
            EXPECT_FALSE(t.storedRadio->isEnabled());
            scan(QStringLiteral("6901"));
            t.alipayRadio->setChecked(true);
            t.printCheck->setChecked(false);
            t.commitButton->click();
        });
        // This button selects card 0000 on the page, so no lookup is needed before the ticket is
        // opened.
        page->walkInButton->click();
        page->addConsumptionButton->click();
        EXPECT_TRUE(dialogs.allPlayed());
        const auto sale = row(QStringLiteral("select * from [会员消费] where [消费编号]='") + QString::fromLatin1(number) +
                              QStringLiteral("'"));
        EXPECT_EQ(sale[QStringLiteral("会员卡号")].toString(), QStringLiteral("0000")) << number;
        EXPECT_EQ(sale[QStringLiteral("付款方式")].toString(), QStringLiteral("支付宝")) << number;
        EXPECT_DOUBLE_EQ(sale[QStringLiteral("支付宝")].toDouble(), 10) << number;
        EXPECT_EQ(sale[QStringLiteral("所得积分")].toInt(), 0) << number;
    }
    const auto m = row(QStringLiteral("select * from [会员信息] where [会员卡号]='0000'"));
    EXPECT_EQ(m[QStringLiteral("会员积分")].toInt(), 0);
    EXPECT_DOUBLE_EQ(m[QStringLiteral("积分余额")].toDouble(), 0);
    EXPECT_EQ(m[QStringLiteral("会员卡等级")].toString(), QStringLiteral("无卡客户"));
    EXPECT_DOUBLE_EQ(m[QStringLiteral("累计消费")].toDouble(), 70);
    EXPECT_EQ(label(page->spendingLabel), QStringLiteral("70元"));
    EXPECT_EQ(label(page->pointsLabel), QStringLiteral("0分"));
    EXPECT_EQ(label(page->levelLabel), QStringLiteral("无卡客户"));
    EXPECT_EQ(page->consumptionGrid->datasetModel()->rowCount(), 2);
}

// Both rewards are worked out in the same booking as the sale and must show on the page without a
// second lookup.
TEST_F(CheckoutRoad, CashBackAndTheUpgradeReachThePage) {
    // Every full 500 yuan of spending gives 20 yuan back onto the card.
    db.exec(
        QStringLiteral("insert into [优惠方式] ([编号],[优惠名称],[优惠种类],[优惠量],[累计消费],[转换现金],[优惠说明],"
                       "[优惠编号]) values ('02','消费返现','消费金额转现金',0,500,20,'累计消费500元，转换现金20元',2)"));
    // Moves the existing level above the one added next. Left at 1000 to 4999, both ranges would
    // contain 1095 and the expected upgrade would be ambiguous.
    db.exec(QStringLiteral("update [储值卡等级] set [积分区间（上）]=5000,[积分区间（下）]=9999 where [会员卡等级]='金卡'"));
    salesdata::level(db, QStringLiteral("银卡"), 0.9, 0.9, 1000, 4999);
    salesdata::pointsSettings(db, true, 1, 0, 1, false);
    // Balance 300, spending 420, 995 points and a remainder of 0.5. The scheme is tied to the
    // member by its name, which must match the row inserted above, and the final true switches
    // automatic upgrading on.
    salesdata::member(db, QStringLiteral("1003"), QStringLiteral("普通会员"), 300, 420, 995, 0.5, QStringLiteral("消费返现"),
                      true);
    salesdata::goods(db, QStringLiteral("0014"), QStringLiteral("套盒"), 100.00, QStringLiteral("护肤品"), 10, 0, 1, 0,
                     QStringLiteral("6914"));
    dialogs.on<TzjhyxfForm>([this](TzjhyxfForm& t) {
        EXPECT_EQ(t.levelLabel->text(), QStringLiteral("普通会员(1折)"));
        scan(QStringLiteral("6914"));
        EXPECT_TRUE(t.storedRadio->isChecked());
        t.printCheck->setChecked(false);
        t.commitButton->click();
    });
    ASSERT_TRUE(sell(QStringLiteral("1003")));
    // 420 + 100 passes one step of 500: 20 back. 100 points reach 1095: 银卡.
    const auto m = row(QStringLiteral("select * from [会员信息] where [会员卡号]='1003'"));
    // 300 less the 100 paid, plus the 20 given back. The sale row below still records the full 100
    // taken from the card.
    EXPECT_DOUBLE_EQ(m[QStringLiteral("卡内余额")].toDouble(), 220);
    EXPECT_DOUBLE_EQ(m[QStringLiteral("累计消费")].toDouble(), 520);
    EXPECT_EQ(m[QStringLiteral("会员积分")].toInt(), 1095);
    EXPECT_DOUBLE_EQ(m[QStringLiteral("积分余额")].toDouble(), 0.5);  // not carried: left as stored
    EXPECT_EQ(m[QStringLiteral("会员卡等级")].toString(), QStringLiteral("银卡"));
    const auto sale = row(QStringLiteral("select * from [会员消费]"));
    EXPECT_DOUBLE_EQ(sale[QStringLiteral("储值卡")].toDouble(), 100);
    EXPECT_EQ(sale[QStringLiteral("会员卡等级")].toString(), QStringLiteral("普通会员"));  // the level the sale was made at
    EXPECT_EQ(label(page->balanceLabel), QStringLiteral("220元"));
    EXPECT_EQ(label(page->spendingLabel), QStringLiteral("520元"));
    EXPECT_EQ(label(page->pointsLabel), QStringLiteral("1095分"));
    EXPECT_EQ(label(page->levelLabel), QStringLiteral("银卡"));
}

// Each refusal comes before the ticket is shown, so no ticket script is queued anywhere in this
// test.
TEST_F(CheckoutRoad, OpeningRefusals) {
    page->addConsumptionButton->click();
    EXPECT_EQ(msgs.last().text, QStringLiteral("不能增加消费，请选择会员！"));
    EXPECT_EQ(msgs.last().icon, common::MsgIcon::Warning);

    // The row decides: the page still shows the card as usable.
    ASSERT_TRUE(page->lookUp(QStringLiteral("1001")));
    db.exec(QStringLiteral("update [会员信息] set [当前状态]='不可用' where [会员卡号]='1001'"));
    page->addConsumptionButton->click();
    EXPECT_EQ(page->statusLabel->text(), QStringLiteral("可用"));
    EXPECT_EQ(msgs.last().text, QStringLiteral("该会员卡不可用，不能消费！"));

    db.exec(QStringLiteral("update [会员信息] set [当前状态]='可用',[会员密码]='x' where [会员卡号]='1001'"));
    // The wrong password brings two messages: the dialog's own, checked inside password(), and the
    // ticket's after the dialog has been cancelled.
    password(QStringLiteral("y"));
    EXPECT_FALSE(ticket->openNewTicket(QStringLiteral("1001")));
    EXPECT_EQ(msgs.last().text, QStringLiteral("密码错误，请重新输入！"));
    EXPECT_EQ(dialogs.opened, QStringList{QStringLiteral("ThymmForm")});

    // The operator's right is checked before the member's password. The card still has one at this
    // point, yet the number of opened dialogs stays at one.
    common::setCurrentOperator(QStringLiteral("小李"));
    page->addConsumptionButton->click();
    EXPECT_EQ(msgs.last().text, QStringLiteral("对不起，您无权进行增加消费操作！"));
    EXPECT_EQ(msgs.last().icon, common::MsgIcon::Error);
    EXPECT_EQ(dialogs.opened.size(), 1);
}

// Two services at 30.00 with rate 0.8 come to 48.00, and the operator then overwrites that with
// 45. The sale takes its number from the ticket's date, not from today: the highest for that day
// is 041, so this one becomes 042.
TEST_F(CheckoutRoad, CashWithChangeOverwrittenAmountAndSequence) {
    // Yesterday already holds 041; the ticket dated yesterday continues it.
    db.exec(QStringLiteral("insert into [会员消费] ([消费编号],[消费日期]) values ('20250306041','2025-03-06 18:00:00')"));
    salesdata::goods(db, QStringLiteral("0002"), QStringLiteral("洗车"), 30.00, QStringLiteral("服务类"), 0);
    dialogs.on<TzjhyxfForm>([this](TzjhyxfForm& t) {
        t.barcodeEdit->setText(QStringLiteral("洗"));
        t.queryButton->click();  // no barcode matches: the search panel
        EXPECT_TRUE(t.searchPanel->isVisibleTo(&t));
        EXPECT_EQ(dm().ADODS_spxx1.recordCount(), 1);
        t.searchQuantityEdit->setText(QStringLiteral("2"));
        t.searchOkButton->click();
        EXPECT_FALSE(t.searchPanel->isVisibleTo(&t));
        EXPECT_EQ(t.amountEdit->text(), QStringLiteral("48.00"));  // service rate 0.8
        t.amountEdit->setText(QStringLiteral("45"));
        t.dateEdit->setText(QStringLiteral("2025-03-06"));
        t.cashRadio->setChecked(true);
        t.printCheck->setChecked(false);
        t.commitButton->click();
    });
    dialogs.on<TxjjzForm>([this](TxjjzForm& d) {
        EXPECT_EQ(d.dueEdit->text(), QStringLiteral("45.00"));
        EXPECT_EQ(d.paidEdit->text(), QStringLiteral("45.00"));
        // One cent short of the amount due is refused, and the dialog stays open for another try.
        d.paidEdit->setText(QStringLiteral("44.99"));
        d.okButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("付款金额小于应付金额，请重新输入！"));
        d.paidEdit->setText(QStringLiteral("100"));
        // The change follows the paid box as its text is set: 100 less 45.
        EXPECT_EQ(d.changeEdit->text(), QStringLiteral("55.00"));
        d.okButton->click();
    });
    sms::smsLogin().consumptionNotice = true;
    EXPECT_TRUE(sell(QStringLiteral("1001")));
    // The notice needs a logged-in SMS account; the sale is booked all the same.
    EXPECT_EQ(msgs.last().text, QStringLiteral("请先登录再发短信！"));
    EXPECT_EQ(msgs.last().icon, common::MsgIcon::Warning);
    sms::smsLogin().consumptionNotice = false;
    const auto sale = row(QStringLiteral("select * from [会员消费] where [会员卡号]='1001'"));
    EXPECT_EQ(sale[QStringLiteral("消费编号")].toString(), QStringLiteral("20250306042"));
    EXPECT_EQ(sale[QStringLiteral("消费日期")].toString(), QStringLiteral("2025-03-06 09:07:05"));
    EXPECT_DOUBLE_EQ(sale[QStringLiteral("消费金额")].toDouble(), 45);
    // The cash column records what the sale cost, not the 100 handed over.
    EXPECT_DOUBLE_EQ(sale[QStringLiteral("现金")].toDouble(), 45);
    EXPECT_EQ(sale[QStringLiteral("付款方式")].toString(), QStringLiteral("现金"));
    // Goods rows and the points use the lines (48.00 -> 4 points), spending the box.
    EXPECT_DOUBLE_EQ(row(QStringLiteral("select * from [消费商品]"))[QStringLiteral("折后金额")].toDouble(), 48);
    EXPECT_EQ(sale[QStringLiteral("所得积分")].toInt(), 4);
    const auto m = row(QStringLiteral("select * from [会员信息] where [会员卡号]='1001'"));
    // Spending grows by the 45 in the box, from 100 to 145, and the card balance is untouched
    // because the sale was paid in cash.
    EXPECT_DOUBLE_EQ(m[QStringLiteral("累计消费")].toDouble(), 145);
    EXPECT_DOUBLE_EQ(m[QStringLiteral("卡内余额")].toDouble(), 500);
}

// What the operator typed is what is checked: exponents, signs, a third
// decimal, twenty 9s and a lone "." are refused in their own box with a
// message naming it, the focus goes back there, and no row changes.
TEST_F(CheckoutRoad, BadAmountsAreRefusedInTheirOwnBoxes) {
    const QString nines(20, QLatin1Char('9'));
    struct Bad {
        QString typed;
        const char* message;
    };
    // Runs a table of bad inputs through one box and one button. Comparing the message count for
    // each row demands exactly one new message, so a refusal that also set off a second complaint
    // would fail. The focus is asked of the box's own window, which remembers its focus widget
    // even when that window is not the active one.
    auto refuses = [this](QLineEdit* box, QAbstractButton* ok, const std::vector<Bad>& table) {
        for (const Bad& b : table) {
            box->setText(b.typed);
            const size_t shown = msgs.shown.size();
            ok->click();
            EXPECT_EQ(msgs.shown.size(), shown + 1) << b.typed.toStdString();
            EXPECT_EQ(msgs.last().text, QString::fromUtf8(b.message)) << b.typed.toStdString();
            EXPECT_EQ(msgs.last().icon, common::MsgIcon::Error);
            EXPECT_EQ(box->window()->focusWidget(), box) << b.typed.toStdString();
        }
    };
    // The scripts hold the table of nines and the helper by reference. They are played by the
    // sell() call further down, while both still exist.
    dialogs.on<TzjhyxfForm>([&](TzjhyxfForm& t) {
        t.barcodeEdit->setText(QStringLiteral("0001"));
        t.queryButton->click();
        refuses(t.searchQuantityEdit, t.searchOkButton,
                {{QStringLiteral("1e309"), "消费数量不是有效的数量！"},
                 {nines, "消费数量不能超过999999.00！"},
                 {QStringLiteral("0.001"), "消费数量最多只能有两位小数！"},
                 {QStringLiteral("."), "消费数量不是有效的数量！"}});
        // None of the refused quantities may have left a line behind; the good one after them
        // makes the single line of 8.50.
        EXPECT_EQ(sales::TicketLines::count(), 0);
        t.searchQuantityEdit->setText(QStringLiteral("1"));
        t.searchOkButton->click();
        EXPECT_EQ(t.amountEdit->text(), QStringLiteral("8.50"));
        t.printCheck->setChecked(false);
        t.storedRadio->setChecked(true);
        refuses(t.amountEdit, t.commitButton,
                {{QStringLiteral("1e309"), "消费金额不是有效的金额！"},
                 {QStringLiteral("-5"), "消费金额不能是负数！"},
                 {QStringLiteral("0.001"), "消费金额最多只能有两位小数！"},
                 {nines, "消费金额不能超过99999999.99！"},
                 {QStringLiteral("."), "消费金额不是有效的金额！"}});
        // A good amount goes back in first, otherwise the commit would stop at this box and never
        // reach the points base. The points base is put right in the same way before the payment
        // dialogs are tried.
        t.amountEdit->setText(QStringLiteral("8.50"));
        refuses(t.pointsBaseEdit, t.commitButton, {{QStringLiteral("."), "积分基数不是有效的金额！"}});
        t.pointsBaseEdit->setText(QStringLiteral("10"));
        t.cashRadio->setChecked(true);
        // Cancelling a payment dialog leads back to the open ticket with nothing booked, so one
        // ticket can go on to try the next kind of payment.
        t.commitButton->click();  // the cash dialog refuses and is cancelled
        t.combinedRadio->setChecked(true);
        t.commitButton->click();  // so is the combined payment
        t.closeButton->click();
    });
    dialogs.on<TxjjzForm>([&](TxjjzForm& d) {
        refuses(d.paidEdit, d.okButton,
                {{QStringLiteral("1e309"), "付款金额不是有效的金额！"},
                 {QStringLiteral("-5"), "付款金额不能是负数！"},
                 {QStringLiteral("0.001"), "付款金额最多只能有两位小数！"},
                 {nines, "付款金额不能超过99999999.99！"}});
        d.cancelButton->click();
    });
    dialogs.on<TlhjzForm>([&](TlhjzForm& d) {
        d.cashCheck->click();
        refuses(d.cashEdit, d.okButton,
                {{QStringLiteral("."), "现金支付金额不是有效的金额！"}, {nines, "现金支付金额不能超过99999999.99！"}});
        // The cash part is made valid and covers the whole 8.50, which leaves the stored-value box
        // as the one to be complained about.
        d.cashEdit->setText(QStringLiteral("8.50"));
        d.storedCheck->click();
        refuses(d.storedEdit, d.okButton, {{QStringLiteral("."), "储值卡支付金额不是有效的金额！"}});
        d.cancelButton->click();
    });
    // The result is not needed: the ticket is closed without a sale, and the counts, balance and
    // stock below must be what they were at the start.
    sell(QStringLiteral("1001"));
    EXPECT_TRUE(dialogs.allPlayed());
    EXPECT_EQ(db.count(QStringLiteral("会员消费")), 0);
    EXPECT_EQ(db.count(QStringLiteral("消费商品")), 0);
    EXPECT_DOUBLE_EQ(
        row(QStringLiteral("select * from [会员信息] where [会员卡号]='1001'"))[QStringLiteral("卡内余额")].toDouble(), 500);
    EXPECT_DOUBLE_EQ(
        row(QStringLiteral("select * from [商品信息] where [商品编号]='0001'"))[QStringLiteral("数量")].toDouble(), 20);
}

// Covers a stored-value payment that the card cannot cover, then a payment split into 60 in cash
// and 40 from the card. Only the 40 leaves the balance, from 500 to 460.
TEST_F(CheckoutRoad, CombinedPaymentAndStoredValueShort) {
    salesdata::goods(db, QStringLiteral("0003"), QStringLiteral("套装"), 100.00, QStringLiteral("护肤品"), 5, 1);
    dialogs.on<TzjhyxfForm>([this](TzjhyxfForm& t) {
        t.barcodeEdit->setText(QStringLiteral("0003"));
        t.queryButton->click();
        t.searchOkButton->click();
        EXPECT_EQ(t.amountEdit->text(), QStringLiteral("100.00"));  // minimum discount 1
        // One cent more than the 500 on the card is enough for a refusal. The amount is then put
        // back to 100 for the combined payment.
        t.amountEdit->setText(QStringLiteral("500.01"));
        t.commitButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("会员卡内余额不足，请选择其它消费方式！"));
        t.amountEdit->setText(QStringLiteral("100"));
        t.combinedRadio->setChecked(true);
        t.commitButton->click();
    });
    dialogs.on<TlhjzForm>([this](TlhjzForm& d) {
        EXPECT_EQ(d.dueEdit->text(), QStringLiteral("100.00"));
        EXPECT_TRUE(d.storedCheck->isEnabled());
        d.cashCheck->click();
        // Ticking a kind of payment fills its box with what is still open. Cash comes first and
        // gets the full 100.00, so stored value gets 0.00.
        EXPECT_EQ(d.cashEdit->text(), QStringLiteral("100.00"));
        d.storedCheck->click();
        EXPECT_EQ(d.storedEdit->text(), QStringLiteral("0.00"));
        // Lowering the cash does not raise the other box: 60 and 0 do not make 100, so the dialog
        // refuses until 40 is typed in.
        d.cashEdit->setText(QStringLiteral("60"));
        d.okButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("付款金额不等于结算金额，请重新输入！"));
        d.storedEdit->setText(QStringLiteral("40"));
        // The scripted No serves the next question only. The second click asks again, gets the
        // default yes and closes the dialog.
        msgs.answer(false);
        d.okButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("确定要结帐吗？"));
        EXPECT_TRUE(d.isVisible());
        d.okButton->click();
    });
    EXPECT_TRUE(sell(QStringLiteral("1001")));
    const auto sale = row(QStringLiteral("select * from [会员消费]"));
    EXPECT_EQ(sale[QStringLiteral("付款方式")].toString(), QStringLiteral("联合"));
    EXPECT_DOUBLE_EQ(sale[QStringLiteral("现金")].toDouble(), 60);
    EXPECT_DOUBLE_EQ(sale[QStringLiteral("储值卡")].toDouble(), 40);
    EXPECT_EQ(label(page->balanceLabel), QStringLiteral("460元"));
}

// Holding a bill of 2 at 60.00 books the sale at once: 12 points, 120 yuan of spending and 2 out
// of stock. Only the money is outstanding. Taking the bill later moves just the balance, from 500
// to 380, and must not count points, spending or stock a second time.
TEST_F(CheckoutRoad, HeldBillThenTakenWithStoredValue) {
    db.exec(QStringLiteral("update [会员信息] set [会员密码]='x' where [会员卡号]='1001'"));
    // Opening a ticket for a card with a password asks for it first, so this answer is queued
    // ahead of the ticket's script.
    password(QStringLiteral("x"));
    salesdata::goods(db, QStringLiteral("0004"), QStringLiteral("面膜"), 60.00, QStringLiteral("护肤品"), 10, 1);
    dialogs.on<TzjhyxfForm>([this](TzjhyxfForm& t) {
        t.barcodeEdit->setText(QStringLiteral("0004"));
        t.queryButton->click();
        t.searchQuantityEdit->setText(QStringLiteral("2"));
        t.searchOkButton->click();
        t.remarkEdit->setText(QStringLiteral(" 月底结 "));
        t.holdRadio->setChecked(true);
        t.commitButton->click();
    });
    dialogs.on<TgzdForm>([this](TgzdForm& d) {
        EXPECT_EQ(d.cardLabel->text(), QStringLiteral("1001"));
        EXPECT_EQ(d.nameEdit->text(), QStringLiteral("张丽"));
        EXPECT_EQ(d.phoneEdit->text(), QStringLiteral("13800000000"));
        EXPECT_EQ(d.addressEdit->text(), QStringLiteral("东街1号"));
        // The ticket's remark arrives here already trimmed.
        EXPECT_EQ(d.remarkEdit->text(), QStringLiteral("月底结"));
        // The name on a bill may differ from the member's own; it is trimmed and stored with the
        // bill.
        d.nameEdit->setText(QStringLiteral(" 张女士 "));
        d.holdButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("此单的挂账金额为120元，是否确定？"));
    });
    EXPECT_TRUE(sell(QStringLiteral("1001")));
    EXPECT_EQ(page->billGrid->datasetModel()->rowCount(), 1);
    EXPECT_EQ(row(QStringLiteral("select * from [挂帐单]"))[QStringLiteral("会员姓名")].toString(), QStringLiteral("张女士"));
    EXPECT_EQ(row(QStringLiteral("select * from [会员消费]"))[QStringLiteral("结帐状态")].toString(), QStringLiteral("挂单"));
    EXPECT_EQ(label(page->pointsLabel), QStringLiteral("32分"));
    EXPECT_EQ(label(page->spendingLabel), QStringLiteral("220元"));
    EXPECT_EQ(label(page->balanceLabel), QStringLiteral("500元"));

    // "取单": only the payment; stored value asks for the password again.
    dialogs.on<TzjhyxfForm>([this](TzjhyxfForm& t) {
        // The goods and the amount were settled when the bill was held, so they are locked here,
        // and a bill being taken cannot be held again.
        EXPECT_FALSE(t.queryButton->isEnabled());
        EXPECT_FALSE(t.browseButton->isEnabled());
        EXPECT_FALSE(t.deleteButton->isEnabled());
        EXPECT_FALSE(t.amountEdit->isEnabled());
        EXPECT_FALSE(t.holdRadio->isEnabled());
        EXPECT_EQ(t.amountEdit->text(), QStringLiteral("120.00"));
        EXPECT_EQ(t.goodsTotalLabel->text(), QStringLiteral("120元"));
        EXPECT_EQ(t.remarkEdit->text(), QStringLiteral("月底结"));
        EXPECT_EQ(t.dateEdit->text(), QStringLiteral("2025-03-07"));
        EXPECT_EQ(dm().ADODS_tmpxfsp.recordCount(), 1);
        EXPECT_TRUE(t.storedRadio->isChecked());
        // The card's state is read again at the commit, not remembered from the opening. It is
        // checked before the password, so no password answer is queued for this attempt.
        db.exec(QStringLiteral("update [会员信息] set [当前状态]='不可用' where [会员卡号]='1001'"));
        t.commitButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("该会员卡不可用，不能消费！"));
        db.exec(QStringLiteral("update [会员信息] set [当前状态]='可用' where [会员卡号]='1001'"));
        // Answers can also be queued while another script is running; each one serves the commit
        // click that follows it.
        password(QStringLiteral("y"));
        t.commitButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("密码错误，请重新输入！"));
        password(QStringLiteral("x"));
        t.commitButton->click();
    });
    // Counted before the bill is taken, to show that settling it writes no goods rows again.
    const int goodsRows = db.count(QStringLiteral("消费商品"));
    page->takeBillButton->click();
    EXPECT_TRUE(dialogs.allPlayed());
    EXPECT_EQ(db.count(QStringLiteral("挂帐单")), 0);
    EXPECT_EQ(db.count(QStringLiteral("消费商品")), goodsRows);
    const auto sale = row(QStringLiteral("select * from [会员消费]"));
    EXPECT_EQ(sale[QStringLiteral("结帐状态")].toString(), QStringLiteral("已结帐"));
    EXPECT_DOUBLE_EQ(sale[QStringLiteral("储值卡")].toDouble(), 120);
    const auto m = row(QStringLiteral("select * from [会员信息] where [会员卡号]='1001'"));
    EXPECT_DOUBLE_EQ(m[QStringLiteral("卡内余额")].toDouble(), 380);
    EXPECT_DOUBLE_EQ(m[QStringLiteral("累计消费")].toDouble(), 220);
    EXPECT_EQ(m[QStringLiteral("会员积分")].toInt(), 32);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select [数量] from [商品信息] where [商品编号]='0004'")).toDouble(), 8);
    EXPECT_EQ(label(page->balanceLabel), QStringLiteral("380元"));
    EXPECT_EQ(page->billGrid->datasetModel()->rowCount(), 0);
}

// Deleting a held bill removes the bill, the sale and its goods rows, but does not turn back what
// the sale had already counted: 20 + 6 points stay at 26 and the stock of 10 stays at 9.
TEST_F(CheckoutRoad, DeletingAHeldBill) {
    ASSERT_TRUE(holdOneSale());
    // Answering No must leave the bill in place, so it can be used for the attempts that follow.
    msgs.answer(false);
    page->deleteBillButton->click();
    EXPECT_EQ(msgs.last().text, QStringLiteral("删除该单据将无法恢复，确定删除吗？"));
    EXPECT_EQ(db.count(QStringLiteral("挂帐单")), 1);
    common::setCurrentOperator(QStringLiteral("小李"));
    // The ticket is called directly here, and both calls report the missing right through their
    // false result as well as through the message.
    EXPECT_FALSE(ticket->deleteHeldBill(QStringLiteral("1001"), QStringLiteral("20250307001")));
    EXPECT_EQ(msgs.last().text, QStringLiteral("对不起，您无权进行挂帐删除操作！"));
    EXPECT_FALSE(ticket->takeHeldBill(QStringLiteral("1001"), QStringLiteral("20250307001")));
    EXPECT_EQ(msgs.last().text, QStringLiteral("对不起，您无权进行挂帐取单操作！"));
    // The right has to be given back before the page's own button can delete the bill.
    common::setCurrentOperator(common::kSuperUser);
    page->deleteBillButton->click();
    EXPECT_EQ(page->billGrid->datasetModel()->rowCount(), 0);
    EXPECT_EQ(page->consumptionGrid->datasetModel()->rowCount(), 0);
    EXPECT_EQ(db.count(QStringLiteral("挂帐单")), 0);
    EXPECT_EQ(db.count(QStringLiteral("会员消费")), 0);
    EXPECT_EQ(db.count(QStringLiteral("消费商品")), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("select [会员积分] from [会员信息] where [会员卡号]='1001'")).toInt(), 26);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select [数量] from [商品信息] where [商品编号]='0004'")).toDouble(), 9);
    // Sale numbers here are eight date digits and three more, so this text matches none of them
    // and the goods list has nothing to show.
    EXPECT_EQ(dm().ADOQ_xfspxx.param(QStringLiteral("xfbh")).toString(), QStringLiteral("XXXYYYZZZ"));
}

// Three lines are rung up and three commission windows open. The first line's share is split
// between two employees, the second window is closed without a share, and the third gets one share
// that goes away with its line.
TEST_F(CheckoutRoad, CommissionSharedAndLineDeleted) {
    for (const char* n : {"王芳", "李娜"})
        db.exec(QStringLiteral("insert into [员工信息] ([员工姓名]) values (:n)"), {{"n", QString::fromUtf8(n)}});
    // Kind 1 with 10 is a commission of ten percent; kind 2 with 20, on the next article, is a
    // fixed 20.00 yuan. Both have zero stock, which does not stop a service from being sold.
    salesdata::goods(db, QStringLiteral("0005"), QStringLiteral("美发"), 100.00, QStringLiteral("服务类"), 0, 1, 1, 10);
    salesdata::goods(db, QStringLiteral("0006"), QStringLiteral("修甲"), 50.00, QStringLiteral("服务类"), 0, 1, 2, 20);
    auto addBySearch = [](TzjhyxfForm& t, const char* number, const char* quantity) {
        t.barcodeEdit->setText(QString::fromLatin1(number));
        t.queryButton->click();
        t.searchQuantityEdit->setText(QString::fromLatin1(quantity));
        t.searchOkButton->click();
    };
    dialogs.on<TzjhyxfForm>([&](TzjhyxfForm& t) {
        addBySearch(t, "0005", "2");
        addBySearch(t, "0006", "3");  // its commission window is closed: no commission
        addBySearch(t, "0006", "1");
        // Two shares for the first line, none for the second and one for the third.
        EXPECT_EQ(db.count(QStringLiteral("临时员工提成")), 3);
        // Deleting the last line takes its commission rows with it.
        while (t.lineGrid->model()->canFetchMore({})) t.lineGrid->model()->fetchMore({});
        // The grid loads its rows in portions. They must all be fetched first, as done above, or
        // the third row might not be there to select.
        t.lineGrid->selectRow(2);
        t.deleteButton->click();
        EXPECT_EQ(msgs.last().caption, QStringLiteral("删除"));
        EXPECT_EQ(msgs.last().text, QStringLiteral("是否要删除该商品？"));
        EXPECT_EQ(db.count(QStringLiteral("临时员工提成")), 2);
        // 2 at 100.00 and 3 at 50.00 remain; the single one at 50.00 has gone.
        EXPECT_EQ(t.amountEdit->text(), QStringLiteral("350.00"));
        t.commitButton->click();
    });
    dialogs.on<TygtcForm>([this](TygtcForm& d) {
        EXPECT_EQ(d.nameLabel->text(), QStringLiteral("美发"));
        EXPECT_EQ(d.priceLabel->text(), QStringLiteral("100.00元"));
        EXPECT_EQ(d.quantityLabel->text(), QStringLiteral("2"));
        d.addButton->click();
        d.addButton->click();
        // Shares of 6 and 4 use up the ten percent, so nobody else can be added.
        EXPECT_FALSE(d.addButton->isEnabled());
        d.okButton->click();
    });
    dialogs.on<TtcszForm>([](TtcszForm& d) {
        EXPECT_EQ(d.infoLabel->text(), QStringLiteral("该商品已有0个员工参与提成，提成比例还剩10.00%。"));
        EXPECT_EQ(d.fieldLabel->text(), QStringLiteral("本员工提成比例："));
        d.shareEdit->setText(QStringLiteral("6"));
        d.okButton->click();
    });
    dialogs.on<TtcszForm>([this](TtcszForm& d) {
        EXPECT_EQ(d.infoLabel->text(), QStringLiteral("该商品已有1个员工参与提成，提成比例还剩4.00%。"));
        // With 4.00 left, 4.01 is refused, but the tiny excess of 4.00005 is accepted. On 200 yuan
        // it still pays 8.00.
        d.shareEdit->setText(QStringLiteral("4.01"));
        d.okButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("员工的提成金额或比例不能超过该商品的剩余提成！"));
        d.shareEdit->setText(QStringLiteral("4.00005"));
        d.okButton->click();
    });
    // These windows come up in line order: this one belongs to the second line and the next to the
    // third.
    dialogs.on<TygtcForm>([](TygtcForm& d) { d.close(); });
    dialogs.on<TygtcForm>([](TygtcForm& d) {
        d.addButton->click();
        d.okButton->click();
    });
    dialogs.on<TtcszForm>([](TtcszForm& d) {
        EXPECT_EQ(d.infoLabel->text(), QStringLiteral("该商品已有0个员工参与提成，提成金额还剩20.00元。"));
        EXPECT_EQ(d.unitLabel->text(), QStringLiteral("元"));
        d.okButton->click();
    });
    ASSERT_TRUE(sell(QStringLiteral("1001")));
    EXPECT_TRUE(dialogs.allPlayed());
    const auto rows = db.rows(QStringLiteral("select * from [员工提成] order by rowid"));
    ASSERT_EQ(rows.size(), 2);
    QStringList money;
    // The table holds the kind, amount, quantity and share, so the money is worked out from them
    // here: 6 percent of 200 is 12.00 and 4 percent is 8.00.
    for (const auto& r : rows)
        money << r[QStringLiteral("员工姓名")].toString() + QLatin1Char(' ') +
                     data::Money::fixed2(staff::commissionMoney(
                         r[QStringLiteral("提成类别")].toInt(), r[QStringLiteral("消费金额")].toDouble(),
                         r[QStringLiteral("数量")].toDouble(), r[QStringLiteral("提成比例")].toDouble()));
    EXPECT_EQ(money, (QStringList{QStringLiteral("王芳 12.00"), QStringLiteral("李娜 8.00")}));
    // Commission rows carry the day alone, with the time at midnight, unlike the sale's own
    // timestamp.
    EXPECT_EQ(rows[0][QStringLiteral("日期")].toString(), QStringLiteral("2025-03-07 00:00:00"));
}

// Taking a line out of the picker or a share out of the split changes only
// what is being rung up: no question, and the row chosen is the one taken.
TEST_F(CheckoutRoad, TakingOutOfThePickerAndOfTheSplitAsksNothing) {
    for (const char* n : {"王芳", "李娜"})
        db.exec(QStringLiteral("insert into [员工信息] ([员工姓名]) values (:n)"), {{"n", QString::fromUtf8(n)}});
    salesdata::goods(db, QStringLiteral("0005"), QStringLiteral("美发"), 100.00, QStringLiteral("服务类"), 0, 1, 1, 10);
    dialogs.on<TzjhyxfForm>([](TzjhyxfForm& t) {
        t.browseButton->click();
        // Reached only after the picker has closed. The ticket takes over the picker's remaining
        // line, 2 at 8.50.
        EXPECT_EQ(t.amountEdit->text(), QStringLiteral("17.00"));
    });
    dialogs.on<TxzxfspForm>([this](TxzxfspForm& p) {
        // Passes the same three values that a goods node of the tree supplies, without building
        // the tree's rows for it.
        p.select(QStringLiteral("0001"), QStringLiteral("精华液"), 10.00);
        p.quantityEdit->setText(QStringLiteral("2"));
        p.addClick();
        p.select(QStringLiteral("0005"), QStringLiteral("美发"), 100.00);
        p.quantityEdit->setText(QStringLiteral("1"));
        p.addClick();
        // 17.00 for two at 8.50 and 100.00 for the service, whose minimum discount of 1 keeps it
        // at full price.
        EXPECT_EQ(p.amountTotalEdit->text(), QStringLiteral("117.00"));
        EXPECT_EQ(db.count(QStringLiteral("临时员工提成")), 1);
        // The number of messages so far; if it is unchanged after the removal, no question was
        // asked.
        const qsizetype asked = msgs.texts().size();
        while (p.selectedGrid->model()->canFetchMore({})) p.selectedGrid->model()->fetchMore({});
        p.selectedGrid->selectRow(1);
        p.removeClick();
        EXPECT_EQ(msgs.texts().size(), asked);
        EXPECT_EQ(p.amountTotalEdit->text(), QStringLiteral("17.00"));
        EXPECT_EQ(p.quantityTotalEdit->text(), QStringLiteral("2.00"));
        const auto lines = db.rows(QStringLiteral("select [商品名称] from [临时消费商品]"));
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines[0][QStringLiteral("商品名称")].toString(), QStringLiteral("精华液"));
        EXPECT_EQ(db.count(QStringLiteral("临时员工提成")), 0);  // the line's commission went with it
        p.close();
    });
    dialogs.on<TygtcForm>([this](TygtcForm& d) {
        d.addButton->click();
        d.addButton->click();
        EXPECT_FALSE(d.addButton->isEnabled());
        const qsizetype asked = msgs.texts().size();
        // The second share, the 4, is taken out. That leaves 4 percent free again, enables the add
        // button and keeps the first employee's 6.
        d.sharesGrid->selectRow(1);
        d.removeButton->click();
        EXPECT_EQ(msgs.texts().size(), asked);
        EXPECT_DOUBLE_EQ(d.remaining(), 4);
        EXPECT_TRUE(d.addButton->isEnabled());
        const auto shares = db.rows(QStringLiteral("select [员工姓名] from [临时提成]"));
        ASSERT_EQ(shares.size(), 1);
        EXPECT_EQ(shares[0][QStringLiteral("员工姓名")].toString(), QStringLiteral("王芳"));
        d.okButton->click();
    });
    dialogs.on<TtcszForm>([](TtcszForm& d) {
        d.shareEdit->setText(QStringLiteral("6"));
        d.okButton->click();
    });
    dialogs.on<TtcszForm>([](TtcszForm& d) {
        d.shareEdit->setText(QStringLiteral("4"));
        d.okButton->click();
    });
    // The script never commits, so the ticket reports that no sale was made.
    EXPECT_FALSE(ticket->openNewTicket(QStringLiteral("1001")));
    EXPECT_TRUE(dialogs.allPlayed());
}

// One article reaches the ticket twice: 3 from the picker at the member's rate, then 2 at a price
// typed by hand. The first line is later repriced on the ticket. 3 at 15.92 and 2 at 13.93 make
// 47.76 + 27.86 = 75.62.
TEST_F(CheckoutRoad, PickerCustomPriceAndPriceChange) {
    // The goods tree groups articles under category rows, so the category must exist for the
    // branch looked up below to appear.
    db.exec(QStringLiteral("insert into [商品类别] ([类别编号],[类别名称]) values ('01','护肤品')"));
    salesdata::goods(db, QStringLiteral("0007"), QStringLiteral("玫瑰 精油"), 19.90, QStringLiteral("护肤品"), 10, 0.75);
    dialogs.on<TzjhyxfForm>([](TzjhyxfForm& t) {
        t.browseButton->click();
        // The browse click has returned, so both of the picker's lines are here; row 0 is the one
        // with quantity 3.
        t.lineGrid->selectRow(0);
        t.repriceAction->trigger();
    });
    dialogs.on<TxzxfspForm>([this](TxzxfspForm& p) {
        // The tree gives the whole name, blank and all.
        QTreeWidgetItem* root = p.goodsTree->topLevelItem(0);
        ASSERT_EQ(root->text(0), QStringLiteral("全部商品"));
        QTreeWidgetItem* category = nullptr;
        for (int i = 0; i < root->childCount(); ++i)
            if (root->child(i)->text(0) == QStringLiteral("护肤品")) category = root->child(i);
        ASSERT_NE(category, nullptr);
        // Only goods nodes carry goods data. Asking a category gives nothing, so test the result
        // before using it on a node of unknown kind.
        EXPECT_FALSE(goods::goodsOf(category).has_value());
        QTreeWidgetItem* node = nullptr;
        for (int i = 0; i < category->childCount(); ++i)
            if (goods::goodsOf(category->child(i))->number == QStringLiteral("0007")) node = category->child(i);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->text(0), QStringLiteral("0007:玫瑰 精油 ￥19.90"));
        const auto g = goods::goodsOf(node);
        p.select(g->number, g->name, g->price);
        // The member's 0.85 is above the article's minimum of 0.75 and therefore stands.
        EXPECT_DOUBLE_EQ(p.currentRate(), 0.85);
        p.quantityEdit->setText(QStringLiteral("0"));
        p.addClick();
        EXPECT_EQ(msgs.last().text, QStringLiteral("消费数目不能为空或零！"));
        p.quantityEdit->setText(QStringLiteral("3"));
        p.addClick();
        EXPECT_EQ(p.amountTotalEdit->text(), QStringLiteral("50.74"));  // 50.745: the half to the even cent
        QStringList shown;
        // Hidden columns are left out, so the list below is what the operator sees, in order.
        for (int c = 0; c < p.selectedGrid->model()->columnCount(); ++c)
            if (!p.selectedGrid->isColumnHidden(c))
                shown << p.selectedGrid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_EQ(shown, (QStringList{QStringLiteral("商品名称"), QStringLiteral("单价"), QStringLiteral("打折率"),
                                      QStringLiteral("数量"), QStringLiteral("合计金额")}));
        EXPECT_EQ(p.quantityTotalEdit->text(), QStringLiteral("3.00"));
        // Opens the custom price dialog for the article selected last; its script plays inside
        // this call.
        p.customPrice();
        p.close();
    });
    dialogs.on<TzdydjForm>([this](TzdydjForm& d) {
        EXPECT_EQ(d.priceLabel->text(), QStringLiteral("19.90元"));
        d.unitPriceEdit->setText(QStringLiteral("13.93"));
        // Setting text from code does not count as leaving a box, so the leave handlers are called
        // by hand. This one derives the rate from the price: 13.93 / 19.90 = 0.70.
        d.unitPriceLeft();
        EXPECT_EQ(d.rateEdit->text(), QStringLiteral("0.70"));
        // A rate above 1 is cut back to 1, and the price returns to the list price of 19.90.
        d.rateEdit->setText(QStringLiteral("1.2"));
        d.rateLeft();
        EXPECT_EQ(d.rateEdit->text(), QStringLiteral("1"));
        EXPECT_EQ(d.unitPriceEdit->text(), QStringLiteral("19.90"));
        d.rateEdit->setText(QStringLiteral("0.70"));
        d.unitPriceEdit->setText(QStringLiteral("13.93"));
        // The typed 0.70 is below the article's minimum of 0.75, which brings a question and not a
        // refusal. No keeps the dialog open; the second click gets the default yes, and the lower
        // rate goes through.
        msgs.answer(false);
        d.okButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("您输入的折扣率小于商品的最低折扣【0.75】，是否继续？"));
        EXPECT_TRUE(d.isVisible());
        d.quantityEdit->setText(QStringLiteral("2"));
        d.okButton->click();
    });
    dialogs.on<TxgdjForm>([](TxgdjForm& d) {
        EXPECT_EQ(d.nameLabel->text(), QStringLiteral("玫瑰 精油"));
        EXPECT_EQ(d.listPriceLabel->text(), QStringLiteral("19.9元"));
        d.rateEdit->setText(QStringLiteral("0.80"));
        // Here the price follows from the rate: 19.90 times 0.80 is 15.92. The rate is above the
        // minimum, so no question comes up.
        d.rateLeft();
        EXPECT_EQ(d.priceEdit->text(), QStringLiteral("15.92"));
        d.okButton->click();
    });
    EXPECT_FALSE(ticket->openNewTicket(QStringLiteral("1001")));
    // The ticket closed without a sale, so its lines are still in the working table and can be
    // read from there.
    const auto lines = db.rows(QStringLiteral("select * from [临时消费商品] order by [编号]"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_DOUBLE_EQ(lines[0][QStringLiteral("打折率")].toDouble(), 0.80);
    EXPECT_DOUBLE_EQ(lines[0][QStringLiteral("折后单价")].toDouble(), 15.92);
    EXPECT_DOUBLE_EQ(lines[0][QStringLiteral("合计金额")].toDouble(), 47.76);
    EXPECT_DOUBLE_EQ(lines[1][QStringLiteral("打折率")].toDouble(), 0.70);
    EXPECT_DOUBLE_EQ(lines[1][QStringLiteral("折后单价")].toDouble(), 13.93);
    EXPECT_DOUBLE_EQ(lines[1][QStringLiteral("合计金额")].toDouble(), 27.86);
    EXPECT_EQ(ticket->amountEdit->text(), QStringLiteral("75.62"));
}

TEST_F(CheckoutRoad, FailedBookingLeavesTheTicketOpenAndNothingWritten) {
    // Makes the insert into the sales table fail from inside the database. The text it raises must
    // appear within the message shown to the operator.
    db.exec(QStringLiteral("create trigger fail before insert on [会员消费] begin select raise(abort, '磁盘已满'); end"));
    dialogs.on<TzjhyxfForm>([this](TzjhyxfForm& t) {
        scan(QStringLiteral("6901"));
        t.commitButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("本次操作未能完成：磁盘已满。没有更改任何数据。"));
        EXPECT_EQ(msgs.last().icon, common::MsgIcon::Error);
        // The ticket survives the failure, so the operator could try again; the script closes it
        // instead.
        EXPECT_TRUE(t.isVisible());
        t.closeButton->click();
    });
    EXPECT_FALSE(sell(QStringLiteral("1001")));
    // Printing comes after the booking, so a booking that failed must leave no bill, although the
    // print box was not cleared.
    EXPECT_TRUE(bills.shown.empty());
    EXPECT_EQ(db.count(QStringLiteral("消费商品")), 0);
    // Stock, balance and goods rows stand as before the attempt: the steps of a booking are
    // written together or not at all.
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select [数量] from [商品信息] where [商品编号]='0001'")).toDouble(), 20);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select [卡内余额] from [会员信息] where [会员卡号]='1001'")).toDouble(), 500);
    EXPECT_EQ(label(page->balanceLabel), QStringLiteral("500元"));
    EXPECT_EQ(label(page->pointsLabel), QStringLiteral("20分"));
}

}  // namespace

namespace {

TEST_F(CheckoutRoad, RemarkOnlyOnAHeldBillChangesTheRemarkAlone) {
    ASSERT_TRUE(holdOneSale());
    // The whole row is kept so that the later comparison covers its columns without naming them.
    const auto before = db.rows(QStringLiteral("select * from [会员消费]")).value(0);

    dialogs.on<TzjhyxfForm>([](TzjhyxfForm& t) {
        EXPECT_EQ(t.mode(), TzjhyxfForm::Mode::RemarkOnly);
        EXPECT_EQ(dm().ADODS_tmpxfsp.recordCount(), 1);
        EXPECT_FALSE(t.amountEdit->isEnabled());
        EXPECT_TRUE(t.holdRadio->isEnabled());
        // A disabled box can still be changed from code. The amount and the payment are altered on
        // purpose here, to show that the commit in this mode takes only the remark.
        t.amountEdit->setText(QStringLiteral("1"));
        t.cashRadio->setChecked(true);
        t.remarkEdit->setText(QStringLiteral(" 下周付 "));
        t.commitButton->click();
    });
    page->modifyConsumptionAction->trigger();
    EXPECT_TRUE(dialogs.allPlayed());
    auto after = db.rows(QStringLiteral("select * from [会员消费]")).value(0);
    EXPECT_EQ(after[QStringLiteral("消费备注")].toString(), QStringLiteral("下周付"));
    // The remark is the one change allowed. With the old one put back, the two rows must be equal
    // in every column.
    after[QStringLiteral("消费备注")] = before[QStringLiteral("消费备注")];
    EXPECT_EQ(after, before);
    EXPECT_EQ(db.count(QStringLiteral("挂帐单")), 1);
    EXPECT_EQ(db.count(QStringLiteral("消费商品")), 1);
}

}  // namespace

// The unnamed namespace has been closed above, but its names stay visible in the rest of the same
// source, so the fixture can still be used here.
TEST_F(CheckoutRoad, ConsumptionNoticeGoesOutAfterTheSaleIsBooked) {
    support::GatewayServer server;
    // Logs in to the local test server with 30 messages left. It is declared after the server and
    // so is destroyed before it.
    support::SmsLoggedIn login(server, QStringLiteral("30"));
    sms::smsLogin().consumptionNotice = true;
    bool bookedFirst = false;
    // Runs when the request arrives, which is the moment that matters: by then the sale must be in
    // the table and the ticket closed.
    server.onRequest = [&] { bookedFirst = db.count(QStringLiteral("会员消费")) == 1 && !ticket->isVisible(); };
    dialogs.on<TzjhyxfForm>([this](TzjhyxfForm& t) {
        scan(QStringLiteral("6901"));
        // The notice names the amount in the box, 120.00, and not the 8.50 of the line, together
        // with the sale's date and time.
        t.amountEdit->setText(QStringLiteral("120"));
        t.wechatRadio->setChecked(true);
        t.printCheck->setChecked(false);
        t.commitButton->click();
    });
    EXPECT_TRUE(sell(QStringLiteral("1001")));
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(bookedFirst);
    EXPECT_EQ(server.body(0),
              sms::GatewayBody::send(QStringLiteral("hl001"), QStringLiteral("pw9"), QStringLiteral("13800000000"),
                                     QStringLiteral("会员：张丽(1001)于3月7日 09:07消费￥120.00元【禾朗软件】"))
                  .bytes);
    EXPECT_EQ(msgs.last().text, QStringLiteral("短信发送成功！"));
    // One message was sent, so the count of 30 drops to 29.
    EXPECT_EQ(sms::smsLogin().remaining, QStringLiteral("29"));

    // A refused notice leaves the second sale booked and says so once.
    server.answerXml(QStringLiteral("余额不足"), QStringLiteral("0"));
    // Forgets the messages of the first sale, so that the list compared below holds only those of
    // the second.
    msgs.clear();
    dialogs.on<TzjhyxfForm>([this](TzjhyxfForm& t) {
        scan(QStringLiteral("6901"));
        t.wechatRadio->setChecked(true);
        t.printCheck->setChecked(false);
        t.commitButton->click();
    });
    EXPECT_TRUE(sell(QStringLiteral("1001")));
    EXPECT_EQ(db.count(QStringLiteral("会员消费")), 2);
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("余额不足！")});
    // A refused message costs nothing: the count stays where the first notice left it.
    EXPECT_EQ(sms::smsLogin().remaining, QStringLiteral("29"));
}
