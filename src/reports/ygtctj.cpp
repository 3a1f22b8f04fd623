/*
 * Shows employee commissions for a range of days: a summary per employee above, and the detail of
 * one employee below. The rows come from tables that the buildCommission functions fill, read
 * through two data sets of the shared data module. Each refresh therefore closes the data set,
 * rebuilds its table and opens it again, in that order. query() does this for both grids,
 * showDetail() for the detail alone, and done() leaves both data sets closed.
 */
#include "reports/ygtctj.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Clock.h"
#include "common/Command.h"
#include "common/Messages.h"
#include "common/Busy.h"
#include "common/buttonrow.h"
#include "common/datebox.h"
#include "common/grid.h"
#include "common/modal.h"
#include "data/GlossdeskDM.h"
#include "reports/CommissionStats.h"
#include "reports/StatsCriteria.h"
#include "reports/StatsReport.h"
#include "reports/preview.h"

namespace {

// A name no employee carries: the detail shows its columns and no rows.
const QString kNoEmployee = QStringLiteral("XXXYYYZZZ");

QGroupBox* group(const QString& title, QWidget* grid, QWidget* parent) {
    auto* g = new QGroupBox(title, parent);
    auto* l = new QVBoxLayout(g);
    l->addWidget(grid);
    return g;
}

// Runs the statement again, so that rows just written to the table appear; a data set that is
// closed already is simply opened.
void reopen(data::Dataset& ds) {
    ds.close();
    ds.open();
}

}  // namespace

TygtctjForm::TygtctjForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("员工提成统计"));
    resize(900, 640);
    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    fromBox = new common::DateBox(QStringLiteral("统计日期"), this);
    toBox = new common::DateBox(QStringLiteral("至"), this);
    nameEdit = new QLineEdit(this);
    nameEdit->setMaximumWidth(140);
    const QList<QPair<QString, QWidget*>> fields{
        {QStringLiteral("统计日期："), fromBox}, {QStringLiteral("至"), toBox}, {QStringLiteral("员工姓名："), nameEdit}};
    for (const auto& [caption, w] : fields) {
        auto* l = new QLabel(caption, this);
        l->setBuddy(w);
        top->addWidget(l);
        top->addWidget(w);
    }
    top->addStretch(1);
    queryButton = new QPushButton(QStringLiteral("查询"), this);
    printButton = new QPushButton(QStringLiteral("打印"), this);
    exitButton = new QPushButton(QStringLiteral("退出"), this);
    top->addLayout(common::buttonRow({queryButton, printButton, exitButton}));
    v->addLayout(top);
    summaryGrid = new common::Grid(this);
    summaryGrid->setAccessibleName(QStringLiteral("员工提成汇总"));
    summaryGrid->bind(dm().ADODS_ygtchz);
    summaryGrid->setFitToContents(true);
    detailGrid = new common::Grid(this);
    detailGrid->setAccessibleName(QStringLiteral("员工提成明细"));
    detailGrid->bind(dm().ADODS_ygtcmx);
    detailGrid->setFitToContents(true);
    v->addWidget(group(QStringLiteral("员工提成汇总"), summaryGrid, this), 1);
    v->addWidget(group(QStringLiteral("员工提成明细"), detailGrid, this), 1);

    connect(queryButton, &QPushButton::clicked, this, [this] { query(); });
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(nameEdit, &QLineEdit::returnPressed, this, [this] { query(); });
    // The detail follows clicks, not changes of the current row, so refilling the summary in
    // query() does not set off a second build.
    connect(summaryGrid, &QAbstractItemView::clicked, this, [this] { showDetail(); });
}

// Empties the tables between closing and opening, so both grids come up with their columns and
// without the rows of the last use. Unlike StatsPage::reset() it runs no statistics; that waits
// for "查询".
void TygtctjForm::prepare() {
    common::runCommand([this] {
        fromBox->setDate(common::clock().today());
        toBox->setDate(common::clock().today());
        nameEdit->clear();
        dm().ADODS_ygtchz.clearFilter();
        dm().ADODS_ygtchz.close();
        dm().ADODS_ygtcmx.close();
        reports::clearCommissionTables();
        dm().ADODS_ygtchz.open();
        dm().ADODS_ygtcmx.open();
    });
}

void TygtctjForm::showModal() {
    prepare();
    common::runModal(*this);
}

// Returns false with both grids untouched when the dates give no range. Otherwise the result is
// that of runCommand().
bool TygtctjForm::query() {
    const reports::BoxBounds b = reports::boxBounds(fromBox->text(), toBox->text());
    if (!b.bounds) {
        common::error(b.error);
        return false;
    }
    return common::runCommand([&] {
        common::BusyWork busy(QStringLiteral("正在统计，请稍候……"), &dm().mainADOC);
        data::Dataset& summary = dm().ADODS_ygtchz;
        summary.clearFilter();
        summary.close();
        reports::buildCommissionSummary(*b.bounds);
        summary.open();
        // The name narrows only what is shown: the summary was built from the dates alone, for no
        // particular employee. The old filter was dropped before the rebuild, so the criteria do
        // not add up from one query to the next.
        summary.setFilter(reports::Criteria().contains(QStringLiteral("员工姓名"), nameEdit->text()).filter());
        summaryGrid->applyLayout();
        // The detail starts with the employee in the first summary row. If no row is left, the
        // null value is replaced by kNoEmployee below, and the detail of the last query gives way
        // to an empty one.
        const QVariant first = summary.isEmpty() ? QVariant()
                                                 : summary.value(0, summary.columnIndex(QStringLiteral("员工姓名")));
        dm().ADODS_ygtcmx.close();
        reports::buildCommissionDetail(*b.bounds, first.isNull() ? kNoEmployee : first.toString());
        reopen(dm().ADODS_ygtcmx);
    });
}

// Rebuilds the detail for the current summary row and leaves the summary alone. The dates are
// checked again because the boxes can be edited between a query and a click.
bool TygtctjForm::showDetail() {
    const reports::BoxBounds b = reports::boxBounds(fromBox->text(), toBox->text());
    if (!b.bounds) {
        common::error(b.error);
        return false;
    }
    const QVariant name = summaryGrid->currentValue(QStringLiteral("员工姓名"));
    return common::runCommand([&] {
        dm().ADODS_ygtcmx.close();
        reports::buildCommissionDetail(*b.bounds, name.isNull() ? kNoEmployee : name.toString());
        reopen(dm().ADODS_ygtcmx);
    });
}

void TygtctjForm::print() {
    common::runCommand([this] {
        using reports::ListColumn;
        // The range is passed as the criteria text and the date text stays empty, whereas
        // StatsPage::report() passes its range as the date text.
        reports::showReport(
            reports::listReport(QStringLiteral("员工提成统计表"),
                                QStringLiteral("统计时间：") + fromBox->text() + QStringLiteral(" 至 ") + toBox->text(), {},
                                {ListColumn::plain(QStringLiteral("员工姓名")), ListColumn::total(QStringLiteral("服务总额")),
                                 ListColumn::total(QStringLiteral("提成金额"))},
                                dm().ADODS_ygtchz));
    });
}

// The data sets belong to the data module and not to this form, so the name filter is dropped here
// as well as the rows.
void TygtctjForm::done(int r) {
    dm().ADODS_ygtchz.clearFilter();
    dm().ADODS_ygtchz.close();
    dm().ADODS_ygtcmx.close();
    QDialog::done(r);
}
