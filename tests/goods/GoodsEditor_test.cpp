/*
 * Runs the goods editor against a test database and reads the tables back with plain SQL. Cases
 * that save start from shampoo(), a form the editor accepts, change some fields and hand it over.
 * An empty result means the item was stored, a returned refusal carries the message and the field
 * it belongs to, and a failure inside the database is thrown. An item and its opening stock sit in
 * two tables, so the tests check that both are written or deleted together.
 */
#include <gtest/gtest.h>

#include "goods/GoodsEditor.h"
#include "support/TestDb.h"

using goods::CommissionKind;
using goods::GoodsEditor;
using goods::GoodsField;
using goods::GoodsForm;

namespace {

// A fixed day, passed in as a parameter, lets the journal date be compared as exact text.
const QDate kToday(2025, 3, 7);

// A form that passes the checks, with text as a user would type it. The blanks around number, name
// and barcode are there on purpose: the stored values must come back without them.
GoodsForm shampoo() {
    GoodsForm f;
    f.number = QStringLiteral(" 0007 ");
    f.name = QStringLiteral(" 洗发水 ");
    f.category = QStringLiteral("洗护用品");
    f.barcode = QStringLiteral(" 6901234567890 ");
    f.model = QStringLiteral("500ml");
    f.unit = QStringLiteral("瓶");
    f.salePrice = QStringLiteral("38.50");
    f.purchasePrice = QStringLiteral("20.00");
    f.quantity = QStringLiteral("12.50");
    f.minDiscount = QStringLiteral("0.8");
    f.commission = QStringLiteral("5");
    f.commissionKind = CommissionKind::ByAmount;
    return f;
}

// Inserts straight into the table, so no check runs and no journal row appears. The number doubles
// as the name. The stock of 3.456 has more decimals than the form shows, so writing the displayed
// 3.46 back would be noticed.
void addRow(support::TestDb& db, const QString& number, const QString& category = QStringLiteral("洗护用品")) {
    db.exec(QStringLiteral("insert into [商品信息] ([商品编号],[商品名称],[所属类别],[数量]) values (:n,:n,:c,3.456)"),
            {{QStringLiteral("n"), number}, {QStringLiteral("c"), category}});
}

}  // namespace

// The next number is the last one plus one, padded with zeros to the width of the last and to at
// least four digits: "7" gives "0008", "000123" gives "000124", and "9999" grows to "10000". The
// input must consist of ASCII digits and be at most 2147483647, though the result may be one above
// that. Other input gives an empty string, meaning no proposal.
TEST(GoodsNumber, FollowsTheLastNumber) {
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("0041"), QStringLiteral("0042")},
        {QStringLiteral("0999"), QStringLiteral("1000")},
        {QStringLiteral("9999"), QStringLiteral("10000")},
        {QStringLiteral("99999"), QStringLiteral("100000")},
        {QStringLiteral("000123"), QStringLiteral("000124")},
        {QStringLiteral("7"), QStringLiteral("0008")},
        {QStringLiteral("2147483647"), QStringLiteral("2147483648")},
        {QStringLiteral("2147483648"), QString()},  // beyond a 32-bit number
        {QStringLiteral("A01"), QString()},
        {QStringLiteral("12a"), QString()},
        {QStringLiteral("+12"), QString()},
        {QStringLiteral(" 12"), QString()},
        {QStringLiteral("１２"), QString()},  // full-width digits are not ASCII
        {QString(), QString()},
    };
    for (const auto& [last, next] : cases) EXPECT_EQ(GoodsEditor::numberAfter(last), next) << last.toStdString();
}

TEST(GoodsNumber, ProposedFromTheMostRecentlyAddedItem) {
    support::TestDb db;
    // With no goods at all, numbering starts at 0001.
    EXPECT_EQ(GoodsEditor::proposeNumber(), QStringLiteral("0001"));
    addRow(db, QStringLiteral("0100"));
    addRow(db, QStringLiteral("0041"));  // added last, though not the largest number
    // The last row added decides, so the answer follows 0041 and not the larger 0100.
    EXPECT_EQ(GoodsEditor::proposeNumber(), QStringLiteral("0042"));
    addRow(db, QStringLiteral("X-9"));
    // A last number that cannot be counted on gives an empty proposal; the search does not go back
    // to 0041.
    EXPECT_EQ(GoodsEditor::proposeNumber(), QString());
}

TEST(GoodsEditor, RefusesWithTheFieldToFix) {
    support::TestDb db;
    // The duplicate case types " a01 " against this row, so the comparison must trim the number
    // and ignore case.
    addRow(db, QStringLiteral("A01"));
    // One way to spoil the form, with the exact refusal expected for it. Text and field are
    // compared together, because the dialog puts the focus on the box that the field names.
    struct Case {
        std::function<void(GoodsForm&)> change;
        common::Refusal refusal;
    };
    // Some cases also fix the order of the checks. A blank form lacks number and name too, yet is
    // refused for its category, so the category comes first. Size and syntax are told apart:
    // twenty nines read as an amount and get the limit message, while 1e309, past the range of a
    // double, is refused as no amount at all.
    const std::vector<Case> cases = {
        {[](GoodsForm& f) { f.category = QStringLiteral("  "); },
         common::refuse(QStringLiteral("所属类别不能为空！"), GoodsField::Category)},
        {[](GoodsForm& f) { f = GoodsForm{}; }, common::refuse(QStringLiteral("所属类别不能为空！"), GoodsField::Category)},
        {[](GoodsForm& f) { f.number = QStringLiteral(" "); },
         common::refuse(QStringLiteral("商品编号不能为空！"), GoodsField::Number)},
        {[](GoodsForm& f) {
             // Two faults at once: the missing name must be reported before the bad price.
             f.name.clear();
             f.salePrice = QStringLiteral("x");
         },
         common::refuse(QStringLiteral("商品名称不能为空！"), GoodsField::Name)},
        {[](GoodsForm& f) { f.number = QStringLiteral(" a01 "); },
         common::refuse(QStringLiteral("该商品编号已存在！"), GoodsField::Number)},
        {[](GoodsForm& f) { f.salePrice = QStringLiteral("1.2.3"); },
         common::refuse(QStringLiteral("预售单价不是有效的金额！"), GoodsField::SalePrice)},
        {[](GoodsForm& f) { f.salePrice = QStringLiteral("1e309"); },
         common::refuse(QStringLiteral("预售单价不是有效的金额！"), GoodsField::SalePrice)},
        {[](GoodsForm& f) { f.salePrice = QStringLiteral("38.505"); },
         common::refuse(QStringLiteral("预售单价最多只能有两位小数！"), GoodsField::SalePrice)},
        {[](GoodsForm& f) { f.salePrice = QString(20, QLatin1Char('9')); },
         common::refuse(QStringLiteral("预售单价不能超过99999999.99！"), GoodsField::SalePrice)},
        {[](GoodsForm& f) { f.purchasePrice = QStringLiteral("二十"); },
         common::refuse(QStringLiteral("进货单价不是有效的金额！"), GoodsField::PurchasePrice)},
        {[](GoodsForm& f) { f.purchasePrice = QStringLiteral("-5"); },
         common::refuse(QStringLiteral("进货单价不能是负数！"), GoodsField::PurchasePrice)},
        {[](GoodsForm& f) { f.quantity = QStringLiteral("."); },
         common::refuse(QStringLiteral("商品数量不是有效的数量！"), GoodsField::Quantity)},
        {[](GoodsForm& f) { f.quantity = QStringLiteral("-1"); },
         common::refuse(QStringLiteral("商品数量不能是负数！"), GoodsField::Quantity)},
        {[](GoodsForm& f) { f.quantity = QString(20, QLatin1Char('9')); },
         common::refuse(QStringLiteral("商品数量不能超过999999.00！"), GoodsField::Quantity)},
        {[](GoodsForm& f) { f.minDiscount = QStringLiteral("1.01"); },
         common::refuse(QStringLiteral("最低折扣不能超过1.00！"), GoodsField::MinDiscount)},
        {[](GoodsForm& f) { f.minDiscount = QStringLiteral("0.8折"); },
         common::refuse(QStringLiteral("最低折扣不是有效的折扣率！"), GoodsField::MinDiscount)},
        {[](GoodsForm& f) {
             // The commission kind picks the wording. By rate, the message speaks of 提成比例; by
             // amount, of 提成金额. Both point at the same field.
             f.commission = QStringLiteral("5%");
             f.commissionKind = CommissionKind::ByRate;
         },
         common::refuse(QStringLiteral("提成比例不是有效的比例！"), GoodsField::Commission)},
        {[](GoodsForm& f) {
             f.commission = QStringLiteral("150");
             f.commissionKind = CommissionKind::ByRate;
         },
         common::refuse(QStringLiteral("提成比例不能超过100.00！"), GoodsField::Commission)},
        {[](GoodsForm& f) { f.commission = QStringLiteral("5元"); },
         common::refuse(QStringLiteral("提成金额不是有效的金额！"), GoodsField::Commission)},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // A new copy for every case, so one change cannot leak into the next.
        GoodsForm f = shampoo();
        cases[i].change(f);
        const auto refusal = GoodsEditor::add(f, QStringLiteral("小王"), kToday);
        // This has to be an assertion that stops the test, since the next line dereferences the
        // optional.
        ASSERT_TRUE(refusal.has_value()) << "case " << i;
        EXPECT_EQ(*refusal, cases[i].refusal) << "case " << i << ": " << refusal->text.toStdString();
    }
    // The one item left is the row put in by addRow, and the journal is empty, so no refused form
    // left anything behind.
    EXPECT_EQ(db.count(QStringLiteral("商品信息")), 1);
    EXPECT_EQ(db.count(QStringLiteral("商品进退单")), 0);
}

TEST(GoodsEditor, AddStoresEveryColumnWithItsTypeAndTheOpeningStock) {
    support::TestDb db;
    // The result is an optional refusal; false means the item was saved.
    ASSERT_FALSE(GoodsEditor::add(shampoo(), QStringLiteral("小王"), kToday));
    // The typeof columns show how the database holds discount, commission and commission kind, so
    // a number bound as text would fail here even if it looked the same when read.
    const auto rows = db.rows(QStringLiteral(
        "select [商品编号],[商品名称],[预售单价],[数量],[最低折扣],[进货单价],[所属类别],[单位],[商品条码],[规格型号],"
        "[提成比例/金额],[提成类别],typeof([最低折扣]) as zk,typeof([提成比例/金额]) as tc,typeof([提成类别]) as lb "
        "from [商品信息]"));
    ASSERT_EQ(rows.size(), 1);
    // The text fields come back trimmed and the numbers as doubles. The commission kind is an
    // integer, 2 for ByAmount and 1 for ByRate.
    const QVariantMap expected{
        {QStringLiteral("商品编号"), QStringLiteral("0007")},
        {QStringLiteral("商品名称"), QStringLiteral("洗发水")},
        {QStringLiteral("预售单价"), 38.5},
        {QStringLiteral("数量"), 12.5},
        {QStringLiteral("最低折扣"), 0.8},
        {QStringLiteral("进货单价"), 20.0},
        {QStringLiteral("所属类别"), QStringLiteral("洗护用品")},
        {QStringLiteral("单位"), QStringLiteral("瓶")},
        {QStringLiteral("商品条码"), QStringLiteral("6901234567890")},
        {QStringLiteral("规格型号"), QStringLiteral("500ml")},
        {QStringLiteral("提成比例/金额"), 5.0},
        {QStringLiteral("提成类别"), qint64(2)},
        {QStringLiteral("zk"), QStringLiteral("real")},
        {QStringLiteral("tc"), QStringLiteral("real")},
        {QStringLiteral("lb"), QStringLiteral("integer")},
    };
    EXPECT_EQ(rows[0], expected);
    // Selecting every column makes the map comparison fail if the journal gains or loses one.
    const auto journal = db.rows(QStringLiteral("select * from [商品进退单]"));
    ASSERT_EQ(journal.size(), 1);
    // The opening stock is booked as a journal row with the item's own quantity, dated midnight of
    // the given day. The parentheses around the map keep the macro from splitting the braces at
    // their commas.
    EXPECT_EQ(journal[0], (QVariantMap{{QStringLiteral("日期"), QStringLiteral("2025-03-07 00:00:00")},
                                       {QStringLiteral("商品编号"), QStringLiteral("0007")},
                                       {QStringLiteral("数量"), 12.5},
                                       {QStringLiteral("操作员"), QStringLiteral("小王")},
                                       {QStringLiteral("备注"), QString()}}));
}

TEST(GoodsEditor, EmptyNumbersTakeTheirDefaults) {
    support::TestDb db;
    GoodsForm f = shampoo();
    f.salePrice.clear();
    f.purchasePrice.clear();
    f.quantity.clear();
    // A box holding a blank counts as empty, just like a cleared one.
    f.minDiscount = QStringLiteral(" ");
    f.commission.clear();
    f.commissionKind = CommissionKind::ByRate;
    ASSERT_FALSE(GoodsEditor::add(f, QStringLiteral("小王"), kToday));
    // An empty quantity becomes 1, while prices, discount and commission become 0.
    EXPECT_EQ(
        db.rows(QStringLiteral("select [预售单价],[进货单价],[数量],[最低折扣],[提成比例/金额],[提成类别] from [商品信息]")),
        (QList<QVariantMap>{{{QStringLiteral("预售单价"), 0.0},
                             {QStringLiteral("进货单价"), 0.0},
                             {QStringLiteral("数量"), 1.0},
                             {QStringLiteral("最低折扣"), 0.0},
                             {QStringLiteral("提成比例/金额"), 0.0},
                             {QStringLiteral("提成类别"), qint64(1)}}}));
    // The journal must use the same default as the item, otherwise the two stocks would differ
    // from the start.
    EXPECT_EQ(db.scalar(QStringLiteral("select [数量] from [商品进退单]")), QVariant(1.0));
}

TEST(GoodsEditor, ServicesAndEmptyStockWriteNoOpeningStock) {
    support::TestDb db;
    // A service gets no opening row even with a quantity of 8, and ordinary goods get none for
    // zero, however the zero is written.
    const std::vector<std::tuple<QString, QString, QString>> cases = {
        {QStringLiteral("0001"), QStringLiteral("服务类"), QStringLiteral("8")},
        {QStringLiteral("0002"), QStringLiteral("洗护用品"), QStringLiteral("0")},
        {QStringLiteral("0003"), QStringLiteral("洗护用品"), QStringLiteral("0.00")},
    };
    for (const auto& [number, category, quantity] : cases) {
        GoodsForm f = shampoo();
        f.number = number;
        f.category = category;
        f.quantity = quantity;
        ASSERT_FALSE(GoodsEditor::add(f, QStringLiteral("小王"), kToday));
    }
    EXPECT_EQ(db.count(QStringLiteral("商品信息")), 3);
    EXPECT_EQ(db.count(QStringLiteral("商品进退单")), 0);
    // The reserved name is compared exactly.
    GoodsForm f = shampoo();
    f.number = QStringLiteral("0004");
    // This begins with the reserved name but is an ordinary category, so the 12.50 in the form is
    // journalled.
    f.category = QStringLiteral("服务类项目");
    ASSERT_FALSE(GoodsEditor::add(f, QStringLiteral("小王"), kToday));
    EXPECT_EQ(db.count(QStringLiteral("商品进退单"), QStringLiteral("[商品编号]='0004'")), 1);
}

TEST(GoodsEditor, AddLandsWholeOrNotAtAll) {
    support::TestDb db;
    // The trigger makes the journal insert fail. An abort undoes just the failing statement, so
    // the item row disappears only if both inserts share a transaction.
    db.exec(
        QStringLiteral("create trigger no_journal before insert on [商品进退单] begin select raise(abort, '磁盘已满'); end"));
    EXPECT_THROW(GoodsEditor::add(shampoo(), QStringLiteral("小王"), kToday), std::exception);
    EXPECT_EQ(db.count(QStringLiteral("商品信息")), 0);
}

TEST(GoodsEditor, ModifyKeepsNumberAndStock) {
    support::TestDb db;
    addRow(db, QStringLiteral("0007"));
    GoodsForm f = shampoo();
    f.number = QStringLiteral("0007");
    // Text that would be refused if it were parsed, which proves that modify ignores the quantity.
    f.quantity = QStringLiteral("not read");  // the box is disabled and shows 3.46
    f.category = QStringLiteral("服务类");
    f.commissionKind = CommissionKind::ByRate;
    ASSERT_FALSE(GoodsEditor::modify(f));
    // The number finds the row and the stock keeps its third decimal, while name, category,
    // commission kind and barcode take the form's values.
    EXPECT_EQ(db.rows(QStringLiteral("select [商品编号],[商品名称],[数量],[所属类别],[提成类别],[商品条码] from [商品信息]")),
              (QList<QVariantMap>{{{QStringLiteral("商品编号"), QStringLiteral("0007")},
                                   {QStringLiteral("商品名称"), QStringLiteral("洗发水")},
                                   {QStringLiteral("数量"), 3.456},
                                   {QStringLiteral("所属类别"), QStringLiteral("服务类")},
                                   {QStringLiteral("提成类别"), qint64(1)},
                                   {QStringLiteral("商品条码"), QStringLiteral("6901234567890")}}}));
    EXPECT_EQ(db.count(QStringLiteral("商品进退单")), 0);
    // The limits that apply to add apply to modify as well.
    f.minDiscount = QStringLiteral("2");
    EXPECT_EQ(GoodsEditor::modify(f), (common::refuse(QStringLiteral("最低折扣不能超过1.00！"), GoodsField::MinDiscount)));
}

TEST(GoodsEditor, RemoveTakesTheStockJournalButNotTheHistory) {
    support::TestDb db;
    addRow(db, QStringLiteral("0007"));
    addRow(db, QStringLiteral("0008"));
    // Two journal rows for the item to be removed and one for its neighbour, so a delete without
    // the right condition would show.
    for (const char* n : {"0007", "0007", "0008"})
        db.exec(QStringLiteral("insert into [商品进退单] ([日期],[商品编号],[数量]) values ('2025-03-01 00:00:00',:n,2)"),
                {{QStringLiteral("n"), QString::fromLatin1(n)}});
    // Sales and points goods also refer to 0007. They are history and must outlive the item.
    db.exec(QStringLiteral("insert into [消费商品] ([消费编号],[商品编号],[数量]) values ('20250301001','0007',1)"));
    db.exec(QStringLiteral("insert into [积分商品] ([商品编号],[商品名称],[所得积分]) values ('0007','洗发水',10)"));

    GoodsEditor::remove(QStringLiteral("0007"));
    EXPECT_EQ(db.rows(QStringLiteral("select [商品编号] from [商品信息]")),
              (QList<QVariantMap>{{{QStringLiteral("商品编号"), QStringLiteral("0008")}}}));
    EXPECT_EQ(db.rows(QStringLiteral("select [商品编号] from [商品进退单]")),
              (QList<QVariantMap>{{{QStringLiteral("商品编号"), QStringLiteral("0008")}}}));
    EXPECT_EQ(db.count(QStringLiteral("消费商品")), 1);
    EXPECT_EQ(db.count(QStringLiteral("积分商品")), 1);

    // Both deletes or neither.
    db.exec(QStringLiteral("create trigger keep before delete on [商品信息] begin select raise(abort, '锁定'); end"));
    // The trigger blocks deleting the item, so the journal row of 0008 must still be there,
    // whichever delete runs first.
    EXPECT_THROW(GoodsEditor::remove(QStringLiteral("0008")), std::exception);
    EXPECT_EQ(db.count(QStringLiteral("商品进退单")), 1);
}

TEST(GoodsEditor, NumbersAndBarcodesAreLookedUpByIndex) {
    SKIP_ON_SERVER("reads the file engine's query plans");
    support::TestDb db;
    // Takes the statements from the data module itself, so the plans checked belong to the queries
    // the program holds.
    for (const QString& sql : {db.dm().ADOQ_spbhxx.sql(), db.dm().ADOQ_sptmxx.sql()}) {
        const auto plan = db.rows(
            QStringLiteral("explain query plan ") + sql,
            {{QStringLiteral("spbh"), QStringLiteral("1")}, {QStringLiteral("sptm"), QStringLiteral("1")}});
        ASSERT_FALSE(plan.isEmpty());
        // The detail text of the first plan step has to name an index.
        EXPECT_TRUE(plan[0].value(QStringLiteral("detail")).toString().contains(QStringLiteral("USING INDEX")))
            << plan[0].value(QStringLiteral("detail")).toString().toStdString();
    }
}
