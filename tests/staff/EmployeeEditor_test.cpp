/*
 * Adds, modifies and removes employee records through EmployeeEditor's static functions, then
 * reads the tables back with SQL, so a wrong write shows up even if the editor reports success.
 * Each test creates its TestDb before the first editor call. A successful add or modify gives a
 * result that tests as false; a refused one equals common::refuse with the message and the field
 * at fault.
 */
#include <gtest/gtest.h>

#include "staff/EmployeeEditor.h"
#include "support/TestDb.h"

using staff::EmployeeEditor;
using staff::EmployeeForm;

namespace {

// Sorting by key fixes the row order the expected lists rely on; SQL promises none without it.
const QString kColumns = QStringLiteral(
    "select [员工姓名],[职务],[联系电话],[联系地址],[备注] from [员工信息] order by [编号]");

QVariantMap row(const QString& name, const QString& position, const QString& phone, const QString& address,
                const QString& remark) {
    return {{QStringLiteral("员工姓名"), name},
            {QStringLiteral("职务"), position},
            {QStringLiteral("联系电话"), phone},
            {QStringLiteral("联系地址"), address},
            {QStringLiteral("备注"), remark}};
}

}  // namespace

TEST(EmployeeEditor, AddStoresTrimmedTexts) {
    support::TestDb db;
    ASSERT_FALSE(EmployeeEditor::add({QStringLiteral(" 李娜 "), QStringLiteral(" 美发师"), QStringLiteral("13800000000 "),
                                      QStringLiteral(" 中山路1号 "), QStringLiteral(" 周一休息 ")}));
    EXPECT_EQ(db.rows(kColumns),
              (QList<QVariantMap>{row(QStringLiteral("李娜"), QStringLiteral("美发师"), QStringLiteral("13800000000"),
                                      QStringLiteral("中山路1号"), QStringLiteral("周一休息"))}));
}

TEST(EmployeeEditor, RefusesEmptyAndRepeatedNames) {
    support::TestDb db;
    ASSERT_FALSE(EmployeeEditor::add({QStringLiteral("李娜"), {}, {}, {}, {}}));
    ASSERT_FALSE(EmployeeEditor::add({QStringLiteral("Amy"), {}, {}, {}, {}}));
    // Each name must be trimmed before it is compared: "   " counts as empty and "  李娜 " as a
    // repeat. "amy" collides with the stored "Amy", so letter case makes no difference.
    const std::vector<std::pair<QString, QString>> cases = {
        {QString(), QStringLiteral("员工姓名不能为空！")},
        {QStringLiteral("   "), QStringLiteral("员工姓名不能为空！")},
        {QStringLiteral("李娜"), QStringLiteral("该员工姓名已存在！")},
        {QStringLiteral("  李娜 "), QStringLiteral("该员工姓名已存在！")},
        {QStringLiteral("amy"), QStringLiteral("该员工姓名已存在！")},
    };
    for (const auto& [name, message] : cases)
        EXPECT_EQ(EmployeeEditor::add({name, QStringLiteral("助理"), {}, {}, {}}),
                  common::refuse(message, EmployeeEditor::Name))
            << name.toStdString();
    // Still the two rows added at the start: none of the five refusals wrote anything.
    EXPECT_EQ(db.count(QStringLiteral("员工信息")), 2);
    EXPECT_EQ(EmployeeEditor::modify(1, {QStringLiteral(" "), {}, {}, {}, {}}),
              common::refuse(QStringLiteral("员工姓名不能为空！"), EmployeeEditor::Name));
}

TEST(EmployeeEditor, ModifyAndRemoveFindTheRowByKey) {
    support::TestDb db;
    ASSERT_FALSE(EmployeeEditor::add({QStringLiteral("李娜"), QStringLiteral("美发师"), {}, {}, {}}));
    ASSERT_FALSE(EmployeeEditor::add({QStringLiteral("王芳"), QStringLiteral("助理"), {}, {}, {}}));
    // The key is read back from the table, so the test does not depend on how keys are numbered.
    const qint64 wang = db.scalar(QStringLiteral("select [编号] from [员工信息] where [员工姓名]='王芳'")).toLongLong();
    // Modifying needs no uniqueness check: the name cannot be edited there.
    ASSERT_FALSE(EmployeeEditor::modify(wang, {QStringLiteral("王芳"), QStringLiteral(" 店长 "), QStringLiteral("139"),
                                               QStringLiteral("人民路"), QStringLiteral("")}));
    // The unchanged row of 李娜 proves that the update touched just the row with the given key.
    EXPECT_EQ(db.rows(kColumns), (QList<QVariantMap>{row(QStringLiteral("李娜"), QStringLiteral("美发师"), {}, {}, {}),
                                                     row(QStringLiteral("王芳"), QStringLiteral("店长"),
                                                         QStringLiteral("139"), QStringLiteral("人民路"), {})}));

    // A commission row names its employee by text, not by key, and has to survive the removal.
    db.exec(QStringLiteral("insert into [员工提成] ([员工姓名],[消费编号]) values ('王芳','20250301001')"));
    EmployeeEditor::remove(wang);
    EXPECT_EQ(db.rows(kColumns), (QList<QVariantMap>{row(QStringLiteral("李娜"), QStringLiteral("美发师"), {}, {}, {})}));
    EXPECT_EQ(db.count(QStringLiteral("员工提成"), QStringLiteral("[员工姓名]='王芳'")), 1);
}
