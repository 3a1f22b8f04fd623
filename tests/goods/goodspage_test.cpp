/*
 * Drives the goods page and its two dialogs, for categories and for goods, as a user would, and
 * checks the widgets and the tables afterwards. A dialog is scripted before the click that opens
 * it: the function given to dialogs.on runs while the dialog is open and has to end by closing it.
 * Message boxes are recorded in msgs instead of waiting for a user. Goods put in by SQL must be
 * there before openPage, since the page loads its data when it is made.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include "common/grid.h"
#include "goods/goodspage.h"
#include "goods/splb.h"
#include "goods/spsz.h"
#include "common/Session.h"
#include "shell/mainform.h"
#include "staff/employeepage.h"
#include "support/Fakes.h"
#include "support/TestDb.h"
#include "support/screenfixture.h"
#include "support/scripted.h"

namespace {

// Returns the texts of a list in their order, so a test can compare entries and order at once.
QStringList items(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out.append(c->itemText(i));
    return out;
}

// Reads a whole column as displayed. The model loads rows in portions, so the rest is fetched
// first; without that, rowCount would cover just the part loaded so far. The column index comes
// from the dataset and is used unchanged on the model.
QStringList column(common::Grid* g, const QString& name) {
    QStringList out;
    const int c = g->datasetModel()->dataset().columnIndex(name);
    while (g->datasetModel()->canFetchMore({})) g->datasetModel()->fetchMore({});
    for (int r = 0; r < g->model()->rowCount(); ++r) out.append(g->model()->index(r, c).data().toString());
    return out;
}

// Makes the row with this value current, as the page's commands work on the current row. Calling
// column() first also loads every row, so the index found is valid in the model.
void selectRow(common::Grid* g, const QString& columnName, const QString& value) {
    const QStringList values = column(g, columnName);
    const int r = static_cast<int>(values.indexOf(value));
    // A failed assertion leaves this helper but not the calling test, which then goes on without
    // the selection.
    ASSERT_GE(r, 0) << value.toStdString();
    g->setCurrentIndex(g->model()->index(r, 1));
}

// Sends the event directly, so the test does not depend on which window the desktop has made
// active.
void leave(QWidget* w) {
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(w, &out);
}

// Sets up the clock, three categories, the operator and both dialogs, and leaves the page to the
// tests. It owns the dialogs; the globals splbForm and spszForm merely point at them. A page is
// made by openPage once a test has inserted its goods.
class GoodsScreens : public support::OwnWindowsTest {
protected:
    void SetUp() override {
        // The day of this clock is the one expected in the journal. It is set before the base
        // set-up, so that code already runs on the test's time.
        clock.set(QDateTime(QDate(2025, 3, 7), QTime(10, 30)));
        ScreenTest::SetUp();
        db.exec(QStringLiteral("delete from [商品类别]"));  // the test's own categories only
        // The insertion order matters: the lists show the categories in this order, and one test
        // picks an entry by its index.
        for (const char* c : {"洗护用品", "服务类", "护肤品"})
            db.exec(QStringLiteral("insert into [商品类别] ([类别编号],[类别名称]) values ('',:c)"),
                    {{QStringLiteral("c"), QString::fromUtf8(c)}});
        // The name that the journal must show as operator.
        common::setCurrentOperator(QStringLiteral("小王"));
        splb = std::make_unique<TsplbForm>();
        spsz = std::make_unique<TspszForm>();
        splbForm = splb.get();
        spszForm = spsz.get();
    }
    void TearDown() override {
        // The page goes first, while the dialogs and the database still exist. The globals are
        // cleared before the base tear-down; the dialogs themselves live until the fixture is
        // destroyed.
        page.reset();
        splbForm = nullptr;
        spszForm = nullptr;
        ScreenTest::TearDown();
    }
    void openPage() { page = std::make_unique<GoodsPage>(); }
    // Inserts goods directly, without a journal row, so later journal counts reflect what the page
    // did. The fixed values, discount 0.8, commission 5 and price 38.5, are what the modify dialog
    // is expected to show; kind 1 is by rate and 2 by amount.
    void addGoods(const QString& number, const QString& name, const QString& category, double stock = 1, int kind = 1) {
        db.exec(QStringLiteral("insert into [商品信息] ([商品编号],[商品名称],[所属类别],[数量],[最低折扣],"
                               "[提成比例/金额],[提成类别],[预售单价]) values (:n,:m,:c,:s,0.8,5,:k,38.5)"),
                {{QStringLiteral("n"), number},
                 {QStringLiteral("m"), name},
                 {QStringLiteral("c"), category},
                 {QStringLiteral("s"), stock},
                 {QStringLiteral("k"), kind}});
    }

    std::unique_ptr<TsplbForm> splb;
    std::unique_ptr<TspszForm> spsz;
    std::unique_ptr<GoodsPage> page;
};

}  // namespace

TEST_F(GoodsScreens, AddingProposesTheNextNumberAndSavesTheItem) {
    addGoods(QStringLiteral("0041"), QStringLiteral("护发素"), QStringLiteral("洗护用品"));
    openPage();
    // Registered now but run during the click further down, so it can use the test's locals by
    // reference.
    dialogs.on<TspszForm>([&](TspszForm& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("商品信息设置"));
        // The proposal follows the one item present, 0041.
        EXPECT_EQ(d.numberEdit->text(), QStringLiteral("0042"));
        EXPECT_TRUE(d.numberEdit->isEnabled());
        EXPECT_TRUE(d.quantityEdit->isEnabled());
        EXPECT_EQ(items(d.categoryList),
                  (QStringList{QStringLiteral("洗护用品"), QStringLiteral("服务类"), QStringLiteral("护肤品")}));
        EXPECT_EQ(d.categoryList->currentIndex(), 0);
        EXPECT_EQ(d.quantityEdit->text(), QStringLiteral("1.00"));
        EXPECT_EQ(d.minDiscountEdit->text(), QStringLiteral("0.00"));
        EXPECT_EQ(d.commissionEdit->text(), QStringLiteral("0.00"));
        EXPECT_EQ(d.salePriceEdit->text(), QStringLiteral("0.00"));
        // A new item starts with a commission by rate, and label and unit must agree with it.
        EXPECT_TRUE(d.byRateButton->isChecked());
        EXPECT_EQ(d.commissionLabel->text(), QStringLiteral("提成比例："));
        EXPECT_EQ(d.commissionUnit->text(), QStringLiteral("%"));
        EXPECT_EQ(d.commissionLabel->buddy(), d.commissionEdit);

        // One dialog goes through several refusals. Each time it must stay open, show one error
        // and put the focus on the box to correct.
        d.okButton->click();  // no name yet
        EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("商品名称不能为空！")});
        EXPECT_EQ(msgs.last().icon, common::MsgIcon::Error);
        EXPECT_EQ(msgs.last().caption, QStringLiteral("提示信息"));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), d.nameEdit);

        d.nameEdit->setText(QStringLiteral("洗发水"));
        d.unitEdit->setText(QStringLiteral("瓶"));
        // The keyboard drops nothing: what was typed is refused, named, never cut.
        d.quantityEdit->clear();
        // Key events pass through any validator or input mask on the box, so this would show
        // characters being swallowed.
        QTest::keyClicks(d.quantityEdit, QStringLiteral("2a.5.-"));
        EXPECT_EQ(d.quantityEdit->text(), QStringLiteral("2a.5.-"));
        d.okButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("商品数量不是有效的数量！"));
        EXPECT_EQ(msgs.last().icon, common::MsgIcon::Error);
        EXPECT_EQ(d.focusWidget(), d.quantityEdit);
        d.quantityEdit->setText(QStringLiteral("2.5"));
        d.salePriceEdit->clear();
        QTest::keyClicks(d.salePriceEdit, QStringLiteral("38.505"));
        EXPECT_EQ(d.salePriceEdit->text(), QStringLiteral("38.505"));
        d.okButton->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("预售单价最多只能有两位小数！"));
        EXPECT_EQ(d.focusWidget(), d.salePriceEdit);
        d.salePriceEdit->setText(QStringLiteral("38.50"));
        d.minDiscountEdit->clear();
        // Leaving the emptied box fills in a plain 0, without decimals.
        leave(d.minDiscountEdit);
        EXPECT_EQ(d.minDiscountEdit->text(), QStringLiteral("0"));
        // Switching the kind must change label and unit at once, before anything is saved.
        d.byAmountButton->setChecked(true);
        EXPECT_EQ(d.commissionLabel->text(), QStringLiteral("提成金额："));
        EXPECT_EQ(d.commissionUnit->text(), QStringLiteral("元"));
        d.commissionEdit->setText(QStringLiteral("3"));
        d.okButton->click();
    });
    // Runs the whole script above; the click returns after the dialog has closed.
    page->addGoodsButton->click();
    EXPECT_TRUE(dialogs.allPlayed());
    // Three refusals and no message for the successful save.
    EXPECT_EQ(msgs.shown.size(), 3u);
    // The stored item holds the corrected values: quantity 2.5, not the refused text, and
    // commission 3 with kind 2.
    EXPECT_EQ(db.rows(QStringLiteral("select [商品编号],[商品名称],[所属类别],[单位],[数量],[预售单价],[最低折扣],"
                                     "[提成比例/金额],[提成类别] from [商品信息] where [商品编号]='0042'")),
              (QList<QVariantMap>{{{QStringLiteral("商品编号"), QStringLiteral("0042")},
                                   {QStringLiteral("商品名称"), QStringLiteral("洗发水")},
                                   {QStringLiteral("所属类别"), QStringLiteral("洗护用品")},
                                   {QStringLiteral("单位"), QStringLiteral("瓶")},
                                   {QStringLiteral("数量"), 2.5},
                                   {QStringLiteral("预售单价"), 38.5},
                                   {QStringLiteral("最低折扣"), 0.0},
                                   {QStringLiteral("提成比例/金额"), 3.0},
                                   {QStringLiteral("提成类别"), qint64(2)}}}));
    // Saving from the dialog also books the opening stock, with the clock's day and the current
    // operator.
    EXPECT_EQ(db.rows(QStringLiteral("select [日期],[商品编号],[数量],[操作员] from [商品进退单]")),
              (QList<QVariantMap>{{{QStringLiteral("日期"), QStringLiteral("2025-03-07 00:00:00")},
                                   {QStringLiteral("商品编号"), QStringLiteral("0042")},
                                   {QStringLiteral("数量"), 2.5},
                                   {QStringLiteral("操作员"), QStringLiteral("小王")}}}));
    // The grid shows the new item without the page being opened again.
    EXPECT_EQ(column(page->goodsGrid, QStringLiteral("商品编号")),
              (QStringList{QStringLiteral("0041"), QStringLiteral("0042")}));
}

TEST_F(GoodsScreens, ModifyingShowsTheRowAndNeverWritesTheStock) {
    // A stock with three decimals and a commission by amount, so that rounding or a reset of the
    // kind would show.
    addGoods(QStringLiteral("0007"), QStringLiteral("洗发水"), QStringLiteral("洗护用品"), 3.456, 2);
    // This category is not in the list, as if it had been deleted after the item was saved.
    addGoods(QStringLiteral("0008"), QStringLiteral("旧精油"), QStringLiteral("已删类别"));
    openPage();
    // The grid shows the stock as the editor does, with two decimals.
    EXPECT_EQ(column(page->goodsGrid, QStringLiteral("数量")), (QStringList{QStringLiteral("3.46"), QStringLiteral("1.00")}));
    dialogs.on<TspszForm>([&](TspszForm& d) {
        EXPECT_EQ(d.numberEdit->text(), QStringLiteral("0007"));
        // Number and stock are locked here: the number identifies the row, and the stock is not
        // changed by this dialog.
        EXPECT_FALSE(d.numberEdit->isEnabled());
        EXPECT_FALSE(d.quantityEdit->isEnabled());
        EXPECT_EQ(d.quantityEdit->text(), QStringLiteral("3.46"));
        EXPECT_EQ(d.minDiscountEdit->text(), QStringLiteral("0.80"));
        EXPECT_EQ(d.commissionEdit->text(), QStringLiteral("5.00"));
        EXPECT_EQ(d.salePriceEdit->text(), QStringLiteral("38.50"));
        EXPECT_EQ(d.categoryList->currentText(), QStringLiteral("洗护用品"));
        EXPECT_TRUE(d.byAmountButton->isChecked());
        EXPECT_EQ(d.commissionLabel->text(), QStringLiteral("提成金额："));
        d.nameEdit->setText(QStringLiteral("洗发水(大)"));
        d.okButton->click();
    });
    selectRow(page->goodsGrid, QStringLiteral("商品编号"), QStringLiteral("0007"));
    page->modifyGoodsButton->click();
    // The box showed 3.46, yet the table still holds 3.456, so the shown text was not written
    // back.
    EXPECT_EQ(
        db.rows(QStringLiteral("select [商品名称],[数量] from [商品信息] where [商品编号]='0007'")),
        (QList<QVariantMap>{{{QStringLiteral("商品名称"), QStringLiteral("洗发水(大)")}, {QStringLiteral("数量"), 3.456}}}));
    EXPECT_TRUE(msgs.shown.empty());

    // An item whose category is gone opens with none chosen and needs one.
    dialogs.on<TspszForm>([&](TspszForm& d) {
        // No entry is chosen for the user; a preselected first category would silently move the
        // item on the next save.
        EXPECT_EQ(d.categoryList->currentIndex(), -1);
        EXPECT_TRUE(d.byRateButton->isChecked());
        d.okButton->click();
        EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("所属类别不能为空！")});
        EXPECT_EQ(d.focusWidget(), d.categoryList);
        // Index 2 is 护肤品, the third category inserted by the set-up.
        d.categoryList->setCurrentIndex(2);
        d.okButton->click();
    });
    selectRow(page->goodsGrid, QStringLiteral("商品编号"), QStringLiteral("0008"));
    page->modifyGoodsButton->click();
    EXPECT_EQ(db.scalar(QStringLiteral("select [所属类别] from [商品信息] where [商品编号]='0008'")),
              QVariant(QStringLiteral("护肤品")));
    // Neither change touched the stock, so there is nothing to journal.
    EXPECT_EQ(db.count(QStringLiteral("商品进退单")), 0);
    EXPECT_TRUE(dialogs.allPlayed());
}

TEST_F(GoodsScreens, TheHelpPanelExplainsTheMinimumDiscount) {
    openPage();
    // Opens the add dialog, runs a check inside it and cancels. The check is captured by value, so
    // the stored script does not depend on the parameter still existing.
    auto cancelAfter = [&](const std::function<void(TspszForm&)>& check) {
        dialogs.on<TspszForm>([check](TspszForm& d) {
            check(d);
            d.cancelButton->click();
        });
        page->addGoodsButton->click();
    };
    cancelAfter([](TspszForm& d) {
        EXPECT_FALSE(d.helpPanel->isVisible());
        // The dialog is 306 high with the panel hidden and grows to 430 when it is shown.
        EXPECT_EQ(d.height(), 306);
        d.helpButton->click();
        EXPECT_TRUE(d.helpPanel->isVisible());
        EXPECT_EQ(d.helpButton->text(), QStringLiteral("隐藏"));
        EXPECT_EQ(d.height(), 430);
        // Eight parts including an empty first one, because the text begins with a line break.
        EXPECT_EQ(d.helpPanel->text().split(QLatin1Char('\n')).size(), 8);
        EXPECT_TRUE(d.helpPanel->text().startsWith(
            QStringLiteral("\n  在商品项目设置中有个属性“最低折扣”这里给大家详细解释一下，\n")));
        EXPECT_TRUE(d.helpPanel->text().endsWith(QStringLiteral("如果最低折扣是0，那么此商品的实际折扣按照会员折扣来确定。")));
    });
    // Opened again, the dialog must be back in its closed state, although the panel was left open
    // the time before.
    cancelAfter([](TspszForm& d) {
        EXPECT_FALSE(d.helpPanel->isVisible());
        EXPECT_EQ(d.helpButton->text(), QStringLiteral("说明"));
        EXPECT_EQ(d.height(), 306);
    });
    // Cancelling must not store the proposed number.
    EXPECT_EQ(db.count(QStringLiteral("商品信息")), 0);
}

TEST_F(GoodsScreens, TheServiceCategoryIsReserved) {
    openPage();
    // Both commands act on this row and must refuse it by its name.
    selectRow(page->categoryGrid, QStringLiteral("类别名称"), QStringLiteral("服务类"));
    page->modifyCategoryButton->click();
    page->deleteCategoryButton->click();
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("[服务类]是系统保留类别，不能被修改！"));
    EXPECT_EQ(msgs.shown[1].text, QStringLiteral("[服务类]是系统保留类别，不能被删除！"));
    for (const auto& m : msgs.shown) EXPECT_EQ(m.icon, common::MsgIcon::Warning);
    // The refusal comes before the dialog, so there is nothing to cancel.
    EXPECT_TRUE(dialogs.opened.isEmpty());
    EXPECT_EQ(db.count(QStringLiteral("商品类别")), 3);
}

TEST_F(GoodsScreens, CategoryCommandsKeepTheFilterListInStep) {
    openPage();
    // The filter list has the entry for all categories in front, which is not a row of the table.
    EXPECT_EQ(items(page->categoryFilter), (QStringList{QStringLiteral("所有类别"), QStringLiteral("洗护用品"),
                                                        QStringLiteral("服务类"), QStringLiteral("护肤品")}));
    dialogs.on<TsplbForm>([&](TsplbForm& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("商品类别设置"));
        d.codeEdit->setText(QStringLiteral("04"));
        d.okButton->click();
        EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("类别名称不能为空！")});
        EXPECT_EQ(d.focusWidget(), d.nameEdit);
        // The blanks must not reach the table, the grid or the filter list.
        d.nameEdit->setText(QStringLiteral(" 美甲 "));
        d.okButton->click();
    });
    page->addCategoryButton->click();
    EXPECT_EQ(column(page->categoryGrid, QStringLiteral("类别名称")).last(), QStringLiteral("美甲"));
    EXPECT_EQ(items(page->categoryFilter).last(), QStringLiteral("美甲"));

    // Filters by the category that is about to be renamed, so the chosen entry vanishes from the
    // list.
    page->categoryFilter->setCurrentText(QStringLiteral("洗护用品"));
    dialogs.on<TsplbForm>([&](TsplbForm& d) {
        EXPECT_EQ(d.nameEdit->text(), QStringLiteral("洗护用品"));
        d.nameEdit->setText(QStringLiteral("洗护"));
        d.okButton->click();
    });
    selectRow(page->categoryGrid, QStringLiteral("类别名称"), QStringLiteral("洗护用品"));
    page->modifyCategoryButton->click();
    // The renamed category keeps its place, and the list still matches the table.
    EXPECT_EQ(items(page->categoryFilter),
              (QStringList{QStringLiteral("所有类别"), QStringLiteral("洗护"), QStringLiteral("服务类"),
                           QStringLiteral("护肤品"), QStringLiteral("美甲")}));
    // With the old name gone, the filter falls back to all categories rather than to a name that
    // no longer exists.
    EXPECT_EQ(page->categoryFilter->currentText(), QStringLiteral("所有类别"));

    msgs.clear();
    // Answers the next question with no. The second click below is given no answer of its own and
    // goes through.
    msgs.answer(false);
    selectRow(page->categoryGrid, QStringLiteral("类别名称"), QStringLiteral("护肤品"));
    page->deleteCategoryButton->click();
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.last().caption, QStringLiteral("删除"));
    EXPECT_EQ(msgs.last().text, QStringLiteral("您确定删除本记录吗？"));
    EXPECT_EQ(msgs.last().icon, common::MsgIcon::Question);
    // Three from the set-up plus 美甲; declining left them untouched.
    EXPECT_EQ(db.count(QStringLiteral("商品类别")), 4);
    page->deleteCategoryButton->click();
    EXPECT_EQ(db.rows(QStringLiteral("select [类别名称] from [商品类别] order by [编号]")).size(), 3);
    EXPECT_EQ(db.count(QStringLiteral("商品类别"), QStringLiteral("[类别名称]='护肤品'")), 0);
    EXPECT_FALSE(items(page->categoryFilter).contains(QStringLiteral("护肤品")));
}

TEST_F(GoodsScreens, DeletingAnItemAsksAndTakesItsStockJournal) {
    addGoods(QStringLiteral("0001"), QStringLiteral("洗发水"), QStringLiteral("洗护用品"));
    addGoods(QStringLiteral("0002"), QStringLiteral("精油"), QStringLiteral("护肤品"));
    // A journal row that has to go together with its item.
    db.exec(QStringLiteral("insert into [商品进退单] ([日期],[商品编号],[数量]) values ('2025-03-01 00:00:00','0002',4)"));
    openPage();
    selectRow(page->goodsGrid, QStringLiteral("商品编号"), QStringLiteral("0002"));
    msgs.answer(false);
    page->deleteGoodsButton->click();
    // Declined, so both items remain.
    EXPECT_EQ(db.count(QStringLiteral("商品信息")), 2);
    page->deleteGoodsButton->click();
    // The question is asked on both clicks, not just the first.
    EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("您确定删除本记录吗？"), QStringLiteral("您确定删除本记录吗？")}));
    EXPECT_EQ(column(page->goodsGrid, QStringLiteral("商品编号")), QStringList{QStringLiteral("0001")});
    EXPECT_EQ(db.count(QStringLiteral("商品进退单")), 0);
}

TEST_F(GoodsScreens, TheFilterBoxesNarrowTheGridLiterally) {
    addGoods(QStringLiteral("0001"), QStringLiteral("洗发水"), QStringLiteral("洗护用品"));
    addGoods(QStringLiteral("0002"), QStringLiteral("洗面奶"), QStringLiteral("护肤品"));
    addGoods(QStringLiteral("0003"), QStringLiteral("精油*特价"), QStringLiteral("护肤品"));
    addGoods(QStringLiteral("0004"), QStringLiteral("洗脸"), QStringLiteral("服务类"));
    openPage();
    EXPECT_EQ(page->categoryFilter->currentText(), QStringLiteral("所有类别"));
    EXPECT_TRUE(page->nameFilter->text().isEmpty());
    // The grid follows the text as it changes; no button is pressed.
    page->nameFilter->setText(QStringLiteral("洗"));
    EXPECT_EQ(column(page->goodsGrid, QStringLiteral("商品编号")),
              (QStringList{QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("0004")}));
    // The second box narrows the result of the first: of the three names with 洗, one is in this
    // category.
    page->categoryFilter->setCurrentText(QStringLiteral("护肤品"));
    EXPECT_EQ(column(page->goodsGrid, QStringLiteral("商品编号")), QStringList{QStringLiteral("0002")});
    // The star must match just the name that contains it, not everything.
    page->nameFilter->setText(QStringLiteral("*"));
    EXPECT_EQ(column(page->goodsGrid, QStringLiteral("商品编号")), QStringList{QStringLiteral("0003")});
    page->nameFilter->clear();
    EXPECT_EQ(column(page->goodsGrid, QStringLiteral("商品编号")),
              (QStringList{QStringLiteral("0002"), QStringLiteral("0003")}));

    // Saving an item reopens the grid with the filter still in force.
    dialogs.on<TspszForm>([](TspszForm& d) {
        d.nameEdit->setText(QStringLiteral("护手霜"));
        d.categoryList->setCurrentText(QStringLiteral("洗护用品"));
        d.okButton->click();
    });
    // The new item becomes 0005. Its category lies outside the filter, so it is in the table but
    // must not appear in the grid.
    page->addGoodsButton->click();
    EXPECT_EQ(db.count(QStringLiteral("商品信息"), QStringLiteral("[商品编号]='0005'")), 1);
    EXPECT_EQ(column(page->goodsGrid, QStringLiteral("商品编号")),
              (QStringList{QStringLiteral("0002"), QStringLiteral("0003")}));
}

TEST_F(GoodsScreens, TwentyThousandGoodsOpenAndFilterWithoutAPause) {
    // Fills the table in one statement with numbers 00001 to 20000. Those divisible by three are
    // services, which fixes the result of the combined filter below.
    db.exec(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i+1 from n where i<20000) "
        "insert into [商品信息] ([商品编号],[商品名称],[所属类别],[商品条码],[数量],[预售单价]) "
        "select printf('%05d',i), '商品'||i, case i%3 when 0 then '服务类' else '洗护用品' end, '69'||i, 10, 9.9 from n"));
    QElapsedTimer t;
    t.start();
    openPage();
    page->resize(900, 600);
    page->show();
    // Lets the pending show and paint events run, so their cost is part of the measured time.
    QApplication::processEvents();
    // restart returns the milliseconds so far and begins the second measurement.
    const qint64 opened = t.restart();
    page->nameFilter->setText(QStringLiteral("商品1999"));
    QApplication::processEvents();
    const qsizetype matches = column(page->goodsGrid, QStringLiteral("商品编号")).size();  // reads to the end
    page->categoryFilter->setCurrentText(QStringLiteral("服务类"));
    QApplication::processEvents();
    const QStringList services = column(page->goodsGrid, QStringLiteral("商品编号"));
    const qint64 filtered = t.elapsed();
    EXPECT_EQ(matches, 11);  // 1999 and 19990..19999
    // Of the eleven matches, these three numbers are divisible by three.
    EXPECT_EQ(services, (QStringList{QStringLiteral("19992"), QStringLiteral("19995"), QStringLiteral("19998")}));
    // Each limit is one second of real time.
    EXPECT_LT(opened, 1000);
    EXPECT_LT(filtered, 1000);
}

TEST_F(GoodsScreens, TheMainWindowHoldsTheGoodsAndEmployeePages) {
    // The goods and the employee exist before the main window is built, because its pages load
    // from the database.
    addGoods(QStringLiteral("0001"), QStringLiteral("洗发水"), QStringLiteral("洗护用品"));
    db.exec(QStringLiteral("insert into [员工信息] ([员工姓名],[职务]) values ('李娜','美发师')"));
    TmainForm main;
    main.resize(1024, 768);
    // Building the main window sets these two page pointers. The test stops if one is missing, as
    // the lines below use them.
    ASSERT_NE(goodsPage, nullptr);
    ASSERT_NE(employeePage, nullptr);
    // The positions are part of the contract: the window switches pages by index, so inserting a
    // page in front would break this.
    EXPECT_EQ(main.pageArea->widget(5), goodsPage);
    EXPECT_EQ(main.pageArea->widget(8), employeePage);
    main.pageArea->setCurrentIndex(5);
    main.show();
    QApplication::processEvents();
    EXPECT_TRUE(goodsPage->isVisible());
    EXPECT_EQ(goodsPage->exchangePanel->title(), QStringLiteral("兑换商品设置"));
    EXPECT_EQ(column(goodsPage->goodsGrid, QStringLiteral("商品名称")), QStringList{QStringLiteral("洗发水")});
    // With MRY_SHOTS set, pictures of the two pages are saved for viewing; the checks do not
    // depend on them.
    if (qEnvironmentVariableIsSet("MRY_SHOTS")) main.grab().save(QStringLiteral("/tmp/goods_page.png"));
    main.pageArea->setCurrentIndex(8);
    // Lets the switch to the employee page take effect before its grid is read.
    QApplication::processEvents();
    EXPECT_EQ(column(employeePage->grid, QStringLiteral("员工姓名")), QStringList{QStringLiteral("李娜")});
    if (qEnvironmentVariableIsSet("MRY_SHOTS")) main.grab().save(QStringLiteral("/tmp/employee_page.png"));
    main.hide();
}
