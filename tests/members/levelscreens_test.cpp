/*
 * Walks through adding, changing and deleting member levels and discount methods on the levels
 * page, and checks the messages and the stored rows. The handler for an editor is registered
 * before the button that opens it is clicked. It makes the wrong entries first, each refused with
 * the editor still open, and ends with the OK that saves. The page then shows the new rows, which
 * the next step selects by row number. The last test puts the page in the main window to see which
 * rows the grid loads by itself.
 */
#include <gtest/gtest.h>

#include "support/screenfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QStackedWidget>
#include <QTest>

#include "common/grid.h"
#include "members/czkdj.h"
#include "members/levelspage.h"
#include "members/yhfs.h"
#include "shell/mainform.h"

namespace {

using LevelScreens = support::ScreenTest;

}  // namespace

TEST_F(LevelScreens, LevelEditorRoad) {
    LevelsPage& page = *levelsPage;
    // Row 0 is "无卡客户": no editor opens, nothing can be deleted.
    page.levelGrid->selectRow(0);
    page.modifyLevelButton->click();
    page.deleteLevelButton->click();
    // Row 1 is the seeded ordinary level. It cannot be deleted either, but it can be changed, as
    // the second editor below shows.
    page.levelGrid->selectRow(1);
    page.deleteLevelButton->click();
    EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("该级别是系统默认方式，不能修改！"),
                                         QStringLiteral("该级别是系统默认方式，不能删除！"),
                                         QStringLiteral("该级别是系统默认方式，不能删除！")}));

    dialogs.on<TczkdjForm>([](TczkdjForm& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("储值卡等级设置"));
        EXPECT_EQ(d.serviceRateEdit->text(), QStringLiteral("1.00"));
        // Enter moves to the next field and saves nothing.
        d.activateWindow();
        // A field has the focus only in an active window, so the hasFocus() check below would fail
        // if the editor were not active yet.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.codeEdit->setFocus();
        QTest::keyClick(d.codeEdit, Qt::Key_Return);
        EXPECT_TRUE(d.nameEdit->hasFocus());
        EXPECT_TRUE(d.isVisible());
        d.codeEdit->setText(QStringLiteral("02"));
        d.nameEdit->setText(QStringLiteral("金卡"));
        // A rate of 0.0 counts as zero, so this OK gives the first of the two expected messages
        // and saves nothing.
        d.serviceRateEdit->setText(QStringLiteral("0.0"));
        d.okButton->click();
        d.serviceRateEdit->setText(QStringLiteral("1.5"));
        // setText() does not emit editingFinished, so the test does it. The page's rule then cuts
        // the rate of 1.5 down to 1, the highest allowed.
        Q_EMIT d.serviceRateEdit->editingFinished();
        EXPECT_EQ(d.serviceRateEdit->text(), QStringLiteral("1"));
        d.productRateEdit->setText(QStringLiteral("0.8"));
        // The range from 100 to 50 runs backwards and is refused. With 500 as its upper end the
        // next OK saves and closes the editor.
        d.lowestEdit->setText(QStringLiteral("100"));
        d.highestEdit->setText(QStringLiteral("50"));
        d.okButton->click();
        d.highestEdit->setText(QStringLiteral("500"));
        d.okButton->click();
    });
    // Drops the three refusals from above, so the list compared next holds only what the editor
    // reported.
    msgs.clear();
    page.addLevelButton->click();
    EXPECT_EQ(msgs.texts(),
              (QStringList{QStringLiteral("折扣率不能为空或零！"), QStringLiteral("积分下区间值不能小于上区间值！")}));
    // The service rate is stored as 1, not as the 1.5 that was typed, together with the corrected
    // range.
    EXPECT_EQ(db.count(QStringLiteral("储值卡等级"), QStringLiteral("[会员卡等级]='金卡' and [服务折扣]=1 and [产品折扣]=0.8 "
                                                                    "and [积分区间（上）]=100 and [积分区间（下）]=500")),
              1);
    EXPECT_EQ(dm().ADODS_czkdj.recordCount(), 3);  // the grid was reopened

    // "普通会员" may be modified; the editor shows its rates with two decimals.
    dialogs.on<TczkdjForm>([](TczkdjForm& d) {
        EXPECT_EQ(d.nameEdit->text(), QStringLiteral("普通会员"));
        EXPECT_EQ(d.serviceRateEdit->text(), QStringLiteral("1.00"));
        EXPECT_EQ(d.highestEdit->text(), QStringLiteral("999"));
        d.serviceRateEdit->setText(QStringLiteral("0.95"));
        d.okButton->click();
    });
    dm().ADODS_czkdj.fetchAll();  // what the shown grid reads as it scrolls
    page.levelGrid->selectRow(1);
    page.modifyLevelButton->click();
    EXPECT_DOUBLE_EQ(
        db.scalar(QStringLiteral("select [服务折扣] from [储值卡等级] where [会员卡等级]='普通会员'")).toDouble(), 0.95);

    dm().ADODS_czkdj.fetchAll();
    // Row 2 is the level added above, after the two seeded ones. It is not a default, so the
    // delete goes as far as the question.
    page.levelGrid->selectRow(2);
    msgs.clear();
    page.deleteLevelButton->click();
    // Must hold before shown[0] is read, and it also shows that a single question was asked. The
    // row is gone afterwards, so the question was answered with yes.
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].caption, QStringLiteral("删除"));
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("您确定删除本记录吗？"));
    EXPECT_EQ(db.count(QStringLiteral("储值卡等级"), QStringLiteral("[会员卡等级]='金卡'")), 0);
}

TEST_F(LevelScreens, DiscountEditorRoad) {
    LevelsPage& page = *levelsPage;
    // Row 0 is the seeded method without a discount, which can be neither changed nor deleted, so
    // no editor opens here.
    page.discountGrid->selectRow(0);
    page.modifyDiscountButton->click();
    page.deleteDiscountButton->click();
    EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("“不优惠”为系统默认，不能修改！"),
                                         QStringLiteral("“不优惠”为系统默认，不能删除！")}));
    dialogs.on<TyhfsForm>([](TyhfsForm& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("优惠方式设置"));
        EXPECT_EQ(d.multiplierEdit->text(), QStringLiteral("1"));
        EXPECT_FALSE(d.cashBackPanel->isVisible());
        d.codeEdit->setText(QStringLiteral("02"));
        // This name belongs to the seeded method, so the first OK is refused as a duplicate even
        // though the code is new.
        d.nameEdit->setText(QStringLiteral("不优惠"));
        // The kind decides which fields apply: index 0 shows the multiplier, index 1 the step and
        // the cash returned, and the other panel is hidden.
        d.kindList->setCurrentIndex(1);
        EXPECT_TRUE(d.cashBackPanel->isVisible());
        EXPECT_FALSE(d.multiplierPanel->isVisible());
        d.okButton->click();
        d.nameEdit->setText(QStringLiteral("满500返20"));
        // The name is free now, but step and cash have not been filled in yet, which gives the
        // second message.
        d.okButton->click();
        d.stepEdit->setText(QStringLiteral("500"));
        d.cashEdit->setText(QStringLiteral("20"));
        d.okButton->click();
    });
    msgs.clear();
    page.addDiscountButton->click();
    EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("重复的优惠名称！"), QStringLiteral("数据不能为零！")}));
    // The description is put together from the entries, here a step of 500 and a return of 20.
    // Nobody types it.
    EXPECT_EQ(db.scalar(QStringLiteral("select [优惠说明] from [优惠方式] where [编号]='02'")).toString(),
              QStringLiteral("累计消费500元，转换现金20元"));

    dialogs.on<TyhfsForm>([](TyhfsForm& d) {
        // The code identifies the row to update, so it is locked while an existing method is
        // changed.
        EXPECT_TRUE(d.codeEdit->isReadOnly());
        EXPECT_EQ(d.kindList->currentIndex(), 1);
        EXPECT_EQ(d.stepEdit->text(), QStringLiteral("500.00"));
        // Changing the kind of a saved method has to replace its description and reset the fields
        // of the old kind.
        d.kindList->setCurrentIndex(0);
        d.multiplierEdit->setText(QStringLiteral("1.1"));
        d.okButton->click();
    });
    dm().ADODS_yhfs.fetchAll();
    page.discountGrid->selectRow(1);
    page.modifyDiscountButton->click();
    const auto r = db.rows(QStringLiteral("select * from [优惠方式] where [编号]='02'"));
    EXPECT_EQ(r[0]["优惠种类"].toString(), QStringLiteral("存款优惠"));
    EXPECT_EQ(r[0]["优惠说明"].toString(), QStringLiteral("实际款=所付存款*1.1"));
    // The step of 500 belonged to the cash-back kind and must not stay behind in a method that now
    // multiplies deposits.
    EXPECT_DOUBLE_EQ(r[0]["累计消费"].toDouble(), 0.0);
}

// A grid whose first column is the hidden key still reads every row that
// fits its viewport, without a scroll.
TEST_F(LevelScreens, GridsWithAHiddenKeyShowEveryRow) {
    db.exec(QStringLiteral(
        "insert into [储值卡等级] ([会员卡编号],[会员卡等级],[服务折扣],[产品折扣],[积分区间（上）],[积分区间（下）]) "
        "values ('02','银卡',0.9,0.9,1000,4999),('03','金卡',0.8,0.8,5000,9999)"));
    LevelsPage& page = *levelsPage;
    // Large enough for all four rows to fit, because the test is about rows that are visible
    // without scrolling.
    mainForm->resize(1024, 768);
    mainForm->show();
    mainForm->pageArea->setCurrentWidget(&page);
    // The two levels were written straight to the table, so the page has to read it again to see
    // them.
    page.load();
    QApplication::processEvents();
    ASSERT_TRUE(page.levelGrid->isVisible());
    // Two seeded levels and the two new ones. No fetchAll() is called here, so the count is what
    // the grid has loaded by itself.
    EXPECT_EQ(page.levelGrid->model()->rowCount(), 4);
    EXPECT_EQ(page.levelGrid->model()->index(3, 2).data().toString(), QStringLiteral("金卡"));
}
