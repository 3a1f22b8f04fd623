/*
 * Sets up two goods windows, one for stock and purchases, one for what was sold. Each constructor
 * fills PageSpecs with filters, a dataset and report columns, and hands them to addPage. The
 * category and name filters are shared through helpers. Report columns start from a plain list, to
 * which totalled and further plain columns are appended in printing order.
 */
#include "reports/kcsptj.h"

#include <QLabel>
#include <QLayout>

#include "data/GlossdeskDM.h"
#include "goods/GoodsEditor.h"

using reports::ListColumn;
using reports::ListCriterion;
using reports::PageDates;
using reports::PageSpec;
using reports::TextCriterion;

namespace {

// Only the caption differs between pages; the column filtered is 所属类别 in each case.
ListCriterion categoryList(const QString& caption) {
    return {caption, QStringLiteral("所有类别"), &goods::GoodsEditor::categoryNames, QStringLiteral("所属类别")};
}
TextCriterion goodsName() { return {QStringLiteral("商品名称："), {QStringLiteral("商品名称")}}; }
const QString kPeriod = QStringLiteral("统计时间：");

}  // namespace

TkcsptjForm::TkcsptjForm(QWidget* parent) : StatsWindow(QStringLiteral("库存商品统计"), parent) {
    PageSpec stock;
    stock.tab = QStringLiteral("商品库存情况");
    // Stock is a present state without a period, so there is no date filter, and the period
    // caption of the report is left empty to match.
    stock.dates = PageDates::None;
    stock.texts = {goodsName()};
    stock.lists = {categoryList(QStringLiteral("商品类别："))};
    stock.master = &dm().ADODS_kcsptj;
    QList<ListColumn> stockColumns = reports::plainColumns(
        {QStringLiteral("商品编号"), QStringLiteral("商品名称"), QStringLiteral("预售单价"), QStringLiteral("进货单价")});
    stockColumns << ListColumn::total(QStringLiteral("数量")) << ListColumn::total(QStringLiteral("库存总价"))
                 << ListColumn::plain(QStringLiteral("最低折扣")) << ListColumn::plain(QStringLiteral("所属类别"));
    stock.report = {QStringLiteral("商品库存情况表"), {}, {}, stockColumns};
    addPage(stock);

    PageSpec moves;
    moves.tab = QStringLiteral("商品进退货情况");
    moves.dateCaption = QStringLiteral("统计日期：");
    moves.lists = {categoryList(QStringLiteral("所属类别："))};
    moves.texts = {goodsName()};
    moves.master = &dm().ADOQ_spjth;
    QList<ListColumn> moveColumns = reports::plainColumns(
        {QStringLiteral("商品编号"), QStringLiteral("商品名称"), QStringLiteral("进价"), QStringLiteral("售价")});
    moveColumns << ListColumn::total(QStringLiteral("进货数量")) << ListColumn::total(QStringLiteral("进货总价"))
                << ListColumn::plain(QStringLiteral("所属类别")) << ListColumn::plain(QStringLiteral("操作员"));
    moves.report = {QStringLiteral("商品进退货情况表"), {}, kPeriod, moveColumns};
    // addPage returns the finished page, whose layout takes the note as its last item.
    reports::StatsPage* page = addPage(moves);
    // Returns carry a minus sign, so the totals are net: 10 bought and -3 returned add up to 7.
    auto* note = new QLabel(QStringLiteral("负数为退货"), page);
    note->setStyleSheet(QStringLiteral("color: red;"));
    page->layout()->addWidget(note);
}

TspxftjForm::TspxftjForm(QWidget* parent) : StatsWindow(QStringLiteral("商品消费统计"), parent) {
    PageSpec summary;
    summary.tab = QStringLiteral("商品消费汇总");
    summary.dateCaption = QStringLiteral("统计日期：");
    summary.lists = {categoryList(QStringLiteral("所属类别："))};
    summary.texts = {goodsName()};
    summary.master = &dm().ADOQ_spxfhz;
    QList<ListColumn> summaryColumns = reports::plainColumns(
        {QStringLiteral("商品编号"), QStringLiteral("商品名称"), QStringLiteral("所属类别")});
    summaryColumns << ListColumn::total(QStringLiteral("消费数量")) << ListColumn::total(QStringLiteral("合计金额"));
    summary.report = {QStringLiteral("商品消费汇总表"), {}, kPeriod, summaryColumns};
    addPage(summary);

    // The copy takes over the date caption, category list and name filter, so both pages filter
    // alike. A filter changed in summary above changes here too; tab, master and report must be
    // replaced, or the page would repeat the summary.
    PageSpec lines = summary;
    lines.tab = QStringLiteral("商品消费明细");
    lines.master = &dm().ADOQ_spxfmx;
    lines.report = {reports::kGoodsLinesTitle, {}, kPeriod, reports::goodsLineColumns()};
    addPage(lines);
}
