/*
 * Checks how a refused check reaches the user: refused shows its message and moves the focus to
 * the field at fault, and acceptUnlessRefused closes the dialog only when the check passes. A
 * refusal names its field by an index into the list that ThreeBoxes::controls returns.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>

#include "common/editdialog.h"
#include "support/screenfixture.h"

namespace {

using ShowRefusal = support::OwnWindowsTest;
using AcceptUnlessRefused = support::OwnWindowsTest;

using common::MsgIcon;

// A dialog of three boxes; the second has the focus before each case.
struct ThreeBoxes {
    QDialog dialog;
    // The dialog owns the boxes as their parent, so it must be declared before them and nothing
    // here deletes them.
    QLineEdit* boxes[3] = {new QLineEdit(&dialog), new QLineEdit(&dialog), new QLineEdit(&dialog)};
    common::FieldControls controls() { return {boxes[0], boxes[1], boxes[2]}; }
};

TEST_F(ShowRefusal, ShowsTheMessageAndFocusesTheFieldsControl) {
    struct Case {
        common::Check check;
        int focused;  // index of the box with the focus afterwards
    };
    // Index -1 names no field and 3 lies past the last box; both still show the message but leave
    // the focus on box 1.
    const Case cases[] = {
        {std::nullopt, 1},
        {common::refuse(QStringLiteral("会员卡号不能为空！"), 0), 0},
        {common::refuse(QStringLiteral("两次输入的会员密码不同，请重新输入！"), 2, MsgIcon::Warning), 2},
        {common::refuse(QStringLiteral("请先登录再发短信！"), -1, MsgIcon::Warning), 1},
        {common::refuse(QStringLiteral("有效日期不是有效的日期！"), 3), 1},  // a field the window lacks
    };
    for (const Case& c : cases) {
        msgs.clear();
        ThreeBoxes w;
        w.boxes[1]->setFocus();
        EXPECT_EQ(common::refused(c.check, w.controls()), c.check.has_value());
        // focusWidget remembers the child last given the focus even though this dialog is never
        // shown.
        EXPECT_EQ(w.dialog.focusWidget(), w.boxes[c.focused]);
        if (!c.check) {
            EXPECT_TRUE(msgs.shown.empty());
            continue;
        }
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].caption, QStringLiteral("提示信息"));
        EXPECT_EQ(msgs.shown[0].text, c.check->text);
        EXPECT_EQ(msgs.shown[0].icon, c.check->icon);
    }
}

TEST_F(AcceptUnlessRefused, ClosesOnlyASaveThatPassed) {
    ThreeBoxes w;
    // open returns at once, unlike exec, so the test can go on while the dialog is visible.
    w.dialog.open();
    common::acceptUnlessRefused(
        w.dialog, [] { return common::Check(common::refuse(QStringLiteral("员工姓名不能为空！"), 2)); }, w.controls());
    EXPECT_TRUE(w.dialog.isVisible());
    EXPECT_EQ(w.dialog.focusWidget(), w.boxes[2]);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("员工姓名不能为空！"));
    EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Error);

    common::acceptUnlessRefused(
        w.dialog, [] { return common::Check(); }, w.controls());
    EXPECT_FALSE(w.dialog.isVisible());
    EXPECT_EQ(w.dialog.result(), QDialog::Accepted);
    // Still the one message from the refusal; a passing save shows none.
    EXPECT_EQ(msgs.shown.size(), 1u);
}

}  // namespace
