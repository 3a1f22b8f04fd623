/*
 * Validates what was typed for a goods item, writes it to 商品信息, and supplies the proposed number,
 * the category names and the tree. add and modify both pass the form through check, which fills a
 * Values, and then through columns, which turns form and Values into SQL parameters. Stock is
 * written here only when an item is added, together with its journal row from StockMovement.
 */
#include "goods/GoodsEditor.h"

#include "data/Amount.h"
#include "data/Connection.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "data/Scratch.h"
#include "data/Sql.h"
#include "goods/StockMovement.h"

namespace goods {

namespace {

// A typed number through the one parser; empty takes the field's default.
data::Typed typed(const QString& text, const QString& field, data::NumberBox rule, double emptyValue) {
    rule.empty = emptyValue;
    return data::parseNumber(text, field, rule);
}

// The parsed numbers of a form; quantity is filled only when adding.
struct Values {
    double salePrice = 0;
    double purchasePrice = 0;
    double quantity = 0;
    double minDiscount = 0;
    double commission = 0;
};

// Tests the fields in turn and returns the first refusal with the field it concerns. Apart from
// quantity, out is filled only after the last test, so callers use it only when no refusal comes
// back.
common::Check check(const GoodsForm& f, bool adding, Values& out) {
    if (f.category.trimmed().isEmpty()) return common::refuse(QStringLiteral("所属类别不能为空！"), GoodsField::Category);
    const QString number = f.number.trimmed();
    if (number.isEmpty()) return common::refuse(QStringLiteral("商品编号不能为空！"), GoodsField::Number);
    if (f.name.trimmed().isEmpty()) return common::refuse(QStringLiteral("商品名称不能为空！"), GoodsField::Name);
    // When modifying, the number is the key of an existing row, so finding it is expected and the
    // lookup is skipped.
    if (adding && data::sql::row(dm().ADOQ_spbhxx.sql(), {{QStringLiteral("spbh"), number}}))
        return common::refuse(QStringLiteral("该商品编号已存在！"), GoodsField::Number);
    const data::Typed sale = typed(f.salePrice, QStringLiteral("预售单价"), {}, 0);
    if (!sale) return common::refuse(sale.refusal(), GoodsField::SalePrice);
    const data::Typed purchase = typed(f.purchasePrice, QStringLiteral("进货单价"), {}, 0);
    if (!purchase) return common::refuse(purchase.refusal(), GoodsField::PurchasePrice);
    if (adding) {
        // An empty box means 1 here, so an item added without a quantity starts with a stock of 1;
        // the import takes 0 instead.
        const data::Typed qty = typed(f.quantity, QStringLiteral("商品数量"), data::quantityBox(2), 1);
        if (!qty) return common::refuse(qty.refusal(), GoodsField::Quantity);
        out.quantity = qty.value();
    }
    // A rate above 1 would charge more than the price.
    const data::Typed rate = typed(f.minDiscount, QStringLiteral("最低折扣"), data::rateBox(), 0);
    if (!rate) return common::refuse(rate.refusal(), GoodsField::MinDiscount);
    // A commission by rate is held to a ceiling of 100, which would make no sense for an amount of
    // money; that one goes through a default box.
    data::NumberBox percent;
    percent.ceiling = 100;
    percent.kind = QStringLiteral("比例");
    const bool byAmount = f.commissionKind == CommissionKind::ByAmount;
    const data::Typed commission = byAmount ? typed(f.commission, QStringLiteral("提成金额"), {}, 0)
                                            : typed(f.commission, QStringLiteral("提成比例"), percent, 0);
    if (!commission) return common::refuse(commission.refusal(), GoodsField::Commission);
    out.salePrice = sale.value();
    out.purchasePrice = purchase.value();
    out.minDiscount = rate.value();
    out.commission = commission.value();
    return std::nullopt;
}

// The names match the placeholders that the insert and the update share. sl is left out because
// the update has no such placeholder; add() puts it in itself.
QVariantMap columns(const GoodsForm& f, const Values& v) {
    return {{QStringLiteral("spbh"), f.number.trimmed()},
            {QStringLiteral("spmc"), f.name.trimmed()},
            {QStringLiteral("sptm"), f.barcode.trimmed()},
            {QStringLiteral("ggxh"), f.model.trimmed()},
            {QStringLiteral("ysdj"), v.salePrice},
            {QStringLiteral("jhdj"), v.purchasePrice},
            {QStringLiteral("dw"), f.unit.trimmed()},
            {QStringLiteral("zdzk"), v.minDiscount},
            {QStringLiteral("tcbl"), v.commission},
            {QStringLiteral("sslb"), f.category.trimmed()},
            {QStringLiteral("tclb"), static_cast<int>(f.commissionKind)}};
}

}  // namespace

// A name with a stray space is not the service category, so add() trims before it asks.
bool isServiceCategory(const QString& category) { return category == kServiceCategory; }

QString GoodsEditor::numberAfter(const QString& last) {
    if (last.isEmpty()) return {};
    // toInt would also take a sign or surrounding spaces, so "+12" is turned away here before it
    // is converted.
    for (const QChar c : last)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return {};
    bool ok = false;
    const qint32 value = last.toInt(&ok);
    if (!ok) return {};
    // "0009" gives "0010", "12" gives "0013" and "00123" gives "00124"; "9999" gives "10000", as
    // padding never cuts. The sum is made in 64 bits, so 2147483647 does not overflow.
    const qsizetype width = std::max<qsizetype>(4, last.size());
    return QString::number(static_cast<qint64>(value) + 1).rightJustified(width, QLatin1Char('0'));
}

QString GoodsEditor::proposeNumber() {
    // The newest row by key decides, not the highest number, so the proposal can already be taken;
    // check() catches that on adding.
    const QStringList last = data::listColumn(
        QStringLiteral("select [商品编号] from [商品信息] order by [编号] desc limit 1"), QStringLiteral("商品编号"));
    return last.isEmpty() ? QStringLiteral("0001") : numberAfter(last.first());
}

QStringList GoodsEditor::categoryNames() {
    return data::listColumn(QStringLiteral("select [类别名称] from [商品类别] order by rowid"), QStringLiteral("类别名称"));
}

QList<TreeCategory> GoodsEditor::tree() {
    QList<TreeCategory> out;
    for (const QVariantMap& c : data::sql::rows(QStringLiteral("select [类别名称] from [商品类别] order by [编号]"))) {
        TreeCategory category{c.value(QStringLiteral("类别名称")).toString(), {}};
        // One query per category, matched by its name: goods whose category has no row in 商品类别 do
        // not appear in the tree, and a category without goods is kept with an empty list.
        const auto goods = data::sql::rows(
            QStringLiteral("select [商品编号],[商品名称],[预售单价] from [商品信息] where [所属类别]=:sslb"),
            {{QStringLiteral("sslb"), category.name}});
        for (const QVariantMap& g : goods)
            category.goods.append({g.value(QStringLiteral("商品编号")).toString(),
                                   g.value(QStringLiteral("商品名称")).toString(),
                                   g.value(QStringLiteral("预售单价")).toDouble()});
        out.append(category);
    }
    return out;
}

common::Check GoodsEditor::add(const GoodsForm& form, const QString& operatorName, const QDate& today) {
    Values v;
    if (auto refusal = check(form, true, v)) return refusal;
    QVariantMap params = columns(form, v);
    params.insert(QStringLiteral("sl"), v.quantity);
    data::Transaction t(dm().mainADOC);
    data::sql::execute(QStringLiteral("insert into [商品信息] ([商品编号],[商品名称],[商品条码],[规格型号],[预售单价],"
                                      "[进货单价],[单位],[数量],[最低折扣],[提成比例/金额],[所属类别],[提成类别]) values "
                                      "(:spbh,:spmc,:sptm,:ggxh,:ysdj,:jhdj,:dw,:sl,:zdzk,:tcbl,:sslb,:tclb)"),
                       params);
    if (!isServiceCategory(form.category.trimmed()) && v.quantity != 0)
        StockMovement::journal(form.number.trimmed(), v.quantity, operatorName, QString(QLatin1String("")), today);
    t.commit();
    return std::nullopt;
}

common::Check GoodsEditor::modify(const GoodsForm& form) {
    Values v;
    if (auto refusal = check(form, false, v)) return refusal;
    data::sql::execute(QStringLiteral("update [商品信息] set [商品名称]=:spmc,[商品条码]=:sptm,[规格型号]=:ggxh,"
                                      "[预售单价]=:ysdj,[进货单价]=:jhdj,[单位]=:dw,[最低折扣]=:zdzk,[提成比例/金额]=:tcbl,"
                                      "[所属类别]=:sslb,[提成类别]=:tclb where [商品编号]=:spbh"),
                       columns(form, v));
    return std::nullopt;
}

void GoodsEditor::remove(const QString& number) {
    const QVariantMap key{{QStringLiteral("spbh"), number}};
    // The journal rows refer to the item by its number, so both deletes share one transaction and
    // neither is kept without the other.
    data::Transaction t(dm().mainADOC);
    data::sql::execute(QStringLiteral("delete from [商品进退单] where [商品编号]=:spbh"), key);
    data::sql::execute(QStringLiteral("delete from [商品信息] where [商品编号]=:spbh"), key);
    t.commit();
}

}  // namespace goods
