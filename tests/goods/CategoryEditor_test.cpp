/*
 * Checks how goods categories are added, changed and removed, and which edits are refused. An edit
 * that goes through returns something that tests false, and a refused one returns a
 * common::Refusal, so ASSERT_FALSE here means success. The tests that write open a TestDb of their
 * own and empty the category table first, so that whole-table comparisons and counts hold.
 */
#include <gtest/gtest.h>

#include "goods/CategoryEditor.h"
#include "goods/GoodsEditor.h"
#include "support/TestDb.h"

using goods::CategoryEditor;

TEST(CategoryEditor, AddsAndModifiesTrimmedRowsByKey) {
    support::TestDb db;
    db.exec(QStringLiteral("delete from [商品类别]"));  // the test's own categories only
    ASSERT_FALSE(CategoryEditor::add(QStringLiteral(" 01 "), QStringLiteral(" 洗护用品 ")));
    ASSERT_FALSE(CategoryEditor::add(QString(), QStringLiteral("服务类")));
    ASSERT_FALSE(CategoryEditor::add(QStringLiteral("01"), QStringLiteral("美甲")));  // codes may repeat
    db.exec(QStringLiteral("insert into [商品信息] ([商品编号],[所属类别]) values ('0001','洗护用品')"));
    // Found only if add stored " 洗护用品 " without its outer spaces.
    const qint64 id = db.scalar(QStringLiteral("select [编号] from [商品类别] where [类别名称]='洗护用品'")).toLongLong();
    // The key picks the row, since codes may repeat; the new name is trimmed as well.
    ASSERT_FALSE(CategoryEditor::modify(id, QStringLiteral("02"), QStringLiteral("护理用品 ")));
    EXPECT_EQ(
        db.rows(QStringLiteral("select [类别编号],[类别名称] from [商品类别] order by [编号]")),
        (QList<QVariantMap>{
            {{QStringLiteral("类别编号"), QStringLiteral("02")}, {QStringLiteral("类别名称"), QStringLiteral("护理用品")}},
            {{QStringLiteral("类别编号"), QString()}, {QStringLiteral("类别名称"), QStringLiteral("服务类")}},
            {{QStringLiteral("类别编号"), QStringLiteral("01")}, {QStringLiteral("类别名称"), QStringLiteral("美甲")}}}));
    EXPECT_EQ(goods::GoodsEditor::categoryNames(),
              (QStringList{QStringLiteral("护理用品"), QStringLiteral("服务类"), QStringLiteral("美甲")}));
    // Goods keep the name they were given.
    EXPECT_EQ(db.scalar(QStringLiteral("select [所属类别] from [商品信息]")), QVariant(QStringLiteral("洗护用品")));

    // One of three categories goes, leaving two; the goods row stays, as it holds a category name
    // and not the key.
    CategoryEditor::remove(id);
    EXPECT_EQ(db.count(QStringLiteral("商品类别")), 2);
    EXPECT_EQ(db.count(QStringLiteral("商品信息")), 1);
}

TEST(CategoryEditor, NameIsRequired) {
    support::TestDb db;
    db.exec(QStringLiteral("delete from [商品类别]"));  // the test's own categories only
    // The comma operator runs the insert first, then yields the new row's key for id.
    const qint64 id = (db.exec(QStringLiteral("insert into [商品类别] ([类别编号],[类别名称]) values ('01','美甲')")),
                       db.scalar(QStringLiteral("select [编号] from [商品类别]")).toLongLong());
    // A name of blanks alone counts as empty, just as a null one does.
    const common::Refusal nameEmpty = common::refuse(QStringLiteral("类别名称不能为空！"), CategoryEditor::Name);
    EXPECT_EQ(CategoryEditor::add(QStringLiteral("02"), QStringLiteral("  ")), nameEmpty);
    EXPECT_EQ(CategoryEditor::modify(id, QStringLiteral("02"), QString()), nameEmpty);
    // The code is still 01 and there is one row, so neither refused call wrote anything.
    EXPECT_EQ(db.rows(QStringLiteral("select [类别编号],[类别名称] from [商品类别]")),
              (QList<QVariantMap>{{{QStringLiteral("类别编号"), QStringLiteral("01")},
                                   {QStringLiteral("类别名称"), QStringLiteral("美甲")}}}));
}

TEST(CategoryEditor, ServicesAreReservedByExactName) {
    EXPECT_EQ(CategoryEditor::refusalToModify(QStringLiteral("服务类")),
              common::refuse(QStringLiteral("[服务类]是系统保留类别，不能被修改！"), -1, common::MsgIcon::Warning));
    EXPECT_EQ(CategoryEditor::refusalToDelete(QStringLiteral("服务类")),
              common::refuse(QStringLiteral("[服务类]是系统保留类别，不能被删除！"), -1, common::MsgIcon::Warning));
    // A longer name, a shorter one and one with a leading space all pass: the comparison is whole
    // and untrimmed.
    for (const QString& other : {QStringLiteral("服务类别"), QStringLiteral("服务"), QStringLiteral(" 服务类")}) {
        EXPECT_FALSE(CategoryEditor::refusalToModify(other)) << other.toStdString();
        EXPECT_FALSE(CategoryEditor::refusalToDelete(other)) << other.toStdString();
    }
}
