#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include "common/Session.h"
#include "data/PasswordHash.h"
#include "maintenance/czsz.h"
#include "maintenance/userinfo.h"
#include "shell/changemm.h"
#include "shell/kdzb.h"
#include "shell/login.h"
#include "shell/mainform.h"
#include "support/screenfixture.h"

namespace {

void logIn(const QString& password) {
    LoginForm->show();
    LoginForm->passwordEdit->setText(password);
    LoginForm->loginButton->click();
}

QPushButton* step(const QString& caption) {
    for (QPushButton* b : kdzbForm->stepButtons)
        if (b->text() == caption) return b;
    ADD_FAILURE() << "no step " << caption.toStdString();
    return nullptr;
}

using FirstDay = support::StartUpTest;

}  // namespace

// The super user's first login with the initial password: the first-day steps
// open their windows and pages, and changing the password ends the list, also
// for the next start.
TEST_F(FirstDay, StepsAfterTheInitialPasswordUntilItIsChanged) {
    startUp();
    logIn("8888");
    ASSERT_TRUE(mainForm->isVisible());
    ASSERT_TRUE(kdzbForm->isVisible());
    EXPECT_EQ(kdzbForm->windowTitle(), "开店准备");
    EXPECT_FALSE(kdzbForm->isModal());
    QStringList captions;
    for (QPushButton* b : kdzbForm->stepButtons) captions.append(b->text());
    EXPECT_EQ(captions, (QStringList{"公司信息", "操作人员和权限", "商品设置", "员工设置", "更改密码"}));

    dialogs.on<TuserinfoForm>([](TuserinfoForm& d) {
        EXPECT_EQ(d.windowTitle(), "公司信息设置");
        d.nameEdit->setText("丽人坊");
        d.phoneEdit->setText("0571-88886666");
        d.okButton->click();
    });
    step("公司信息")->click();
    EXPECT_EQ(db.scalar("select [联系电话] from [用户信息]").toString(), "0571-88886666");
    EXPECT_EQ(mainForm->windowTitle(), "禾朗美容院管理系统6.2版     用户名称：丽人坊");

    dialogs.on<TczszForm>([](TczszForm& d) {
        EXPECT_EQ(d.windowTitle(), "操作人员权限设置");
        d.reject();
    });
    step("操作人员和权限")->click();

    step("商品设置")->click();
    EXPECT_EQ(mainForm->CurrentSection, 4);
    EXPECT_EQ(mainForm->pageArea->currentIndex(), 5);
    step("员工设置")->click();
    EXPECT_EQ(mainForm->pageArea->currentIndex(), 8);
    EXPECT_TRUE(kdzbForm->isVisible());  // it stays while the operator works through it

    dialogs.on<TchangemmForm>([](TchangemmForm& d) {
        d.oldEdit->setText("8888");
        d.newEdit->setText("1357");
        d.confirmEdit->setText("1357");
        d.okButton->click();
    });
    step("更改密码")->click();
    EXPECT_TRUE(data::PasswordHash::verify("1357", storedPassword("超级用户")));
    EXPECT_FALSE(kdzbForm->isVisible());
    EXPECT_EQ(dialogs.opened, (QStringList{"TuserinfoForm", "TczszForm", "TchangemmForm"}));
    EXPECT_TRUE(msgs.shown.empty());

    // The next start on the same database.
    shutDown();
    startUp();
    logIn("1357");
    ASSERT_TRUE(mainForm->isVisible());
    EXPECT_FALSE(kdzbForm->isVisible());
}

// Another operator never sees them, even while the super user's password is the initial one.
TEST_F(FirstDay, AnotherOperatorNeverSeesTheSteps) {
    db.exec("insert into [操作人员] values ('王丽',:h)", {{"h", data::PasswordHash::hash("8888")}});
    startUp();
    LoginForm->operatorList->setCurrentIndex(1);
    logIn("8888");
    ASSERT_TRUE(mainForm->isVisible());
    EXPECT_FALSE(kdzbForm->isVisible());
}

// A refused step shows the gate's refusal, as its menu entry does.
TEST_F(FirstDay, StepsPassTheGateOfTheirCommand) {
    startUp();
    logIn("8888");
    ASSERT_TRUE(kdzbForm->isVisible());
    common::setCurrentOperator("王丽");  // as after a shift change to an operator without rights
    step("商品设置")->click();
    EXPECT_EQ(msgs.texts(), QStringList{"对不起，您无权进行系统设置操作！"});
    EXPECT_EQ(mainForm->pageArea->currentIndex(), 0);
}
