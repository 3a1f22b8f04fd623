/*
 * Tests member card top-ups through the real screens, from the button click to the database rows,
 * the refreshed labels and the printed slip. Dialog handlers are registered before the click that
 * opens the dialog; they type into it and press its buttons, and the test checks tables, messages
 * and recorded receipts once the click returns. The fixture seeds one member, a deposit method, a
 * level and the points settings, and the expected figures derive from these. The last test needs
 * no dialog: it builds a slip from fixed values, exports it to PDF and reads the text back.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "PrepaidData.h"
#include "common/grid.h"
#include "members/memberlist.h"
#include "members/memberpage.h"
#include "support/screenfixture.h"
#include "prepaid/RechargeReceipt.h"
#include "prepaid/hyxf.h"
#include "reports/reportpainter.h"
#include "sales/Checkout.h"
#include "sales/zjhyxf.h"
#include "sms/SmsLogin.h"
#include "support/PdfTools.h"
#include "support/reportrecorder.h"
#include "support/screenfixture.h"

namespace {

// Takes the first text piece of each title line and skips lines without pieces, so an empty line
// in the slip does not show up in the comparison.
QStringList titleTexts(const reports::ReportDocument& d) {
    QStringList texts;
    for (const auto& l : d.title)
        if (!l.pieces.isEmpty()) texts << l.pieces.first().text;
    return texts;
}

// Member 1001 starts with 500 in balance and 5 points at the level 普通会员, and the tests measure
// their changes from there. The SMS login is state shared by the whole process, so it is reset on
// both sides of a test.
class RechargeRoad : public support::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        db.exec(QStringLiteral(
            "update [用户信息] set [用户名称]='丽人坊美容院',[联系电话]='021-66668888',[联系地址]='人民路128号'"));
        // The factor 1.1 is what the dialog's proposal rests on: 1000 paid gives 1100 credited, so
        // the bonus is 100.
        prepaiddata::depositMethod(db, QStringLiteral("存一千送一百"), 1.1, QStringLiteral("实际款=所付存款*1.1"));
        // The member's 5 points lie below 100. The 117 points reached in the first test lie
        // between 100 and 999, which is why that top-up ends at 金卡.
        salesdata::level(db, QStringLiteral("金卡"), 1, 1, 100, 999);
        salesdata::member(db, QStringLiteral("1001"), QStringLiteral("普通会员"), 500, 0, 5, 0,
                          QStringLiteral("存一千送一百"), true);
        // One point per 10 credited: 1120 gives 112 points, and 50 gives 5.
        salesdata::pointsSettings(db, true, 10, 0, 0, false);
        sms::smsLogin() = sms::SmsLogin{};
    }
    // Clears the notice switch that the refusal test turns on, so a later test is not stopped by
    // the SMS login check.
    void TearDown() override {
        sms::smsLogin() = sms::SmsLogin{};
        ScreenTest::TearDown();
    }
    // The member list stands on the card's row.
    void selectInList(const QString& card) {
        // Reopened before the search, so that members a test has just inserted can be found. The
        // dataset's row number is used directly as the grid row, so both must keep the same order.
        // A card that is not found leaves the selection as it was.
        memberListPage->reopen();
        auto& ds = dm().ADODS_hyxx;
        for (int r = 0; r < ds.recordCount(); ++r)
            if (ds.value(r, ds.columnIndex(QStringLiteral("会员卡号"))).toString() == card)
                memberListPage->grid->selectRow(r);
    }
    // Reads the row afresh from the table, not from a screen. A missing card gives an empty map,
    // whose fields then read as 0 or empty text.
    QVariantMap member(const QString& card = QStringLiteral("1001")) {
        return db.rows(QStringLiteral("select * from [会员信息] where [会员卡号]=:k"), {{"k", card}}).value(0);
    }
    // Collects the receipts a test produces; an empty list shows that nothing was printed.
    support::ReportRecorder receipts;
};

// From the member list: the bonus proposed from the discount method, the
// balance taken from the row as a held bill's settlement left it, points, the
// level moving up, one journal row, the receipt, and the page and list showing
// the new figures.
TEST_F(RechargeRoad, MemberListRechargeWithBonusPointsAndUpgrade) {
    // The held bill of 60 needs both its consumption row and its row in 挂帐单, under the same
    // number, for the settlement made while the dialog is open.
    db.exec(
        QStringLiteral("insert into [会员消费] ([消费编号],[会员卡号],[消费日期],[消费金额],[结帐状态]) "
                       "values ('20250307001','1001','2025-03-07 09:00:00',60,'挂单')"));
    db.exec(QStringLiteral("insert into [挂帐单] ([挂帐单号],[会员卡号],[挂帐金额]) values ('20250307001','1001',60)"));
    // Puts the card on the member page beforehand, so the label checks at the end prove that the
    // page was refreshed by the top-up.
    ASSERT_TRUE(memberPage->lookUp(QStringLiteral("1001")));
    selectInList(QStringLiteral("1001"));
    dialogs.on<ThyxfForm>([this](ThyxfForm& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("会员续费"));
        EXPECT_EQ(d.cardLabel->text(), QStringLiteral("1001"));
        EXPECT_EQ(d.nameLabel->text(), QStringLiteral("张丽"));
        EXPECT_EQ(d.discountLabel->text(), QStringLiteral("实际款=所付存款*1.1"));
        EXPECT_EQ(d.balanceLabel->text(), QStringLiteral("500元"));
        EXPECT_EQ(d.methodBox->currentText(), QStringLiteral("现金"));
        EXPECT_TRUE(d.printCheck->isChecked());
        // Entering the payment fills the other two boxes: 1000 * 1.1 = 1100 credited, of which 100
        // is bonus.
        d.paidEdit->setText(QStringLiteral("1000"));
        EXPECT_EQ(d.bonusEdit->text(), QStringLiteral("100.00"));
        EXPECT_EQ(d.creditedEdit->text(), QStringLiteral("1100.00"));
        // The proposal can be overruled: with 120 typed, the credited sum follows as 1000 + 120.
        d.bonusEdit->setText(QStringLiteral("120"));
        EXPECT_EQ(d.creditedEdit->text(), QStringLiteral("1120.00"));
        d.methodBox->setCurrentText(QStringLiteral("微信"));
        // The blanks around the remark are there to be trimmed; the journal must hold the bare
        // text.
        d.remarkEdit->setText(QStringLiteral(" 店庆 "));
        // Meanwhile the held bill is paid from the card.
        sales::Checkout::settleHeld(QStringLiteral("20250307001"), QStringLiteral("1001"),
                                    sales::Payment::single(QStringLiteral("储值卡"), 60), {});
        // The dialog still shows 500 while the row is down to 440. Booking on the shown figure
        // would end at 1620 and give the 60 back to the member.
        d.okButton->click();
    });
    memberListPage->rechargeButton->click();
    // A successful top-up shows no message; if one appears, its text is printed with the failure.
    EXPECT_TRUE(texts().isEmpty()) << texts().join('|').toStdString();

    const auto m = member();
    EXPECT_DOUBLE_EQ(m[QStringLiteral("卡内余额")].toDouble(), 1560);  // 500 - 60 + 1120
    EXPECT_EQ(m[QStringLiteral("会员积分")].toInt(), 117);             // 5 + 1120 / 10
    EXPECT_EQ(m[QStringLiteral("会员卡等级")].toString(), QStringLiteral("金卡"));
    const auto journal = db.rows(QStringLiteral("select * from [会员充值]"));
    ASSERT_EQ(journal.size(), 1);
    // The journal keeps the level the member had before this top-up, although the member row has
    // already moved to 金卡.
    EXPECT_EQ(journal[0][QStringLiteral("会员卡等级")].toString(), QStringLiteral("普通会员"));
    EXPECT_DOUBLE_EQ(journal[0][QStringLiteral("交费金额")].toDouble(), 1000);
    EXPECT_DOUBLE_EQ(journal[0][QStringLiteral("实际到账")].toDouble(), 1120);
    EXPECT_EQ(journal[0][QStringLiteral("付款方式")].toString(), QStringLiteral("微信"));
    EXPECT_EQ(journal[0][QStringLiteral("备注")].toString(), QStringLiteral("店庆"));
    EXPECT_EQ(journal[0][QStringLiteral("操作员")].toString(), QStringLiteral("超级用户"));
    // Compared to the second, so the test depends on the fixture's clock standing at 09:30:00 on
    // that day.
    EXPECT_EQ(journal[0][QStringLiteral("交费日期")].toString(), QStringLiteral("2025-03-07 09:30:00"));

    EXPECT_EQ(memberPage->balanceLabel->text(), QStringLiteral("1560元"));
    EXPECT_EQ(memberPage->pointsLabel->text(), QStringLiteral("117分"));
    EXPECT_EQ(memberPage->levelLabel->text(), QStringLiteral("金卡"));
    auto& list = dm().ADODS_hyxx;
    // Without this flag a list that lacks the card would pass, because the check inside the loop
    // would not run.
    bool listed = false;
    for (int r = 0; r < list.recordCount(); ++r)
        if (list.value(r, list.columnIndex(QStringLiteral("会员卡号"))).toString() == QStringLiteral("1001")) {
            EXPECT_DOUBLE_EQ(list.value(r, list.columnIndex(QStringLiteral("卡内余额"))).toDouble(), 1560);
            listed = true;
        }
    EXPECT_TRUE(listed);

    ASSERT_EQ(receipts.shown.size(), 1u);
    const auto& slip = receipts.last();
    EXPECT_EQ(slip.name, QStringLiteral("会员交费单据"));
    EXPECT_DOUBLE_EQ(slip.paper.widthMm, 57.9);
    EXPECT_DOUBLE_EQ(slip.paper.lengthMm, 75.7);
    EXPECT_DOUBLE_EQ(slip.paper.marginsMm.left, 3);
    // The slip carries the balance after the top-up and the time without seconds.
    EXPECT_EQ(titleTexts(slip),
              (QStringList{QStringLiteral("丽人坊美容院"), QStringLiteral("会员卡号：1001"), QStringLiteral("会员姓名：张丽"),
                           QStringLiteral("交费金额：￥1000.00"), QStringLiteral("实际到账：￥1120.00"),
                           QStringLiteral("卡内余额：￥1560.00"), QStringLiteral("付款方式：微信"),
                           QStringLiteral("续费时间：2025-03-07 09:30"), QStringLiteral("收 款 人：超级用户"),
                           QStringLiteral("地址：人民路128号"), QStringLiteral("电话：021-66668888")}));
}

// From the ticket: the top-up shows on the ticket and opens the stored-value
// payment to a member who had no balance.
TEST_F(RechargeRoad, CheckoutRechargeShowsOnTheTicket) {
    // No balance and no discount: the stored-value choice starts disabled, and the 50 and 5
    // expected later come wholly from this top-up.
    salesdata::member(db, QStringLiteral("1002"), QStringLiteral("普通会员"), 0, 0, 0, 0, QStringLiteral("不优惠"));
    ASSERT_TRUE(memberPage->lookUp(QStringLiteral("1002")));
    // The two handlers nest. Clicking the renew button opens the top-up dialog, whose handler runs
    // to its end before the next line here reads the ticket. Both must therefore be registered
    // before the ticket is opened.
    dialogs.on<TzjhyxfForm>([](TzjhyxfForm& t) {
        EXPECT_FALSE(t.storedRadio->isEnabled());
        t.renewButton->click();
        EXPECT_EQ(t.balanceLabel->text(), QStringLiteral("50元"));
        EXPECT_EQ(t.pointsLabel->text(), QStringLiteral("5分"));
        EXPECT_TRUE(t.storedRadio->isEnabled());
        t.closeButton->click();
    });
    dialogs.on<ThyxfForm>([](ThyxfForm& d) {
        // A member without a discount gets the factor 1, so the payment alone earns no bonus.
        EXPECT_EQ(d.discountLabel->text(), QStringLiteral("实际款=所付存款*1"));
        // A payment of zero is accepted as long as something is credited, here a bonus of 50. The
        // bonus is typed second because a change of the payment fills that box.
        d.paidEdit->setText(QStringLiteral("0"));
        d.bonusEdit->setText(QStringLiteral("50"));
        d.printCheck->setChecked(false);
        d.okButton->click();
    });
    memberPage->addConsumptionButton->click();
    const auto journal = db.rows(QStringLiteral("select * from [会员充值]"));
    ASSERT_EQ(journal.size(), 1);
    EXPECT_DOUBLE_EQ(journal[0][QStringLiteral("交费金额")].toDouble(), 0);
    EXPECT_DOUBLE_EQ(journal[0][QStringLiteral("实际到账")].toDouble(), 50);
    EXPECT_EQ(memberPage->balanceLabel->text(), QStringLiteral("50元"));
    EXPECT_TRUE(receipts.shown.empty());
    // The box keeps the operator's last choice.
    EXPECT_FALSE(hyxfForm->printCheck->isChecked());
}

// Refusals before the dialog and at "确定": nothing is written.
TEST_F(RechargeRoad, RefusalsWriteNothing) {
    // Card 1003 is marked 不可用, the state that must stop a top-up before the dialog opens.
    salesdata::member(db, QStringLiteral("1003"), QStringLiteral("普通会员"), 0, 0, 0, 0, QStringLiteral("不优惠"), false,
                      QStringLiteral("不可用"));
    selectInList(QStringLiteral("0000"));
    memberListPage->rechargeButton->click();
    selectInList(QStringLiteral("1003"));
    memberListPage->rechargeButton->click();
    // Comparing the whole list proves one message per click, in click order.
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("0000为系统默认的会员，不能续费！"),
                                    QStringLiteral("该会员卡的状态是不可用，不能续费！")}));
    EXPECT_EQ(msgs.shown[1].icon, common::MsgIcon::Warning);

    msgs.clear();
    sms::smsLogin().rechargeNotice = true;  // notices on, gateway not logged in
    selectInList(QStringLiteral("1001"));
    dialogs.on<ThyxfForm>([this](ThyxfForm& d) {
        // Pressed with nothing typed, so both payment and bonus are empty and the sum to credit is
        // zero.
        d.okButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("续费金额不能是零！"));
        EXPECT_EQ(msgs.last().icon, common::MsgIcon::Error);
        // 100 passes the amount check and so reaches the SMS check. That check has to come before
        // the booking, or the count and balance below would have changed.
        d.paidEdit->setText(QStringLiteral("100"));
        d.okButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("请先登录再发短信！"));
        EXPECT_TRUE(d.isVisible());
        d.cancelButton->click();
    });
    memberListPage->rechargeButton->click();
    EXPECT_EQ(db.count(QStringLiteral("会员充值")), 0);
    EXPECT_DOUBLE_EQ(member()[QStringLiteral("卡内余额")].toDouble(), 500);

    msgs.clear();
    // The new operator has just a name and a password and no right to top up. Card 1001 is still
    // selected, so the refusal comes from the operator and not from the card.
    db.exec(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values ('王丽','x')"));
    common::setCurrentOperator(QStringLiteral("王丽"));
    memberListPage->rechargeButton->click();
    EXPECT_EQ(texts(), QStringList{QStringLiteral("对不起，您无权进行会员续费操作！")});
}

// What the operator typed is what is checked: twenty 9s, an exponent, a sign,
// a third decimal and a lone "." are refused in the payment box with a
// message naming it, the focus goes back there, and nothing is booked.
TEST_F(RechargeRoad, BadPaymentsAreRefusedInTheirBox) {
    selectInList(QStringLiteral("1001"));
    dialogs.on<ThyxfForm>([this](ThyxfForm& d) {
        // Each entry breaks a different rule or spelling. 1e309 is answered as not being an amount
        // rather than as too large, so the notation is judged before the size.
        const struct {
            QString typed;
            const char* message;
        } bad[] = {
            {QString(20, QLatin1Char('9')), "交费金额不能超过99999999.99！"},
            {QStringLiteral("1e309"), "交费金额不是有效的金额！"},
            {QStringLiteral("-5"), "交费金额不能是负数！"},
            {QStringLiteral("0.001"), "交费金额最多只能有两位小数！"},
            {QStringLiteral("."), "交费金额不是有效的金额！"},
        };
        for (const auto& b : bad) {
            // QLineEdit::setText() ignores any validator, so the text arrives as written and the
            // check behind the button has to catch it.
            d.paidEdit->setText(b.typed);
            // Nothing is credited for what is not an amount, not even as shown.
            EXPECT_EQ(d.creditedEdit->text(), QString()) << b.typed.toStdString();
            // Counted before the click so that exactly one new message is required; a repeated or
            // missing message fails even when the text matches.
            const size_t shown = msgs.shown.size();
            d.okButton->click();
            ASSERT_EQ(msgs.shown.size(), shown + 1) << b.typed.toStdString();
            EXPECT_EQ(msgs.last().text, QString::fromUtf8(b.message)) << b.typed.toStdString();
            EXPECT_EQ(msgs.last().icon, common::MsgIcon::Error);
            EXPECT_EQ(d.focusWidget(), d.paidEdit) << b.typed.toStdString();
            EXPECT_TRUE(d.isVisible());
        }
        d.cancelButton->click();
    });
    memberListPage->rechargeButton->click();
    EXPECT_EQ(db.count(QStringLiteral("会员充值")), 0);
    const auto m = member();
    EXPECT_DOUBLE_EQ(m[QStringLiteral("卡内余额")].toDouble(), 500);
    EXPECT_EQ(m[QStringLiteral("会员积分")].toInt(), 5);
    EXPECT_EQ(m[QStringLiteral("会员卡等级")].toString(), QStringLiteral("普通会员"));
    EXPECT_TRUE(receipts.shown.empty());
}

// A failing last statement rolls the whole top-up back; the operator sees the
// engine's text and the dialog stays open.
TEST_F(RechargeRoad, FailedBookingLeavesEveryTable) {
    // The trigger hits the journal insert. Balance, points and level have been updated by then, so
    // their old values below can only come from the rollback.
    prepaiddata::failOn(db, QStringLiteral("before insert on [会员充值]"));
    selectInList(QStringLiteral("1001"));
    dialogs.on<ThyxfForm>([this](ThyxfForm& d) {
        d.paidEdit->setText(QStringLiteral("1000"));
        d.okButton->click();
        // The trigger's own text, 磁盘已满, is wrapped in a sentence telling the operator that no data
        // changed.
        EXPECT_EQ(msgs.last().text, QStringLiteral("本次操作未能完成：磁盘已满。没有更改任何数据。"));
        EXPECT_TRUE(d.isVisible());
        d.cancelButton->click();
    });
    memberListPage->rechargeButton->click();
    const auto m = member();
    EXPECT_DOUBLE_EQ(m[QStringLiteral("卡内余额")].toDouble(), 500);
    EXPECT_EQ(m[QStringLiteral("会员积分")].toInt(), 5);
    EXPECT_EQ(m[QStringLiteral("会员卡等级")].toString(), QStringLiteral("普通会员"));
    EXPECT_TRUE(receipts.shown.empty());
}

using RechargeReceipt = support::OwnWindowsTest;

// Checks the text and page size that survive the PDF export, where the dialog test sees just the
// document before rendering. The shop's name, address and phone come from 用户信息, the rest from the
// values passed in.
TEST_F(RechargeReceipt, RenderedPdfOfTheStoredValueSlip) {
    db.exec(
        QStringLiteral("update [用户信息] set [用户名称]='丽人坊美容院',[联系电话]='021-66668888',[联系地址]='人民路128号'"));
    // The odd values test the formatting: 1600.5 must print as 1600.50, and 09:05:59 as 09:05, cut
    // and not rounded up.
    const auto doc = prepaid::storedValueReceipt({QStringLiteral("1001"), QStringLiteral("张丽"), 1000, 1100, 1600.5,
                                                  QStringLiteral("现金"), QStringLiteral("小王"),
                                                  QDateTime(QDate(2025, 3, 7), QTime(9, 5, 59))});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("slip.pdf"));
    ASSERT_TRUE(reports::exportPdf(doc, pdf));
    EXPECT_EQ(support::pdfLines(pdf),
              (QStringList{QStringLiteral("丽人坊美容院"), QStringLiteral("会员卡号：1001"), QStringLiteral("会员姓名：张丽"),
                           QStringLiteral("交费金额：￥1000.00"), QStringLiteral("实际到账：￥1100.00"),
                           QStringLiteral("卡内余额：￥1600.50"), QStringLiteral("付款方式：现金"),
                           QStringLiteral("续费时间：2025-03-07 09:05"), QStringLiteral("收 款 人：小王"),
                           QStringLiteral("地址：人民路128号"), QStringLiteral("电话：021-66668888")}));
    // The slip's 57.9 x 75.7 mm in points: 57.9 / 25.4 * 72 = 164.1 and 75.7 / 25.4 * 72 = 214.6,
    // rounded to 164 x 215.
    EXPECT_EQ(support::pdfInfo(pdf, QStringLiteral("Page size")), QStringLiteral("164 x 215 pts"));
}

}  // namespace
