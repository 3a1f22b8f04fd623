#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include "common/grid.h"
#include "goods/goodspage.h"
#include "goods/spsz.h"
#include "members/hyxx.h"
#include "members/memberpage.h"
#include "sales/xjjz.h"
#include "sales/zjhyxf.h"
#include "shell/ExitBackup.h"
#include "shell/login.h"
#include "shell/mainform.h"
#include "support/reportrecorder.h"
#include "support/screenfixture.h"

namespace {

// A morning at the desk through the program's own windows: log in, put a
// product in the catalogue, enrol a member with a deposit, sell to her in
// cash with a printed bill, and leave the program with its backup.
using WholeProgram = support::StartUpTest;

TEST_F(WholeProgram, LoginCatalogueMemberSaleBillAndExit) {
    clock.set(QDateTime(QDate(2025, 3, 7), QTime(10, 15, 0)));
    support::ReportRecorder bills;
    startUp();
    QSignalSpy ended(LoginForm, &TLoginForm::closed);

    // The super user logs in with the initial password, pressing Enter.
    LoginForm->show();
    LoginForm->passwordEdit->setText(support::kSuperPassword);
    QTest::keyClick(LoginForm->passwordEdit, Qt::Key_Return);
    ASSERT_TRUE(mainForm->isVisible());
    EXPECT_EQ(mainForm->statusPanel1->text(), QStringLiteral(" 操作人员：超级用户"));

    // A product for the catalogue: 玫瑰精油, 88.00, 10 in stock.
    dialogs.on<TspszForm>([](TspszForm& d) {
        EXPECT_EQ(d.numberEdit->text(), QStringLiteral("0001"));
        d.nameEdit->setText(QStringLiteral("玫瑰精油"));
        d.categoryList->setCurrentText(QStringLiteral("护肤品"));
        EXPECT_EQ(d.categoryList->currentText(), QStringLiteral("护肤品"));
        d.barcodeEdit->setText(QStringLiteral("6901234"));
        d.salePriceEdit->setText(QStringLiteral("88"));
        d.quantityEdit->setText(QStringLiteral("10"));
        d.okButton->click();
    });
    db.exec(QStringLiteral("insert into [商品类别] ([类别编号],[类别名称]) values ('02','护肤品')"));
    goodsPage->addGoodsButton->click();
    ASSERT_TRUE(msgs.shown.empty()) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("select [数量] from [商品信息] where [商品编号]='0001'")).toDouble(), 10.0);

    // A new member with a deposit of 300 paid in cash.
    dialogs.on<ThyxxForm>([](ThyxxForm& d) {
        d.cardEdit->setText(QStringLiteral(" 8001 "));
        d.nameEdit->setText(QStringLiteral("林小姐"));
        d.depositEdit->setText(QStringLiteral("300"));
        d.phoneEdit->setText(QStringLiteral("13800138000"));
        d.okButton->click();
    });
    memberPage->addMemberButton->click();
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("现金收款：300元，是否确定？"));

    // She is looked up by card; the page shows her deposit.
    memberPage->cardBox->setText(QStringLiteral("8001"));
    QTest::keyClick(memberPage->cardBox, Qt::Key_Return);
    EXPECT_EQ(memberPage->nameLabel->text(), QStringLiteral("林小姐"));
    EXPECT_EQ(memberPage->balanceLabel->text(), QStringLiteral("300元"));

    // Two bottles by barcode, paid in cash with change, the bill printed.
    dialogs.on<TzjhyxfForm>([](TzjhyxfForm& t) {
        for (int i = 0; i < 2; ++i) {
            t.barcodeEdit->setText(QStringLiteral("6901234"));
            QTest::keyClick(t.barcodeEdit, Qt::Key_Return);
        }
        EXPECT_EQ(t.amountEdit->text(), QStringLiteral("176.00"));
        t.cashRadio->setChecked(true);
        t.commitButton->click();
    });
    dialogs.on<TxjjzForm>([](TxjjzForm& d) {
        EXPECT_EQ(d.dueEdit->text(), QStringLiteral("176.00"));
        d.paidEdit->setText(QStringLiteral("200"));
        d.okButton->click();
    });
    memberPage->addConsumptionButton->click();
    EXPECT_TRUE(dialogs.allPlayed());
    EXPECT_EQ(msgs.shown.size(), 1u) << msgs.texts().join('|').toStdString();

    const auto sale = db.rows(QStringLiteral("select * from [会员消费] where [会员卡号]='8001'"));
    ASSERT_EQ(sale.size(), 1);
    EXPECT_EQ(sale[0][QStringLiteral("消费编号")].toString(), QStringLiteral("20250307001"));
    EXPECT_DOUBLE_EQ(sale[0][QStringLiteral("消费金额")].toDouble(), 176.0);
    EXPECT_DOUBLE_EQ(sale[0][QStringLiteral("现金")].toDouble(), 176.0);
    EXPECT_DOUBLE_EQ(sale[0][QStringLiteral("储值卡")].toDouble(), 0.0);
    EXPECT_EQ(sale[0][QStringLiteral("操作员")].toString(), QStringLiteral("超级用户"));
    EXPECT_EQ(db.scalar(QStringLiteral("select [数量] from [商品信息] where [商品编号]='0001'")).toDouble(), 8.0);
    EXPECT_EQ(memberPage->balanceLabel->text(), QStringLiteral("300元"));
    EXPECT_EQ(memberPage->spendingLabel->text(), QStringLiteral("176元"));
    ASSERT_EQ(bills.shown.size(), 1u);
    EXPECT_EQ(bills.last().cellText(0, 0), QStringLiteral("玫瑰精油"));
    EXPECT_DOUBLE_EQ(bills.last().sum(2), 176.0);

    // Leaving: the question, the backup of the day, and the end of the program.
    mainForm->close();
    EXPECT_EQ(msgs.last().text, QStringLiteral("您确定退出本系统吗？"));
    // (A server desk makes none: the server's administrator backs the shop up.)
    EXPECT_EQ(QFile::exists(QDir(backups.path()).filePath(QStringLiteral("mry250307.clb"))), !support::TestDb::onServer());
    EXPECT_EQ(ended.count(), 1);
}

}  // namespace
