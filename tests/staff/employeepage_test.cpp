/*
 * Drives the employee page and its dialog through their widgets, then checks the database, the
 * grid and the message boxes. A test inserts its rows, opens the page, registers a script for the
 * coming dialog with dialogs.on and only then clicks the page button, because the script plays
 * while that click is being handled. Checks on the stored result therefore follow the click.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/grid.h"
#include "staff/employeepage.h"
#include "staff/ygsz.h"
#include "support/screenfixture.h"

namespace {

const QString kColumns = QStringLiteral(
    "select [员工姓名],[职务],[联系电话],[联系地址],[备注] from [员工信息] order by [编号]");

class EmployeeScreens : public support::ScreenTest {
protected:
    void TearDown() override {
        // The page goes before the base class tears down what it uses; as a plain member it would
        // otherwise live on until the fixture itself is destroyed.
        page.reset();
        support::ScreenTest::TearDown();
    }
    // Opening is a separate step so that a test can insert rows before the page is constructed.
    void openPage() { page = std::make_unique<EmployeePage>(); }
    QStringList names() {
        // The model may load its rows in portions and rowCount() covers just those fetched so far,
        // so everything is fetched before the names are read from column 1.
        QStringList out;
        while (page->grid->model()->canFetchMore({})) page->grid->model()->fetchMore({});
        for (int r = 0; r < page->grid->model()->rowCount(); ++r)
            out.append(page->grid->model()->index(r, 1).data().toString());
        return out;
    }

    std::unique_ptr<EmployeePage> page;
};

}  // namespace

TEST_F(EmployeeScreens, AddingChecksTheNameAndStoresTrimmedTexts) {
    db.exec(QStringLiteral("insert into [员工信息] ([员工姓名]) values ('王芳')"));
    openPage();
    // Capturing by reference works because the script runs inside the click below, while this
    // function's locals still exist.
    dialogs.on<TygszForm>([&](TygszForm& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("员工设置"));
        EXPECT_FALSE(d.nameEdit->isReadOnly());
        for (QLineEdit* e : {d.nameEdit, d.positionEdit, d.phoneEdit, d.addressEdit, d.remarkEdit})
            EXPECT_TRUE(e->text().isEmpty());
        // The first OK meets an empty name, the second " 王芳 ", which equals the stored name once
        // trimmed. Both are refused, so two messages are recorded, the dialog stays open and the
        // focus is in the name field.
        d.okButton->click();
        d.nameEdit->setText(QStringLiteral(" 王芳 "));
        d.okButton->click();
        EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("员工姓名不能为空！"), QStringLiteral("该员工姓名已存在！")}));
        EXPECT_EQ(msgs.last().icon, common::MsgIcon::Error);
        EXPECT_EQ(d.focusWidget(), d.nameEdit);
        EXPECT_TRUE(d.isVisible());
        d.nameEdit->setText(QStringLiteral(" 李娜 "));
        d.positionEdit->setText(QStringLiteral("美发师 "));
        d.phoneEdit->setText(QStringLiteral(" 13800000000"));
        d.addressEdit->setText(QStringLiteral("中山路1号"));
        d.remarkEdit->setText(QStringLiteral(" 周一休息"));
        // The picture is saved just when the environment variable is set; an ordinary run writes
        // no file.
        if (qEnvironmentVariableIsSet("MRY_SHOTS")) d.grab().save(QStringLiteral("/tmp/ygsz.png"));
        d.okButton->click();
    });
    page->addButton->click();
    EXPECT_TRUE(dialogs.allPlayed());
    // The new row has the highest key and so comes last; the blanks typed around its texts are
    // gone.
    EXPECT_EQ(db.rows(kColumns).last(), (QVariantMap{{QStringLiteral("员工姓名"), QStringLiteral("李娜")},
                                                     {QStringLiteral("职务"), QStringLiteral("美发师")},
                                                     {QStringLiteral("联系电话"), QStringLiteral("13800000000")},
                                                     {QStringLiteral("联系地址"), QStringLiteral("中山路1号")},
                                                     {QStringLiteral("备注"), QStringLiteral("周一休息")}}));
    // names() reads the page's grid, not the table, so this holds only if the page reloaded its
    // list after the dialog closed.
    EXPECT_EQ(names(), (QStringList{QStringLiteral("王芳"), QStringLiteral("李娜")}));

    // Cancel writes nothing.
    dialogs.on<TygszForm>([](TygszForm& d) {
        // A valid, unused name is filled in, so that a write on Cancel would show as a third row.
        d.nameEdit->setText(QStringLiteral("赵敏"));
        d.cancelButton->click();
    });
    page->addButton->click();
    EXPECT_EQ(db.count(QStringLiteral("员工信息")), 2);
}

TEST_F(EmployeeScreens, ModifyingKeepsTheNameAndEnterMovesOn) {
    db.exec(QStringLiteral("insert into [员工信息] ([员工姓名],[职务],[联系电话]) values ('王芳','助理','139')"));
    db.exec(QStringLiteral("insert into [员工信息] ([员工姓名],[职务]) values ('李娜','美发师')"));
    openPage();
    ASSERT_EQ(names(), (QStringList{QStringLiteral("王芳"), QStringLiteral("李娜")}));
    // The button acts on the current row, so the second one is chosen: 李娜, at row index 1.
    page->grid->setCurrentIndex(page->grid->model()->index(1, 1));
    dialogs.on<TygszForm>([&](TygszForm& d) {
        EXPECT_EQ(d.nameEdit->text(), QStringLiteral("李娜"));
        EXPECT_TRUE(d.nameEdit->isReadOnly());
        EXPECT_EQ(d.positionEdit->text(), QStringLiteral("美发师"));
        d.activateWindow();
        // Keyboard focus is reported for the active window alone, so the focus checks below have
        // to wait for it. A failing ASSERT in here leaves the script, not the whole test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.positionEdit->setText(QStringLiteral("主管"));
        d.positionEdit->setFocus();
        QTest::keyClick(d.positionEdit, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d.phoneEdit);
        QTest::keyClicks(d.phoneEdit, QStringLiteral("13900001111"));
        // Key_Enter is the key on the number pad, Key_Return the one on the main keyboard; both
        // must move on to the next field.
        QTest::keyClick(d.phoneEdit, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(QApplication::focusWidget(), d.addressEdit);
        EXPECT_TRUE(d.isVisible());  // Enter never pressed a button
        // A focused button still answers Enter: here it saves.
        d.okButton->setFocus();
        QTest::keyClick(d.okButton, Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    page->modifyButton->click();
    EXPECT_TRUE(msgs.shown.empty());
    // The second row takes the new position and phone, while the first keeps "助理" and "139", so
    // the change reached one record only.
    const auto rows = db.rows(kColumns);
    EXPECT_EQ(rows[1].value(QStringLiteral("员工姓名")).toString(), QStringLiteral("李娜"));
    EXPECT_EQ(rows[1].value(QStringLiteral("职务")).toString(), QStringLiteral("主管"));
    EXPECT_EQ(rows[1].value(QStringLiteral("联系电话")).toString(), QStringLiteral("13900001111"));
    EXPECT_EQ(rows[0].value(QStringLiteral("职务")).toString(), QStringLiteral("助理"));
    EXPECT_EQ(rows[0].value(QStringLiteral("联系电话")).toString(), QStringLiteral("139"));
}

TEST_F(EmployeeScreens, DeletingAsksFirstAndLeavesCommissionRows) {
    db.exec(QStringLiteral("insert into [员工信息] ([员工姓名]) values ('王芳')"));
    db.exec(QStringLiteral("insert into [员工提成] ([员工姓名],[消费编号]) values ('王芳','20250301001')"));
    openPage();
    // One answer is queued, so the first question is declined. The second click finds the queue
    // empty and gets the default OK, which deletes the row.
    msgs.answer(false);
    page->deleteButton->click();
    EXPECT_EQ(db.count(QStringLiteral("员工信息")), 1);
    page->deleteButton->click();
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(msgs.last().caption, QStringLiteral("删除"));
    EXPECT_EQ(msgs.last().text, QStringLiteral("您确定删除本记录吗？"));
    EXPECT_EQ(db.count(QStringLiteral("员工信息")), 0);
    // The commission row stays although its employee is gone.
    EXPECT_EQ(db.count(QStringLiteral("员工提成")), 1);
    EXPECT_TRUE(names().isEmpty());

    // An empty list: the commands do nothing at all.
    msgs.clear();
    // With no row left, neither button may ask a question or open a dialog.
    page->modifyButton->click();
    page->deleteButton->click();
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_TRUE(dialogs.opened.isEmpty());
}
