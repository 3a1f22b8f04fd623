/*
 * Takes a count card along its whole road through the real screens: buying uses from the member
 * list, spending them from the member page, and the printed receipt. Dialogs are answered by
 * handlers that are queued before the click that opens them; handlers for the same dialog class
 * are used in the order they were queued, and different classes don't wait for each other. The
 * click returns once the dialog is closed, and the checks after it read tables, labels and
 * recorded receipts. Uses are stored twice, per item and as the member's total, so both are
 * compared after a change.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "PrepaidData.h"
#include "common/grid.h"
#include "members/hymm.h"
#include "members/memberlist.h"
#include "members/memberpage.h"
#include "support/screenfixture.h"
#include "prepaid/RechargeReceipt.h"
#include "prepaid/hyjccz.h"
#include "prepaid/jcxf.h"
#include "prepaid/xfcs.h"
#include "prepaid/xfcss.h"
#include "reports/reportpainter.h"
#include "sms/SmsLogin.h"
#include "staff/tcsz.h"
#include "staff/ygtc.h"
#include "support/PdfTools.h"
#include "support/reportrecorder.h"
#include "support/screenfixture.h"

namespace {

// Starts each test with member 1001, who holds 5 uses of the service F01 and 3 of the goods P01,
// has 500 on the card and 5 points. The tests rely on these figures.
class CountCardRoad : public support::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        db.exec(QStringLiteral(
            "update [用户信息] set [用户名称]='丽人坊美容院',[联系电话]='021-66668888',[联系地址]='人民路128号'"));
        salesdata::member(db, QStringLiteral("1001"), QStringLiteral("普通会员"), 500, 0, 5);
        // F01 is a service with no stock and P01 has 10 in stock, so that one consumption shows
        // both treatments.
        salesdata::goods(db, QStringLiteral("F01"), QStringLiteral("面部护理"), 80, QStringLiteral("服务类"), 0, 0, 1, 10);
        salesdata::goods(db, QStringLiteral("P01"), QStringLiteral("护发精油"), 60, QStringLiteral("护肤品"), 10);
        prepaiddata::heldItem(db, QStringLiteral("1001"), QStringLiteral("F01"), QStringLiteral("面部护理"), 5);
        prepaiddata::heldItem(db, QStringLiteral("1001"), QStringLiteral("P01"), QStringLiteral("护发精油"), 3);
        // Must equal the sum of the held items, 5 + 3.
        setTotal(8);
        db.exec(QStringLiteral("insert into [员工信息] ([员工姓名]) values ('小美'),('阿芳')"));
        // The login is shared by the whole process. It is reset before and after a test so that a
        // notice switched on here can't reach another one.
        sms::smsLogin() = sms::SmsLogin{};
    }
    void TearDown() override {
        sms::smsLogin() = sms::SmsLogin{};
        ScreenTest::TearDown();
    }
    void setTotal(qint64 uses) {
        db.exec(QStringLiteral("update [会员信息] set [剩余次数]=:n where [会员卡号]='1001'"), {{"n", uses}});
    }
    // The list's count-card button acts on the selected row, so this comes before the click. If
    // the card isn't listed, the selection is left as it is.
    void selectInList(const QString& card) {
        memberListPage->reopen();
        auto& ds = dm().ADODS_hyxx;
        for (int r = 0; r < ds.recordCount(); ++r)
            if (ds.value(r, ds.columnIndex(QStringLiteral("会员卡号"))).toString() == card)
                memberListPage->grid->selectRow(r);
    }
    qint64 usesLeft(const QString& item) {
        return db
            .scalar(QStringLiteral("select [可用次数] from [会员计次充值] where [会员卡号]='1001' and [服务编号]=:b"),
                    {{"b", item}})
            .toLongLong();
    }
    qint64 total() {
        return db.scalar(QStringLiteral("select [剩余次数] from [会员信息] where [会员卡号]='1001'")).toLongLong();
    }
    // The item dialog adds uses and a payment to the item it was opened for.
    void item(const char* number, const char* uses, const char* amount) {
        // The texts are captured as pointers and read when the dialog opens, possibly long after
        // this call, so pass string literals.
        dialogs.on<TjcxfForm>([=](TjcxfForm& d) {
            // For a renewal the number is filled in and locked; for a new item it has to be typed.
            // The check after it proves that a locked dialog was opened for the expected item.
            if (d.numberEdit->isEnabled()) d.numberEdit->setText(QString::fromUtf8(number));
            EXPECT_EQ(d.numberEdit->text(), QString::fromUtf8(number));
            d.usesEdit->setText(QString::fromUtf8(uses));
            d.amountEdit->setText(QString::fromUtf8(amount));
            d.okButton->click();
        });
    }
    // Rows are looked up by number each time, because adding and deleting items changes the list.
    // Gives -1 if the item isn't there.
    int rowOf(const QString& number) {
        auto& ds = dm().ADODS_tmpjccz;
        for (int r = 0; r < ds.recordCount(); ++r)
            if (ds.value(r, ds.columnIndex(QStringLiteral("服务编号"))).toString() == number) return r;
        return -1;
    }
    support::ReportRecorder receipts;
};

// Renewals add to the uses stored at saving (a count consumption meanwhile
// left 1 of 面部护理's 5), the same item twice is one row, a new item gets its
// own row, and only a new item may leave the list again.
TEST_F(CountCardRoad, RechargeRenewsAndAddsItems) {
    ASSERT_TRUE(memberPage->lookUp(QStringLiteral("1001")));
    selectInList(QStringLiteral("1001"));
    // Four answers for the item dialog, used in this order by the two renewals and two additions
    // below. F01 comes to 7 uses for 280 and S01 to 4 for 100; S02 is deleted again.
    item("F01", "5", "200");
    item("F01", "2", "80");
    item("S01", "4", "100");
    item("S02", "1", "50");
    dialogs.on<ThyjcczForm>([this](ThyjcczForm& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("会员计次充值"));
        EXPECT_EQ(d.cardLabel->text(), QStringLiteral("1001"));
        EXPECT_EQ(d.discountLabel->text(), QStringLiteral("不优惠"));
        ASSERT_EQ(dm().ADODS_tmpjccz.recordCount(), 2);
        d.itemsGrid->selectRow(rowOf(QStringLiteral("F01")));
        d.renewButton->click();
        EXPECT_FALSE(jcxfForm->numberEdit->isEnabled());
        // isHidden() tells whether the button itself was hidden. isVisible() would be false
        // anyway, as the dialog is already closed here.
        EXPECT_TRUE(jcxfForm->lookupButton->isHidden());
        d.itemsGrid->selectRow(rowOf(QStringLiteral("F01")));
        d.renewButton->click();
        d.addButton->click();
        EXPECT_FALSE(jcxfForm->lookupButton->isHidden());
        d.addButton->click();
        ASSERT_EQ(dm().ADODS_tmpjccz.recordCount(), 4);
        d.itemsGrid->selectRow(rowOf(QStringLiteral("F01")));
        // F01 was held before the dialog opened, and renewing it here doesn't make it a new item.
        d.deleteButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("该服务项目不是新添加的服务项目，不能删除！"));
        d.itemsGrid->selectRow(rowOf(QStringLiteral("S02")));
        d.deleteButton->click();
        EXPECT_EQ(msgs.last().caption, QStringLiteral("删除"));
        EXPECT_EQ(dm().ADODS_tmpjccz.recordCount(), 3);
        d.methodBox->setCurrentText(QStringLiteral("支付宝"));
        // Spent at the ticket meanwhile.
        db.exec(QStringLiteral("update [会员计次充值] set [可用次数]=1 where [服务编号]='F01'"));
        // 1 of F01 and 3 of P01, so the total agrees with the items again.
        setTotal(4);
        d.okButton->click();
    });
    memberListPage->countCardButton->click();
    // The messages in the order shown. 380 is 280 + 100; the 50 for the deleted S02 is not asked
    // for.
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("该服务项目不是新添加的服务项目，不能删除！"),
                                    QStringLiteral("您确定删除本记录吗？"), QStringLiteral("支付宝收款：380元，是否确定？")}));

    // 1 stored at saving + 7 bought. The 5 uses seen when the dialog opened would have given 12.
    EXPECT_EQ(usesLeft(QStringLiteral("F01")), 8);
    EXPECT_EQ(usesLeft(QStringLiteral("P01")), 3);
    EXPECT_EQ(usesLeft(QStringLiteral("S01")), 4);
    EXPECT_EQ(db.count(QStringLiteral("会员计次充值"), QStringLiteral("[服务编号]='S02'")), 0);
    // 4 stored + 7 + 4, which is also 8 + 3 + 4 over the items.
    EXPECT_EQ(total(), 15);
    const auto journal = db.rows(QStringLiteral("select * from [会员充值] order by rowid"));
    ASSERT_EQ(journal.size(), 2);
    struct Row {
        double paid;
        const char* remark;
    };
    // One journal row per item paid for: F01's two renewals share a row and P01, not renewed, has
    // none. S01 was typed without a name, so its remark has nothing after 项目.
    const Row expected[] = {{280, "计次交费，项目：面部护理，次数：7"}, {100, "计次交费，项目：，次数：4"}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(journal[i][QStringLiteral("交费金额")].toDouble(), expected[i].paid);
        // Uses are bought, not money, so nothing arrives on the card and the balance below stays
        // 500.
        EXPECT_DOUBLE_EQ(journal[i][QStringLiteral("实际到账")].toDouble(), 0);
        EXPECT_EQ(journal[i][QStringLiteral("备注")].toString(), QString::fromUtf8(expected[i].remark));
        EXPECT_EQ(journal[i][QStringLiteral("充值类型")].toString(), QStringLiteral("计次充值"));
        EXPECT_EQ(journal[i][QStringLiteral("付款方式")].toString(), QStringLiteral("支付宝"));
        EXPECT_EQ(journal[i][QStringLiteral("会员卡等级")].toString(), QStringLiteral("普通会员"));
    }
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select [卡内余额] from [会员信息] where [会员卡号]='1001'")).toDouble(), 500);
    EXPECT_EQ(memberPage->remainingLabel->text(), QStringLiteral("15次"));

    ASSERT_EQ(receipts.shown.size(), 1u);
    const auto& slip = receipts.last();
    EXPECT_EQ(slip.name, QStringLiteral("会员计次充值单据"));
    EXPECT_DOUBLE_EQ(slip.paper.widthMm, 58);
    // The paper grows by 6 mm per listed item; F01, P01 and S01 make three.
    EXPECT_DOUBLE_EQ(slip.paper.lengthMm, 64 + 6 * 3);
    ASSERT_EQ(slip.rows.size(), 3);
    EXPECT_EQ(slip.cellText(0, 0), QStringLiteral("面部护理"));
    EXPECT_EQ(slip.cellText(0, 1), QStringLiteral("7"));
    EXPECT_EQ(slip.cellText(0, 2), QStringLiteral("280.00"));
    EXPECT_EQ(slip.cellText(1, 1), QStringLiteral("0"));  // listed, not renewed
}

TEST_F(CountCardRoad, RechargeRefusalsAndAFailedSaveWriteNothing) {
    selectInList(QStringLiteral("1001"));
    // The notice is wanted but nobody is logged in, which stops the save before it starts.
    sms::smsLogin().rechargeNotice = true;
    item("F01", "5", "200");
    // The dialog stays open after a refusal and after a failed save, so one handler can go through
    // both and then cancel.
    dialogs.on<ThyjcczForm>([this](ThyjcczForm& d) {
        d.renewButton->click();
        d.okButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("请先登录再发短信！"));
        sms::smsLogin().rechargeNotice = false;
        // Fails the update of the member's total. Item uses and journal entries must not survive
        // it, whichever of them were written earlier.
        prepaiddata::failOn(db, QStringLiteral("before update of [剩余次数] on [会员信息]"));
        d.okButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("本次操作未能完成：磁盘已满。没有更改任何数据。"));
        d.cancelButton->click();
    });
    memberListPage->countCardButton->click();
    EXPECT_EQ(usesLeft(QStringLiteral("F01")), 5);
    EXPECT_EQ(total(), 8);
    EXPECT_EQ(db.count(QStringLiteral("会员充值")), 0);
    EXPECT_TRUE(receipts.shown.empty());

    msgs.clear();
    db.exec(QStringLiteral("update [会员信息] set [当前状态]='不可用' where [会员卡号]='1001'"));
    // No recharge dialog is answered here: the lost card is refused before one opens.
    memberListPage->countCardButton->click();
    EXPECT_EQ(texts(), QStringList{QStringLiteral("该会员卡的状态是不可用，不能续费！")});
}

// Two items spent, commission on the service, one consumption priced 0.
TEST_F(CountCardRoad, ConsumptionOfTwoItems) {
    ASSERT_TRUE(memberPage->lookUp(QStringLiteral("1001")));
    // Ticking an item opens this dialog with the use already ticked and 1 proposed; the handler
    // overwrites the 1.
    auto tick = [this](const char* uses) {
        dialogs.on<TxfcssForm>([=](TxfcssForm& d) {
            EXPECT_TRUE(d.useCheck->isChecked());
            EXPECT_EQ(d.usesEdit->text(), QStringLiteral("1"));
            d.usesEdit->setText(QString::fromUtf8(uses));
            d.okButton->click();
        });
    };
    // Queues two dialogs that nest: the add button in the commission dialog opens the share
    // dialog, which is answered while the first handler is still running.
    auto serve = [this](const char* employee) {
        dialogs.on<TygtcForm>([=](TygtcForm& d) {
            EXPECT_EQ(d.nameLabel->text(), QStringLiteral("面部护理"));
            EXPECT_EQ(d.priceLabel->text(), QStringLiteral("80.00元"));
            auto& all = dm().ADODS_syyg;
            for (int r = 0; r < all.recordCount(); ++r)
                if (all.value(r, all.columnIndex(QStringLiteral("员工姓名"))).toString() == QString::fromUtf8(employee))
                    d.employeesGrid->selectRow(r);
            d.addButton->click();
            d.okButton->click();
        });
        dialogs.on<TtcszForm>([](TtcszForm& d) {
            d.shareEdit->setText(QStringLiteral("10"));
            d.okButton->click();
        });
    };
    // This first dialog belongs to F01, with 5 left: 6 is refused and the dialog stays open, then
    // 2 is taken.
    dialogs.on<TxfcssForm>([this](TxfcssForm& d) {
        d.usesEdit->setText(QStringLiteral("6"));
        d.okButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("消费次数不能大于剩余次数！"));
        EXPECT_EQ(msgs.last().icon, common::MsgIcon::Warning);
        d.usesEdit->setText(QStringLiteral("2"));
        d.okButton->click();
    });
    serve("小美");
    tick("2");  // the same item again: its commission is booked anew
    serve("阿芳");
    // For P01. No serve() follows, as goods ask for no commission.
    tick("1");
    // Queued last but opened first; the handlers above wait for the dialogs its clicks open.
    dialogs.on<TxfcsForm>([this](TxfcsForm& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("消费次数"));
        EXPECT_EQ(d.nameLabel->text(), QStringLiteral("张丽"));
        ASSERT_EQ(dm().ADODS_tmpxfcs.recordCount(), 2);
        d.okButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("请选择消费的计次项目！"));
        // Calls the grid's clicked() directly with a cell of the row, so no mouse event or visible
        // position is needed.
        d.itemsGrid->clicked(d.itemsGrid->model()->index(0, 1));  // F01, refused then 2 uses
        d.itemsGrid->clicked(d.itemsGrid->model()->index(0, 1));  // F01 again
        // Choosing F01 again replaced the commission of the first choice, so there is one row and
        // not two.
        EXPECT_EQ(db.count(QStringLiteral("临时员工提成")), 1);
        d.itemsGrid->clicked(d.itemsGrid->model()->index(1, 1));  // P01, no commission
        d.remarkEdit->setText(QStringLiteral(" 周末 "));
        d.okButton->click();
    });
    memberPage->countConsumptionButton->click();
    // The texts shown: the empty confirmation and the uses above what is left.
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("请选择消费的计次项目！"), QStringLiteral("消费次数不能大于剩余次数！")}));

    // 5 - 2: the second choice of F01 replaces the first. Adding them up would leave 1.
    EXPECT_EQ(usesLeft(QStringLiteral("F01")), 3);
    EXPECT_EQ(usesLeft(QStringLiteral("P01")), 2);
    EXPECT_EQ(total(), 5);
    const auto sale = db.rows(QStringLiteral("select * from [会员消费]"));
    ASSERT_EQ(sale.size(), 1);
    // The day followed by a three-digit count, here the first sale of 2025-03-07.
    EXPECT_EQ(sale[0][QStringLiteral("消费编号")].toString(), QStringLiteral("20250307001"));
    // 2 of F01 + 1 of P01, the same 3 that the total lost from 8.
    EXPECT_EQ(sale[0][QStringLiteral("消费次数")].toInt(), 3);
    EXPECT_DOUBLE_EQ(sale[0][QStringLiteral("消费金额")].toDouble(), 0);
    EXPECT_EQ(sale[0][QStringLiteral("付款方式")].toString(), QStringLiteral("计次消费"));
    EXPECT_EQ(sale[0][QStringLiteral("结帐状态")].toString(), QStringLiteral("已结帐"));
    EXPECT_EQ(sale[0][QStringLiteral("消费备注")].toString(), QStringLiteral("周末"));
    EXPECT_EQ(sale[0][QStringLiteral("会员卡等级")].toString(), QStringLiteral("普通会员"));
    EXPECT_EQ(sale[0][QStringLiteral("消费日期")].toString(), QStringLiteral("2025-03-07 09:30:00"));
    for (const char* money : {"储值卡", "现金", "信用卡", "支付宝", "微信", "代金券", "所得积分"})
        EXPECT_DOUBLE_EQ(sale[0][QString::fromUtf8(money)].toDouble(), 0) << money;
    const auto lines = db.rows(QStringLiteral("select * from [消费商品] order by rowid"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0][QStringLiteral("商品编号")].toString(), QStringLiteral("F01"));
    EXPECT_EQ(lines[0][QStringLiteral("所属类别")].toString(), QStringLiteral("服务类"));
    EXPECT_EQ(lines[1][QStringLiteral("商品名称")].toString(), QStringLiteral("护发精油"));
    for (int i = 0; i < 2; ++i) {
        // The uses were paid for when they were bought, so price and sums are 0 while the discount
        // rate stays at a neutral 1.
        EXPECT_DOUBLE_EQ(lines[i][QStringLiteral("单价")].toDouble(), 0);
        EXPECT_DOUBLE_EQ(lines[i][QStringLiteral("折扣率")].toDouble(), 1);
        EXPECT_DOUBLE_EQ(lines[i][QStringLiteral("折后金额")].toDouble(), 0);
        EXPECT_DOUBLE_EQ(lines[i][QStringLiteral("合计金额")].toDouble(), 0);
    }
    EXPECT_DOUBLE_EQ(lines[0][QStringLiteral("数量")].toDouble(), 2);
    EXPECT_DOUBLE_EQ(lines[1][QStringLiteral("数量")].toDouble(), 1);
    // The service keeps no stock; the goods item loses what was used.
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select [数量] from [商品信息] where [商品编号]='F01'")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select [数量] from [商品信息] where [商品编号]='P01'")).toDouble(), 9);
    // Confirmed twice, the service's commission is the second choice only.
    const auto commission = db.rows(QStringLiteral("select * from [员工提成]"));
    ASSERT_EQ(commission.size(), 1);
    EXPECT_EQ(commission[0][QStringLiteral("员工姓名")].toString(), QStringLiteral("阿芳"));
    EXPECT_EQ(commission[0][QStringLiteral("消费编号")].toString(), QStringLiteral("20250307001"));
    // 标记编号 ties the commission to its line of the sale, so both tables must hold the same value.
    EXPECT_EQ(commission[0][QStringLiteral("标记编号")].toLongLong(), lines[0][QStringLiteral("标记编号")].toLongLong());
    EXPECT_DOUBLE_EQ(commission[0][QStringLiteral("数量")].toDouble(), 2);
    // The commission is based on the service's price of 80 although the sale line says 0. It is
    // the price of one use; the 2 uses stand in 数量.
    EXPECT_DOUBLE_EQ(commission[0][QStringLiteral("消费金额")].toDouble(), 80);
    // No money moved.
    const auto m = db.rows(QStringLiteral("select * from [会员信息] where [会员卡号]='1001'")).value(0);
    EXPECT_DOUBLE_EQ(m[QStringLiteral("卡内余额")].toDouble(), 500);
    EXPECT_EQ(m[QStringLiteral("会员积分")].toInt(), 5);
    EXPECT_DOUBLE_EQ(m[QStringLiteral("累计消费")].toDouble(), 0);
    // The page shows the new total and the new sale without another lookUp().
    EXPECT_EQ(memberPage->remainingLabel->text(), QStringLiteral("5次"));
    EXPECT_EQ(memberPage->consumptionGrid->datasetModel()->rowCount(), 1);
}

TEST_F(CountCardRoad, ConsumptionRefusals) {
    ASSERT_TRUE(memberPage->lookUp(QStringLiteral("1001")));
    // All used up by the member total, though an item still shows uses.
    setTotal(0);
    memberPage->countConsumptionButton->click();
    EXPECT_EQ(texts(), QStringList{QStringLiteral("次数已用完，不能增加消费！")});

    // A ticked item with 0 uses, and a failure at the last statement.
    msgs.clear();
    setTotal(8);
    // The uses dialog lets 0 pass; it is refused when the whole consumption is confirmed, naming
    // the item.
    dialogs.on<TxfcssForm>([](TxfcssForm& d) {
        d.usesEdit->setText(QStringLiteral("0"));
        d.okButton->click();
    });
    dialogs.on<TxfcsForm>([this](TxfcsForm& d) {
        d.itemsGrid->clicked(d.itemsGrid->model()->index(1, 1));
        d.okButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("计次项目“护发精油”的消费次数是零！"));
        // The uses are changed behind the open dialog. The confirmation reads the table again, so
        // this gets past the check for zero and on to the trigger.
        db.exec(QStringLiteral("update [临时消费次数] set [消费次数]=1"));
        prepaiddata::failOn(db, QStringLiteral("before update of [剩余次数] on [会员信息]"));
        d.okButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("本次操作未能完成：磁盘已满。没有更改任何数据。"));
        d.cancelButton->click();
    });
    memberPage->countConsumptionButton->click();
    EXPECT_EQ(db.count(QStringLiteral("会员消费")), 0);
    EXPECT_EQ(db.count(QStringLiteral("消费商品")), 0);
    // The item, the stock and the total are back at 3, 10 and 8, and no sale is left behind.
    EXPECT_EQ(usesLeft(QStringLiteral("P01")), 3);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select [数量] from [商品信息] where [商品编号]='P01'")).toDouble(), 10);
    EXPECT_EQ(total(), 8);

    // A password, then a lost card.
    msgs.clear();
    db.exec(QStringLiteral("drop trigger [故障]"));
    db.exec(QStringLiteral("update [会员信息] set [会员密码]='123' where [会员卡号]='1001'"));
    // Cancelling the password dialog ends in the same message as a wrong password.
    dialogs.on<ThymmForm>([](ThymmForm& d) { d.cancelButton->click(); });
    memberPage->countConsumptionButton->click();
    db.exec(QStringLiteral("update [会员信息] set [当前状态]='不可用' where [会员卡号]='1001'"));
    // The password is still set, yet the one message that follows is about the card's state, so
    // that is checked first.
    memberPage->countConsumptionButton->click();
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("密码错误，请重新输入！"), QStringLiteral("该会员卡不可用，不能消费！")}));
}

using CountCardReceipt = support::OwnWindowsTest;

TEST_F(CountCardReceipt, RenderedPdf) {
    db.exec(
        QStringLiteral("update [用户信息] set [用户名称]='丽人坊美容院',[联系电话]='021-66668888',[联系地址]='人民路128号'"));
    // Built by hand, with no member or recharge in the database, since the receipt takes its
    // figures from this struct; 300 is the sum of both items. Name, address and phone come from
    // 用户信息, set above.
    const prepaid::CountCardReceipt r{QStringLiteral("1001"),
                                      QStringLiteral("张丽"),
                                      300,
                                      QStringLiteral("现金"),
                                      QStringLiteral("小王"),
                                      QDateTime(QDate(2025, 3, 7), QTime(9, 5)),
                                      {{QStringLiteral("面部护理"), 5, 200}, {QStringLiteral("肩颈按摩"), 2, 100}}};
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("slip.pdf"));
    ASSERT_TRUE(reports::exportPdf(prepaid::countCardReceipt(r), pdf));
    // Text is searched anywhere in the page, so this proves the wording and not the layout.
    const QString text = support::pdfLines(pdf).join('\n');
    for (const char* s : {"丽人坊美容院", "会员卡号：1001", "会员姓名：张丽", "交费金额：￥300.00(现金)",
                          "交费时间：2025-03-07 09:05", "收 款 人：小王", "服务名称", "面部护理", "200.00", "肩颈按摩",
                          "谢谢光临，欢迎再次惠顾！", "地址：人民路128号", "电话：021-66668888"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    // 58 mm x 76 mm (64 + 6 x 2 items).
    EXPECT_EQ(support::pdfInfo(pdf, QStringLiteral("Page size")), QStringLiteral("164 x 215 pts"));
}

}  // namespace
