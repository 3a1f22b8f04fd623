/*
 * Turns the chosen period into a pair of time bounds, runs two list queries and the takings
 * calculation over them, and shows the results in two grids and a page of labels. prepare comes
 * first, as showModal arranges, and leaves the lists empty until compute runs. print and
 * exportPage then work on whichever tab is in front. The two datasets live in the data module and
 * not in the window, so done closes them on the way out. The last figures are also kept as numbers
 * in shown_, which only the export reads.
 */
#include "reports/zhtj.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/Clock.h"
#include "common/Command.h"
#include "common/Messages.h"
#include "common/Session.h"
#include "common/Busy.h"
#include "common/buttonrow.h"
#include "common/datebox.h"
#include "common/grid.h"
#include "common/modal.h"
#include "data/DateText.h"
#include "data/GlossdeskDM.h"
#include "reports/Comprehensive.h"
#include "reports/StatsReport.h"
#include "reports/gridexport.h"
#include "reports/preview.h"

namespace {
// Both lists open empty: a range no row lies in.
const QString kEmptyBound = QStringLiteral("2010-01-01 00:00:00");
}  // namespace

TzhtjForm::TzhtjForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("综合统计"));
    resize(1000, 640);
    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    todayButton = new QRadioButton(QStringLiteral("当日数据"), this);
    monthButton = new QRadioButton(QStringLiteral("当月数据"), this);
    rangeButton = new QRadioButton(QStringLiteral("从"), this);
    auto* group = new QButtonGroup(this);
    for (QRadioButton* b : {todayButton, monthButton, rangeButton}) {
        group->addButton(b);
        top->addWidget(b);
        // toggled fires for the button going off as well as for the one going on, so the handler
        // ignores the sender and reads rangeButton. It reaches the date boxes through this when it
        // runs, so nothing may toggle a button before both boxes exist further down.
        connect(b, &QRadioButton::toggled, this, [this] {
            fromBox->setEnabled(rangeButton->isChecked());
            toBox->setEnabled(rangeButton->isChecked());
        });
    }
    fromBox = new common::DateBox(QStringLiteral("从"), this);
    toBox = new common::DateBox(QStringLiteral("至"), this);
    auto* toLabel = new QLabel(QStringLiteral("至"), this);
    toLabel->setBuddy(toBox);
    top->addWidget(fromBox);
    top->addWidget(toLabel);
    top->addWidget(toBox);
    top->addStretch(1);
    computeButton = new QPushButton(QStringLiteral("统计"), this);
    printButton = new QPushButton(QStringLiteral("打印"), this);
    exportButton = new QPushButton(QStringLiteral("导出"), this);
    exitButton = new QPushButton(QStringLiteral("退出"), this);
    top->addLayout(common::buttonRow({computeButton, printButton, exportButton, exitButton}));
    v->addLayout(top);

    tabs = new QTabWidget(this);
    salesGrid = new common::Grid(this);
    salesGrid->setAccessibleName(QStringLiteral("消费记录"));
    // The grid shows the data module's own dataset. prepare and compute reopen that same dataset
    // with new bounds instead of handing rows to the grid.
    salesGrid->bind(dm().ADOQ_spxfmx);
    salesGrid->setFitToContents(true);
    topUpGrid = new common::Grid(this);
    topUpGrid->setAccessibleName(QStringLiteral("充值记录"));
    topUpGrid->bind(dm().ADOQ_hycz);
    topUpGrid->setFitToContents(true);
    tabs->addTab(salesGrid, QStringLiteral("消费记录"));
    tabs->addTab(topUpGrid, QStringLiteral("充值记录"));
    auto* sheet = new QWidget(this);
    auto* sv = new QVBoxLayout(sheet);
    auto* head = new QHBoxLayout;
    periodLabel = new QLabel(sheet);
    operatorLabel = new QLabel(sheet);
    head->addWidget(periodLabel);
    head->addStretch(1);
    head->addWidget(operatorLabel);
    sv->addLayout(head);
    auto* grid = new QGridLayout;
    // blankFigureTexts fixes how many labels exist, filled row by row in three columns: index 4
    // lands in row 1, column 1.
    for (int i = 0; i < reports::blankFigureTexts().size(); ++i) {
        auto* l = new QLabel(sheet);
        l->setMinimumWidth(220);
        figures << l;
        grid->addWidget(l, i / 3, i % 3);
    }
    sv->addLayout(grid);
    auto* note = new QLabel(QStringLiteral("说明：消费金额包括所有消费的总和；实收现金是现金消费和现金交费的总和。"), sheet);
    note->setStyleSheet(QStringLiteral("color: red;"));
    sv->addWidget(note);
    sv->addStretch(1);
    tabs->addTab(sheet, QStringLiteral("综合数据"));
    v->addWidget(tabs);

    connect(computeButton, &QPushButton::clicked, this, [this] { compute(); });
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { exportPage(); });
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Texts go to labels by position, so the list may not be longer than figures, and its order must
// match that of blankFigureTexts.
void TzhtjForm::showFigures(const QList<QPair<QString, QString>>& texts) {
    for (int i = 0; i < texts.size(); ++i) figures[i]->setText(texts[i].first + texts[i].second);
}

void TzhtjForm::prepare() {
    common::runCommand([this] {
        todayButton->setChecked(true);
        fromBox->setDate(common::clock().today());
        toBox->setDate(common::clock().today());
        // Set by hand because setChecked sends no toggled signal when "当日数据" is already the
        // checked button.
        fromBox->setEnabled(false);
        toBox->setEnabled(false);
        // Both datasets are opened even though no rows are wanted, with the same instant as lower
        // and upper bound.
        for (data::Dataset* ds : {&dm().ADOQ_spxfmx, &dm().ADOQ_hycz}) {
            ds->clearFilter();
            ds->close();
            ds->setParam(QStringLiteral("time1"), kEmptyBound);
            ds->setParam(QStringLiteral("time2"), kEmptyBound);
            ds->open();
        }
        periodLabel->setText(QStringLiteral("统计时间："));
        operatorLabel->setText(QStringLiteral("操作员："));
        showFigures(reports::blankFigureTexts());
        // Without this, an export before the next "统计" would write the numbers of the previous
        // opening beside blank labels.
        shown_.reset();
        tabs->setCurrentIndex(0);
    });
}

void TzhtjForm::showModal() {
    prepare();
    common::runModal(*this);
}

// The bounds are settled before any dataset is touched, so a bad date box leaves the lists, labels
// and shown_ as they were. Only the range choice reads the boxes; day and month are worked out
// from the clock's date.
bool TzhtjForm::compute() {
    const QDate today = common::clock().today();
    reports::Bounds b;
    if (rangeButton->isChecked()) {
        const reports::BoxBounds boxes = reports::boxBounds(fromBox->text(), toBox->text());
        if (!boxes.bounds) {
            common::error(boxes.error);
            return false;
        }
        b = *boxes.bounds;
    } else {
        b = reports::periodBounds(monthButton->isChecked() ? reports::Period::Month : reports::Period::Today, today);
    }
    return common::runCommand([&] {
        common::BusyWork busy(QStringLiteral("正在统计，请稍候……"), &dm().mainADOC);
        // Both lists take the same bounds that takings gets below, which keeps the three tabs on
        // one period.
        for (data::Dataset* ds : {&dm().ADOQ_spxfmx, &dm().ADOQ_hycz}) {
            ds->close();
            ds->setParam(QStringLiteral("time1"), b.time1);
            ds->setParam(QStringLiteral("time2"), b.time2);
            ds->open();
        }
        const reports::Takings t = reports::takings(b);
        // The first ten characters are the date part: "2010-01-01 00:00:00" gives "2010-01-01".
        periodLabel->setText(QStringLiteral("统计时间：") + b.time1.left(10) + QStringLiteral(" 至 ") + b.time2.left(10));
        operatorLabel->setText(QStringLiteral("操作员：") + common::currentOperator());
        showFigures(reports::figureTexts(t));
        // Stored last: if a query or the calculation throws, the assignment is not reached and the
        // earlier figures stay.
        shown_ = t;
    });
}

// Heading for the two printed lists, built from the buttons, the boxes and the clock. The summary
// sheet takes its period from periodLabel instead.
QString TzhtjForm::periodLine(const QString& caption) const {
    const QString today = reports::boxText(common::clock().today());
    if (todayButton->isChecked()) return caption + today;
    // The first of the month is reached by going back day - 1 days: on the 15th, addDays(-14).
    if (monthButton->isChecked())
        return caption + reports::boxText(common::clock().today().addDays(1 - common::clock().today().day())) +
               QStringLiteral(" 至 ") + today;
    return caption + fromBox->text() + QStringLiteral(" 至 ") + toBox->text();
}

// The sheet is built from the label texts on the page and runs no query, so it prints what is on
// screen, including the blank figures before a first "统计".
reports::ReportDocument TzhtjForm::summarySheet() const {
    using namespace reports;
    ReportDocument doc;
    doc.name = QStringLiteral("综合统计数据");
    doc.paper = Paper::a4();
    doc.addTitle(QStringLiteral("综合统计数据"), Align::Center, boldFont(16));
    doc.addTitle(Line::leftRight(periodLabel->text(), operatorLabel->text()));
    doc.addTitle(Line::space(4));
    // Three columns without captions place the figures left, middle, right.
    for (int i = 0; i < 3; ++i) doc.addColumn(QString(), 0);
    QStringList shown;
    for (const QLabel* l : figures) shown << l->text();
    const QStringList texts = sheetFigureTexts(shown);
    // Each pass makes one printed line of up to three pieces, with j - i as the column from 0 to
    // 2. The min covers a short last line: with 7 texts the pass at i = 6 places one piece.
    for (int i = 0; i < texts.size(); i += 3) {
        QList<Piece> pieces;
        for (int j = i; j < std::min<qsizetype>(i + 3, texts.size()); ++j) pieces << Piece::at(j - i, texts[j]);
        doc.addTitle(Line::of(pieces, Font{11, false}));
        doc.addTitle(Line::space(3));
    }
    doc.addTitle(Line::text(QStringLiteral("打印时间：") + data::DateText::fromDateTime(common::clock().now())));
    return doc;
}

void TzhtjForm::print() {
    common::runCommand([this] {
        // The cases follow the order of the addTab calls in the constructor, as do those in
        // exportPage; moving a tab means changing both.
        switch (tabs->currentIndex()) {
        case 0:
            reports::showReport(reports::goodsLinesReport(periodLine(QStringLiteral("统计时间：")), dm().ADOQ_spxfmx));
            return;
        case 1: reports::showReport(reports::topUpReport(periodLine(QStringLiteral("充值时间：")), dm().ADOQ_hycz)); return;
        default: reports::showReport(summarySheet());
        }
    });
}

void TzhtjForm::exportPage() {
    common::runCommand([this] {
        switch (tabs->currentIndex()) {
        case 0: reports::exportGrid(*salesGrid, QStringLiteral("消费记录")); return;
        case 1: reports::exportGrid(*topUpGrid, QStringLiteral("充值记录")); return;
        default: {
            QList<QVariantList> rows;
            // Each heading label is cut at its full-width colon into a caption cell and a value
            // cell. value(1) gives an empty string where there is no second part, while indexing
            // would run past the list.
            for (QLabel* l : {periodLabel, operatorLabel}) {
                const QStringList parts = l->text().split(QStringLiteral("："));
                rows.append({parts.value(0), parts.value(1)});
            }
            // Figures as numbers, so the sheet can add them up.
            rows << reports::figureRows(shown_.value_or(reports::Takings{}));
            reports::exportRowsAsked({QStringLiteral("项目"), QStringLiteral("数值")}, rows, QStringLiteral("综合统计数据"));
        }
        }
    });
}

// QDialog's accept and reject both end here, so the lists are closed whichever way the window is
// left. The filters go too, since the datasets outlive the window.
void TzhtjForm::done(int r) {
    for (data::Dataset* ds : {&dm().ADOQ_spxfmx, &dm().ADOQ_hycz}) {
        ds->clearFilter();
        ds->close();
    }
    QDialog::done(r);
}
