/*
 * Runs the shared statistics page and the tabbed dialog that holds such pages. A PageSpec decides
 * which criteria boxes, grids and data sets a page has; the page keeps plain pointers to those
 * data sets and does not delete them. reset() puts the boxes back to their start and calls
 * query(), which checks the dates, turns the boxes into bounds and a filter, and fills the master
 * grid. openDetail() then reads the detail for the current master row, and does so again when that
 * row changes. The dialog resets its pages on opening and closes their data in done(), so each
 * opening starts from closed data sets.
 */
#include "reports/statspage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/Clock.h"
#include "common/Command.h"
#include "common/Messages.h"
#include "common/Busy.h"
#include "common/buttonrow.h"
#include "common/datebox.h"
#include "common/grid.h"
#include "common/modal.h"
#include "data/Dataset.h"
#include "data/DateText.h"
#include "reports/StatsCriteria.h"
#include "reports/StatsRange.h"
#include "reports/gridexport.h"
#include "reports/preview.h"

namespace reports {

namespace {

// A key no row carries: the detail grid shows its columns and no rows.
const QString kNoKey = QStringLiteral("XXXYYYZZZ");

// Turns a caption into an accessible name by dropping one full-width colon at the end: "消费日期："
// gives "消费日期". An ASCII colon stays.
QString nameOf(const QString& caption) {
    QString n = caption.trimmed();
    if (n.endsWith(QStringLiteral("："))) n.chop(1);
    return n;
}

QLabel* captionFor(const QString& caption, QWidget* buddy, QWidget* parent) {
    auto* l = new QLabel(caption, parent);
    l->setBuddy(buddy);
    return l;
}

}  // namespace

// The argument is moved into spec_ before the body runs, so the body must read spec_ and not spec,
// which no longer holds its contents.
StatsPage::StatsPage(PageSpec spec, QWidget* parent) : QWidget(parent), spec_(std::move(spec)) {
    auto* outer = new QVBoxLayout(this);
    auto* first = new QHBoxLayout;
    // Without dates both boxes stay null. Code that touches them must first look at spec_.dates or
    // at the pointer, as reset() and report() do.
    if (spec_.dates != PageDates::None) {
        fromBox = new common::DateBox(nameOf(spec_.dateCaption), this);
        toBox = new common::DateBox(QStringLiteral("至"), this);
        first->addWidget(captionFor(spec_.dateCaption, fromBox, this));
        first->addWidget(fromBox);
        first->addWidget(captionFor(QStringLiteral("至"), toBox, this));
        first->addWidget(toBox);
    }
    for (const ListCriterion& c : spec_.lists) {
        auto* box = new QComboBox(this);
        box->setAccessibleName(nameOf(c.caption));
        box->setMinimumWidth(110);
        first->addWidget(captionFor(c.caption, box, this));
        first->addWidget(box);
        // listBoxes runs parallel to spec_.lists, and textBoxes to spec_.texts: box i belongs to
        // criterion i. Lookup, reset and filter all index by this, so a box must be added for each
        // criterion, in the same order.
        listBoxes << box;
    }
    first->addStretch(1);
    auto* second = new QHBoxLayout;
    for (const TextCriterion& c : spec_.texts) {
        auto* edit = new QLineEdit(this);
        edit->setMaximumWidth(140);
        second->addWidget(captionFor(c.caption, edit, this));
        second->addWidget(edit);
        textBoxes << edit;
        connect(edit, &QLineEdit::returnPressed, this, [this] { query(); });
    }
    second->addStretch(1);
    queryButton = new QPushButton(QStringLiteral("查询"), this);
    printButton = new QPushButton(QStringLiteral("打印"), this);
    exportButton = new QPushButton(QStringLiteral("导出"), this);
    exitButton = new QPushButton(QStringLiteral("退出"), this);
    exportButton->setVisible(spec_.exportable);
    second->addLayout(common::buttonRow({queryButton, printButton, exportButton, exitButton}));
    outer->addLayout(first);
    outer->addLayout(second);

    grid = new common::Grid(this);
    grid->setAccessibleName(spec_.tab);
    outer->addWidget(grid, 3);
    if (spec_.master) {
        grid->bind(*spec_.master);
        grid->setFitToContents(true);
        grid->setHiddenColumns(spec_.hiddenMaster);
    }
    if (spec_.detail) {
        auto* bar = new QLabel(spec_.detailCaption, this);
        bar->setStyleSheet(QStringLiteral("background: rgb(0, 70, 140); color: white; padding: 3px;"));
        outer->addWidget(bar);
        detailGrid = new common::Grid(this);
        detailGrid->setAccessibleName(spec_.detailCaption.trimmed());
        detailGrid->bind(*spec_.detail);
        detailGrid->setFitToContents(true);
        outer->addWidget(detailGrid, 2);
        // Connected after bind(): a Qt view that is given a new model gets a new selection model
        // too, and a connection to the earlier one would no longer fire.
        connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this] { common::runCommand([this] { openDetail(); }); });
    }

    connect(queryButton, &QPushButton::clicked, this, [this] { query(); });
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { exportRows(); });
    connect(exitButton, &QPushButton::clicked, this, &StatsPage::exitRequested);
}

// Finds the box by its exact caption, colon included. An unknown or empty caption that matches no
// criterion gives nullptr, which report() takes as "print no criteria line". With equal captions
// the first one wins.
QComboBox* StatsPage::list(const QString& caption) const {
    for (int i = 0; i < spec_.lists.size(); ++i)
        if (spec_.lists[i].caption == caption) return listBoxes[i];
    return nullptr;
}

QLineEdit* StatsPage::text(const QString& caption) const {
    for (int i = 0; i < spec_.texts.size(); ++i)
        if (spec_.texts[i].caption == caption) return textBoxes[i];
    return nullptr;
}

void StatsPage::reset(const QDate& today) {
    common::runCommand([&] {
        for (int i = 0; i < spec_.lists.size(); ++i) {
            // The entry for no restriction comes first, so index 0 below selects it. A criterion
            // without a values function offers this entry alone.
            QStringList entries{spec_.lists[i].noRestriction};
            if (spec_.lists[i].values) entries << spec_.lists[i].values();
            listBoxes[i]->clear();
            listBoxes[i]->addItems(entries);
            listBoxes[i]->setCurrentIndex(0);
        }
        for (QLineEdit* e : textBoxes) e->clear();
        if (fromBox) {
            if (spec_.dates == PageDates::Filter) {
                fromBox->clear();
                toBox->clear();
            } else {
                fromBox->setDate(today);
                toBox->setDate(today);
            }
        }
        // Closing makes the query() below read from the database again; on a page without a range,
        // an open master would only be filtered anew.
        if (spec_.master) spec_.master->close();
    });
    query();
}

// The criteria as a filter; query() has checked the date boxes already.
data::Filter StatsPage::criteriaFilter() const {
    // An empty date box adds no condition, so one filled box gives a range open on the other side.
    // With 5 March in the first box alone, rows from the start of that day on remain, with no
    // upper limit.
    Criteria c;
    if (spec_.dates == PageDates::Filter) {
        for (common::DateBox* box : {fromBox, toBox}) {
            const auto day = data::DateText::parseDate(box->text().trimmed());
            if (!day) continue;  // an empty box
            if (box == fromBox)
                c.atLeast(spec_.dateColumn, data::DateText::dayStart(*day));
            else
                c.atMost(spec_.dateColumn, data::DateText::dayEnd(*day));
        }
    }
    // The caption for no restriction is passed along with the chosen text, so that it can be told
    // apart from a value to filter by.
    for (int i = 0; i < spec_.lists.size(); ++i)
        c.choice(spec_.lists[i].column, listBoxes[i]->currentText(), spec_.lists[i].noRestriction);
    for (int i = 0; i < spec_.texts.size(); ++i) c.containsAny(spec_.texts[i].columns, textBoxes[i]->text());
    return c.filter();
}

// Returns false before any row changes when there is no master or a date is wrong; after that the
// result is that of runCommand(). An error found in the boxes is shown here, so callers need not
// report it.
bool StatsPage::query() {
    if (!spec_.master) return false;
    std::optional<Bounds> bounds;
    if (spec_.dates == PageDates::Range) {
        const BoxBounds b = boxBounds(fromBox->text(), toBox->text());
        if (!b.bounds) {
            common::error(b.error);
            return false;
        }
        bounds = b.bounds;
    }
    if (spec_.dates == PageDates::Filter) {
        // Both boxes are checked before the rows change.
        for (common::DateBox* box : {fromBox, toBox})
            if (!box->text().trimmed().isEmpty() && !data::DateText::parseDate(box->text().trimmed())) {
                common::error(notADate(box->text()));
                return false;
            }
    }
    return common::runCommand([&] {
        common::BusyWork busy(QStringLiteral("正在查询，请稍候……"), &spec_.master->connection());
        data::Dataset& ds = *spec_.master;
        // This query's criteria replace the last ones, and the statement runs
        // once: with new bounds it is opened with the filter in place; rows
        // read once are filtered anew.
        const data::Filter criteria = criteriaFilter();
        // A Range page has bounds on each query and so runs its statement each time. A Filter or
        // None page gets here only while the master is closed, normally once after reset(); a
        // second click on "查询" takes the other branch and just filters the rows already read.
        if (bounds || !ds.isOpen()) {
            ds.close();
            if (bounds) {
                ds.setParam(QStringLiteral("time1"), bounds->time1);
                ds.setParam(QStringLiteral("time2"), bounds->time2);
            }
            ds.setFilter(criteria);
            ds.open();
        } else {
            ds.setFilter(criteria);
        }
        grid->applyLayout();
        // Called directly, so that the detail fits the new rows even if the grid announces no
        // change of its current row.
        openDetail();
    });
}

// Reads the detail for the current master row. A closed master, no current row or a null key all
// lead to kNoKey, so the statement still runs and the grid keeps its columns. A spec with a detail
// must name a master as well, since it is used here untested.
void StatsPage::openDetail() {
    if (!spec_.detail) return;
    const QVariant key = spec_.master->isOpen() && grid->currentRow() >= 0 ? grid->currentValue(spec_.detailKey)
                                                                           : QVariant(kNoKey);
    spec_.detail->close();
    spec_.detail->setParam(QStringLiteral("xfbh"), key.isNull() ? QVariant(kNoKey) : key);
    spec_.detail->open();
    detailGrid->applyLayout();
}

// Needs a master, which print() checks before calling. The date line joins caption and both box
// texts, such as "消费日期：" + from + " 至 " + to; it stays empty when the page has no date boxes or
// the report no date caption.
ReportDocument StatsPage::report() {
    const PageReport& r = spec_.report;
    QString criteria;
    if (QComboBox* box = list(r.criteriaCaption)) criteria = r.criteriaCaption + box->currentText();
    QString dates;
    if (!r.dateCaption.isEmpty() && fromBox) dates = r.dateCaption + fromBox->text() + QStringLiteral(" 至 ") + toBox->text();
    return listReport(r.title, criteria, dates, r.columns, *spec_.master);
}

void StatsPage::print() {
    if (!spec_.master || !spec_.master->isOpen()) return;
    common::runCommand([this] { showReport(report()); });
}

void StatsPage::exportRows() {
    // A page whose report has no title passes its tab name instead.
    common::runCommand([this] { exportGrid(*grid, spec_.report.title.isEmpty() ? spec_.tab : spec_.report.title); });
}

// Either data set may be absent. The filter is dropped as well as the rows, because the data sets
// are not the page's own and would otherwise keep its criteria.
void StatsPage::closeData() {
    for (data::Dataset* ds : {spec_.master, spec_.detail}) {
        if (!ds) continue;
        ds->clearFilter();
        ds->close();
    }
}

StatsWindow::StatsWindow(const QString& caption, QWidget* parent) : QDialog(parent) {
    setWindowTitle(caption);
    resize(1000, 640);
    auto* v = new QVBoxLayout(this);
    tabs = new QTabWidget(this);
    // A window with a single page shows no tab bar.
    tabs->setTabBarAutoHide(true);
    v->addWidget(tabs);
}

StatsPage* StatsWindow::addPage(PageSpec spec) {
    // Copied first, because spec is moved into the page on the next line.
    const QString tab = spec.tab;
    auto* p = new StatsPage(std::move(spec), this);
    tabs->addTab(p, tab);
    pages_ << p;
    // Leaving by a page's "退出" goes through reject() to done(), so the data of all pages is
    // closed, not just that of the page clicked.
    connect(p, &StatsPage::exitRequested, this, &QDialog::reject);
    return p;
}

void StatsWindow::prepare() {
    const QDate today = common::clock().today();
    // Each page runs its query here, including those on tabs not yet shown.
    for (StatsPage* p : pages_) p->reset(today);
    resetExtra();
    tabs->setCurrentIndex(0);
}

void StatsWindow::showModal() {
    prepare();
    common::runModal(*this);
}

// QDialog sends accept, reject and the window's close button through done(), which makes this the
// one place to release the data. It happens before the base class hides the dialog and ends the
// modal loop.
void StatsWindow::done(int r) {
    for (StatsPage* p : pages_) p->closeData();
    closeExtra();
    QDialog::done(r);
}

}  // namespace reports
