/*
 * Clicks through the points page as a user would and then reads the database back, so that both
 * the wording of a refusal and the stored rows are pinned down. The first test works on the points
 * settings, the second on goods that earn their own number of points. Within a test one page
 * object is carried from step to step, and msgs.last() is the newest message, so a check belongs
 * right after the click it is about and the steps can't be reordered freely.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "../sales/SalesData.h"
#include "common/grid.h"
#include "points/pointspage.h"
#include "goods/goodstree.h"
#include "support/Fakes.h"
#include "support/Printers.h"
#include "support/screenfixture.h"

namespace {

// The points page alone, over the screen fixture's database.
using PointsPageTest = support::OwnWindowsTest;

TEST_F(PointsPageTest, SettingsSaveWithTheirRefusal) {
    PointsPage page;
    page.load();
    EXPECT_EQ(page.ruleCombo->count(), 2);
    EXPECT_EQ(page.ruleCombo->itemText(0), QStringLiteral("储值时积分"));
    EXPECT_EQ(page.ruleCombo->currentText(), QStringLiteral("消费时积分"));  // the seeded rule 1
    EXPECT_EQ(page.perUnitEdit->text(), QStringLiteral("1"));

    // A base of 0 gets a warning, unlike the malformed amounts below, which get an error, and the
    // stored base stays at 1.
    page.baseEdit->setText(QStringLiteral("0"));
    page.saveButton->click();
    EXPECT_EQ(msgs.last().text, QStringLiteral("消费积分设置错误，请重新设置！"));
    EXPECT_EQ(msgs.last().icon, common::MsgIcon::Warning);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select [消费积分] from [积分设置]")).toDouble(), 1);

    // A box holding no amount is refused in its own words, never saved as 0.
    const std::string before = db.dumpAll();
    // box is both where the bad text goes and where the focus must be after the refusal.
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* message;
    } refused[] = {
        {page.baseEdit, ".", "消费积分金额不是有效的金额！"},
        {page.baseEdit, "1e309", "消费积分金额不是有效的金额！"},
        {page.baseEdit, "0.001", "消费积分金额最多只能有两位小数！"},
        {page.thresholdEdit, ".", "开始积分金额不是有效的金额！"},
        {page.thresholdEdit, "-5", "开始积分金额不能是负数！"},
        {page.referralPointsEdit, "99999999999999999999", "推荐奖励积分不能超过99999999！"},
    };
    for (const auto& r : refused) {
        // Valid values go back into the three boxes first, so the one bad text typed next is the
        // sole reason for the refusal and nothing is left over from the round before.
        page.baseEdit->setText(QStringLiteral("10"));
        page.thresholdEdit->setText(QStringLiteral("500"));
        page.referralPointsEdit->setText(QStringLiteral("5"));
        r.box->setText(QString::fromLatin1(r.typed));
        page.saveButton->click();
        EXPECT_EQ(msgs.last().text, QString::fromUtf8(r.message)) << r.typed;
        EXPECT_EQ(msgs.last().icon, common::MsgIcon::Error);
        // QWidget::focusWidget() remembers the child that last asked for focus, so this works
        // although the page has not been shown.
        EXPECT_EQ(page.focusWidget(), r.box) << r.typed;
    }
    // Comparing whole dumps catches a write to other tables as well, not just to the settings.
    EXPECT_EQ(db.dumpAll(), before);

    page.baseEdit->setText(QStringLiteral("10"));
    page.thresholdEdit->setText(QStringLiteral("500"));
    // The stored rule is the index in the combo box, so choosing entry 0 must replace the 1 that
    // was seeded.
    page.ruleCombo->setCurrentIndex(0);
    page.carryCheck->setChecked(true);
    page.referralCheck->setChecked(true);
    // An empty referral box counts as 0 and is not refused; after saving, the box itself shows the
    // 0.
    page.referralPointsEdit->clear();
    page.saveButton->click();
    EXPECT_EQ(msgs.last().text, QStringLiteral("信息保存成功！"));
    const auto s = db.rows(QStringLiteral("select * from [积分设置]"));
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(s[0][QStringLiteral("启用积分")].toInt(), 1);
    EXPECT_DOUBLE_EQ(s[0][QStringLiteral("消费积分")].toDouble(), 10);
    EXPECT_DOUBLE_EQ(s[0][QStringLiteral("累计积分")].toDouble(), 500);
    EXPECT_EQ(s[0][QStringLiteral("积分规则")].toInt(), 0);
    EXPECT_EQ(s[0][QStringLiteral("余额累计")].toInt(), 1);
    EXPECT_EQ(s[0][QStringLiteral("推荐奖励")].toInt(), 1);
    EXPECT_EQ(s[0][QStringLiteral("推荐分数")].toInt(), 0);
    EXPECT_EQ(page.referralPointsEdit->text(), QStringLiteral("0"));

    // With points off a base of 0 may be stored.
    page.enableCheck->setChecked(false);
    page.baseEdit->setText(QStringLiteral("0"));
    page.saveButton->click();
    EXPECT_EQ(msgs.last().text, QStringLiteral("信息保存成功！"));
}

TEST_F(PointsPageTest, SpecialPointsGoodsFromTheListAndTheTree) {
    db.exec(QStringLiteral("insert into [商品类别] ([类别编号],[类别名称]) values ('01','护肤品')"));
    salesdata::goods(db, QStringLiteral("0001"), QStringLiteral("面膜"), 30);
    salesdata::goods(db, QStringLiteral("0002"), QStringLiteral("玫瑰 精油"), 80);
    PointsPage page;
    page.load();

    page.addButton->click();
    EXPECT_EQ(msgs.last().text, QStringLiteral("请选择积分商品！"));

    // 膜 occurs in 面膜 but not in 玫瑰 精油, so one row remains and row 0 is certain to be 0001.
    page.findEdit->setText(QStringLiteral("膜"));
    page.findButton->click();
    EXPECT_EQ(dm().ADODS_spxm.recordCount(), 1);
    page.selectGoodsRow(0);
    page.perUnitEdit->setText(QStringLiteral("0"));
    page.addButton->click();
    EXPECT_EQ(msgs.last().text, QStringLiteral("积分数不能为空或零！"));
    EXPECT_EQ(msgs.last().icon, common::MsgIcon::Error);
    // The goods chosen before the refusal stay chosen, so correcting the number is enough.
    page.perUnitEdit->setText(QStringLiteral("5"));
    page.addButton->click();

    // The tree is filled when its tab is first opened; a tree node keeps the whole name.
    page.show();
    EXPECT_EQ(page.goodsTree->topLevelItemCount(), 0);
    page.goodsPages->setCurrentWidget(page.goodsTree);
    QTreeWidgetItem* root = page.goodsTree->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    std::optional<goods::TreeGoods> rose;
    // Goods hang two levels below the root. goodsOf() gives an empty optional for a node that
    // holds no goods, hence the test of g before its number is read.
    for (int i = 0; i < root->childCount(); ++i)
        for (int j = 0; j < root->child(i)->childCount(); ++j)
            if (auto g = goods::goodsOf(root->child(i)->child(j)); g && g->number == QStringLiteral("0002")) rose = g;
    ASSERT_TRUE(rose.has_value());
    // The choice is set in the page's own fields, which the add button reads. The space in 玫瑰 精油
    // matters: a name cut at the space would fail the comparison below.
    page.selectedNumber = rose->number;
    page.selectedName = rose->name;
    page.perUnitEdit->setText(QStringLiteral("8"));
    page.addButton->click();

    const auto rows = db.rows(QStringLiteral("select [商品编号],[商品名称],[所得积分] from [积分商品] order by [编号]"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][QStringLiteral("商品名称")].toString(), QStringLiteral("面膜"));
    EXPECT_EQ(rows[0][QStringLiteral("所得积分")].toInt(), 5);
    EXPECT_EQ(rows[1][QStringLiteral("商品编号")].toString(), QStringLiteral("0002"));
    EXPECT_EQ(rows[1][QStringLiteral("商品名称")].toString(), QStringLiteral("玫瑰 精油"));
    EXPECT_EQ(dm().ADODS_jfsp.recordCount(), 2);

    // The "no" holds for one question: the first click keeps both rows, the second is confirmed
    // and removes one.
    msgs.answer(false);
    page.deleteButton->click();
    EXPECT_EQ(msgs.last().caption, QStringLiteral("删除"));
    EXPECT_EQ(db.count(QStringLiteral("积分商品")), 2);
    page.deleteButton->click();
    EXPECT_EQ(db.count(QStringLiteral("积分商品")), 1);
}

}  // namespace
