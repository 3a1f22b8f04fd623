/*
 * Drives the member tree page over four inserted members whose 介绍人 column holds another member's
 * card number, and checks the tree, the detail labels and the list of direct referrals. The test
 * is one continuous walk: rebuild, a press on 1001, one on 1003, a search for 1004, then a press
 * on the root. Each step starts from the state the one before it left, so steps cannot be
 * reordered or dropped freely.
 */
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "data/GlossdeskDM.h"
#include "members/membertree.h"
#include "support/screenfixture.h"

namespace {

class MemberTreeScreen : public support::ScreenTest {
protected:
    QTreeWidgetItem* node(const QString& text) {
        // The text must be the whole "card:name" string. Without the recursive flag findItems
        // would look at top-level items, and here that is just the root.
        const auto found = memberTreePage->tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
};

TEST_F(MemberTreeScreen, PressSearchAndRoot) {
    db.exec(QStringLiteral(
        "insert into [会员信息] ([会员卡号],[会员姓名],[介绍人],[加入日期],[会员卡等级],[会员积分],[累计消费]) "
        "values ('1001','张三','','2024-05-06 00:00:00','金卡',120,300.5),"
        "('1002','李四','1001','2024-06-01 00:00:00','普通会员',0,0),"
        "('1003','王:丽','1001','2024-06-02 00:00:00','普通会员',0,0),"
        "('1004','赵六','1002','2024-06-03 00:00:00','普通会员',0,0)"));
    MemberTreePage& page = *memberTreePage;
    // Leftover text, to show that rebuild empties the search box.
    page.cardBox->setText(QStringLiteral("old"));
    page.rebuild();
    EXPECT_EQ(page.cardBox->text(), QString());
    ASSERT_EQ(page.tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = page.tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("所有会员"));
    EXPECT_TRUE(root->isExpanded());
    ASSERT_EQ(root->childCount(), 1);
    QTreeWidgetItem* zhang = root->child(0);
    EXPECT_EQ(zhang->text(0), QStringLiteral("1001:张三"));
    EXPECT_FALSE(zhang->isExpanded());

    // A real press on the node of 1001.
    page.resize(900, 600);
    page.show();
    // visualItemRect gives a usable rectangle just for an item that is laid out and not hidden in
    // a collapsed branch, hence the show before it and the expanded root.
    QTest::mouseClick(page.tree->viewport(), Qt::LeftButton, {}, page.tree->visualItemRect(zhang).center());
    EXPECT_EQ(page.cardLabel->text(), QStringLiteral("1001"));
    EXPECT_EQ(page.joinedLabel->text(), QStringLiteral("2024-05-06"));
    EXPECT_EQ(page.levelLabel->text(), QStringLiteral("金卡"));
    EXPECT_EQ(page.pointsLabel->text(), QStringLiteral("120分"));
    EXPECT_EQ(page.spendingLabel->text(), QStringLiteral("300.5元"));
    EXPECT_EQ(page.gridBox->title(), QStringLiteral("张三的下级会员"));
    EXPECT_EQ(dm().ADODS_hydjxx.recordCount(), 2);  // 1002 and 1003, not 1004

    // The name itself holds a colon: splitting "1003:王:丽" at the last one would give 丽.
    page.press(node(QStringLiteral("1003:王:丽")));
    EXPECT_EQ(page.cardLabel->text(), QStringLiteral("1003"));
    EXPECT_EQ(page.nameLabel->text(), QStringLiteral("王:丽"));
    EXPECT_EQ(page.gridBox->title(), QStringLiteral("王:丽的下级会员"));
    EXPECT_EQ(dm().ADODS_hydjxx.recordCount(), 0);

    // The search selects a node inside a collapsed branch; the details stay.
    page.cardBox->setText(QStringLiteral(" 1004 "));
    // The blanks around 1004 must not keep the search from matching.
    QTest::keyClick(page.cardBox, Qt::Key_Return);
    ASSERT_NE(page.tree->currentItem(), nullptr);
    EXPECT_EQ(page.tree->currentItem()->text(0), QStringLiteral("1004:赵六"));
    EXPECT_EQ(page.cardLabel->text(), QStringLiteral("1003"));

    page.press(root);
    EXPECT_EQ(page.cardLabel->text(), QString());
    EXPECT_EQ(page.gridBox->title(), QStringLiteral("所有会员"));
    EXPECT_EQ(dm().ADODS_hydjxx.recordCount(), 5);  // the walk-in card too
}

}  // namespace
