/*
 * Writes spreadsheet rows to 商品信息, with a stock journal row for those that have a quantity. run
 * first turns the sheet into data rows and passes them all to check; only when no problem is found
 * does it open the transaction and write row by row. Both passes parse with the same number boxes,
 * and the write relies on that: it takes each parsed value without testing it again.
 */
#include "goods/GoodsImport.h"

#include <QHash>
#include <QSet>

#include "data/Amount.h"
#include "data/Connection.h"
#include "data/DateText.h"
#include "data/GlossdeskDM.h"
#include "data/Scratch.h"
#include "data/Sql.h"

namespace goods {

namespace {

// The order is that of the sheet's columns and indexes a row's cells. It also gives the insert's
// places, one higher since they count from 1: Number is 0 and goes to ?1, Unit is 4 and goes to
// ?5.
enum Column { Number, Name, Barcode, Model, Unit, SalePrice, PurchasePrice, Quantity, Category };

// An empty price cell is read as 0 rather than refused.
data::NumberBox priceBox() {
    data::NumberBox b;
    b.empty = 0.0;
    return b;
}

data::NumberBox quantityBox() {
    data::NumberBox b = data::quantityBox(2);
    b.empty = 0.0;
    return b;
}

}  // namespace

QList<common::RowProblem> GoodsImport::check(const QList<common::SheetRow>& rows) {
    QSet<QString> taken;
    for (const QString& n : data::listColumn(QStringLiteral("select [商品编号] from [商品信息]"), QStringLiteral("商品编号")))
        taken.insert(n.toLower());  // goods numbers compare without letter case
    // Maps a lower-cased number to the row where it first stood. Only the first sight is stored,
    // so with AB1 in rows 2 and 5 and ab1 in row 9, rows 5 and 9 both name row 2.
    QHash<QString, int> inFile;
    QList<common::RowProblem> problems;
    for (const common::SheetRow& r : rows) {
        QStringList why;
        const QString number = r.cells[Number];
        if (number.isEmpty())
            why.append(QStringLiteral("商品编号为空"));
        else if (taken.contains(number.toLower()))
            why.append(QStringLiteral("商品编号“%1”已存在").arg(number));
        else if (const int first = inFile.value(number.toLower()); first > 0)
            why.append(QStringLiteral("商品编号“%1”与第%2行重复").arg(number).arg(first));
        else
            inFile.insert(number.toLower(), r.number);
        if (r.cells[Name].isEmpty()) why.append(QStringLiteral("商品名称为空"));
        const std::pair<Column, QString> numbers[] = {{SalePrice, QStringLiteral("预售单价")},
                                                      {PurchasePrice, QStringLiteral("进货单价")}};
        for (const auto& [col, field] : numbers)
            if (const data::Typed t = data::parseAmount(r.cells[col], field, priceBox()); !t) why.append(t.refusal());
        if (const data::Typed t = data::parseQuantity(r.cells[Quantity], QStringLiteral("数量"), quantityBox()); !t)
            why.append(t.refusal());
        // A row reports all its reasons at once: an empty number and an unreadable price make one
        // problem holding both texts.
        if (!why.isEmpty()) problems.append({r.number, why.join(QStringLiteral("；"))});
    }
    return problems;
}

common::Check GoodsImport::run(const QList<QStringList>& sheet, const QString& operatorName, const QDate& today,
                               const common::ImportProgress& progress) {
    const QList<common::SheetRow> rows = common::dataRows(sheet, kColumns);
    if (const common::Check refused = common::problemsRefusal(check(rows))) return refused;
    auto& c = dm().mainADOC;
    // The statements below are declared after the transaction, so they are destroyed before it
    // when a row throws.
    data::Transaction t(c);
    // Every row was checked: the statements are prepared once for all rows.
    data::sql::Prepared goods(QStringLiteral(
        "insert into [商品信息] ([商品编号],[商品名称],[商品条码],[规格型号],[单位],[预售单价],[进货单价],[数量],"
        "[最低折扣],[提成比例/金额],[提成类别],[所属类别]) values (?1,?2,?3,?4,?5,?6,?7,?8,0,0,1,?9)"));
    data::sql::Prepared movement(
        QStringLiteral("insert into [商品进退单] ([日期],[商品编号],[数量],[操作员],[备注]) values (?1,?2,?3,?4,'')"));
    const QString day = data::DateText::fromDate(today);  // without a time
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList& cell = rows[i].cells;
        const double quantity = *data::parseQuantity(cell[Quantity], QStringLiteral("数量"), quantityBox());
        for (const Column text : {Number, Name, Barcode, Model, Unit}) goods.bind(text + 1, cell[text]);
        // No field name is passed: these cells have already been through check(), so no refusal
        // text is needed.
        goods.bind(6, *data::parseAmount(cell[SalePrice], {}, priceBox()));
        goods.bind(7, *data::parseAmount(cell[PurchasePrice], {}, priceBox()));
        goods.bind(8, quantity);
        // Between ?8 and ?9 the statement writes fixed values: discount 0, commission 0 and
        // commission kind 1, which is CommissionKind::ByRate.
        goods.bind(9, cell[Category]);
        goods.run();
        if (quantity != 0) {
            movement.bind(1, day);
            movement.bind(2, cell[Number]);
            movement.bind(3, quantity);
            movement.bind(4, operatorName);
            movement.run();
        }
        // The last report, with every row counted, still comes before the commit.
        common::reportProgress(progress, i + 1, static_cast<int>(rows.size()));
    }
    t.commit();
    return std::nullopt;
}

}  // namespace goods
