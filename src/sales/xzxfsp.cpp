/*
 * Lets the operator pick goods for a ticket from a searchable list or a tree, and remove lines
 * already chosen. Clicks and keys in either view end in select(), which fills number_, name_,
 * price_ and rate_; adding and custom pricing both work from these fields. The dialog changes no
 * ticket line itself: it emits chosen or removeRequested, and showTotals() displays the totals it
 * is handed. pick() opens the goods dataset, resets the selection, runs the dialog and closes the
 * dataset again.
 */
#include "sales/xzxfsp.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/Messages.h"
#include "common/editdialog.h"
#include "common/grid.h"
#include "common/modal.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "common/formkeys.h"
#include "goods/goodstree.h"
#include "sales/zdydj.h"

TxzxfspForm* xzxfspForm = nullptr;

TxzxfspForm::TxzxfspForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("选择消费商品"));
    buildGoodsPages();
    buildChosenGoods();
    layOut();
    connectCommands();
}

// Every goods twice: a searchable list and the tree of the goods kinds.
void TxzxfspForm::buildGoodsPages() {
    pages = new QTabWidget(this);
    auto* listPage = new QWidget(pages);
    searchEdit = new QLineEdit(listPage);
    goodsGrid = new common::Grid(listPage);
    goodsGrid->setAccessibleName(QStringLiteral("消费项目（清单）"));
    goodsGrid->bind(dm().ADODS_xzxfsp,
                    {{QStringLiteral("编号"), 55},
                     {QStringLiteral("商品名称"), 110},
                     {QStringLiteral("单价"), 50},
                     {QStringLiteral("库存量"), 50},
                     {QStringLiteral("最低折扣"), 60}},
                    false);
    auto* lf = new QFormLayout;
    lf->addRow(QStringLiteral("商品编号或名称："), searchEdit);
    auto* lv = new QVBoxLayout(listPage);
    lv->addLayout(lf);
    lv->addWidget(goodsGrid);
    goodsTree = new QTreeWidget(pages);
    goodsTree->setAccessibleName(QStringLiteral("消费项目（列表）"));
    pages->addTab(listPage, QStringLiteral("消费项目（清单）"));
    pages->addTab(goodsTree, QStringLiteral("消费项目（列表）"));
}

// The lines of the ticket so far, with their totals, and the quantity the
// next goods is added with.
void TxzxfspForm::buildChosenGoods() {
    selectedGrid = new common::Grid(this);
    selectedGrid->setAccessibleName(QStringLiteral("已选商品"));
    selectedGrid->bind(dm().ADODS_tmpxfsp, {{QStringLiteral("商品名称"), 110},
                                            {QStringLiteral("单价"), 55},
                                            {QStringLiteral("打折率"), 50},
                                            {QStringLiteral("数量"), 45},
                                            {QStringLiteral("合计金额"), 65}});
    selectedGrid->setHiddenColumns({QStringLiteral("商品编号"), QStringLiteral("折后单价")});
    selectedGrid->datasetModel()->setMoneyColumns({QStringLiteral("单价"), QStringLiteral("合计金额")});
    quantityEdit = new QLineEdit(this);
    common::numericBox(quantityEdit, -1, QStringLiteral("1"));
    quantityTotalEdit = new QLineEdit(this);
    quantityTotalEdit->setReadOnly(true);
    amountTotalEdit = new QLineEdit(this);
    amountTotalEdit->setReadOnly(true);
    addButton = new QPushButton(QStringLiteral("增加"), this);
    removeButton = new QPushButton(QStringLiteral("删除"), this);
    returnButton = new QPushButton(QStringLiteral("返回"), this);
}

// The goods on the left, the chosen lines on the right, the commands between.
void TxzxfspForm::layOut() {
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("已选商品"), this));
    right->addWidget(selectedGrid);
    auto* totals = new QFormLayout;
    totals->addRow(QStringLiteral("数量合计："), quantityTotalEdit);
    totals->addRow(QStringLiteral("金额合计："), amountTotalEdit);
    right->addLayout(totals);
    auto* middle = new QVBoxLayout;
    auto* qf = new QFormLayout;
    qf->addRow(QStringLiteral("消费数目："), quantityEdit);
    middle->addStretch();
    middle->addLayout(qf);
    middle->addWidget(addButton);
    middle->addWidget(removeButton);
    middle->addStretch();
    middle->addWidget(returnButton);
    auto* h = new QHBoxLayout(this);
    h->addWidget(pages, 3);
    h->addLayout(middle, 1);
    h->addLayout(right, 3);
    setFixedSize(900, 480);
    // Push buttons in a QDialog are auto-default, so Enter in a text box would click one of them.
    // The loop runs after buildChosenGoods() has made the buttons, since it reaches only those
    // that exist by now.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
}

void TxzxfspForm::connectCommands() {
    // Mouse events arrive at a view's viewport and key events at the view itself, so the grid
    // needs the filter on both.
    goodsGrid->viewport()->installEventFilter(this);
    goodsGrid->installEventFilter(this);
    searchEdit->installEventFilter(this);
    // Moving through the list by keyboard selects as a click does; the row
    // made current when the list opens selects nothing.
    connect(goodsGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& cur) {
        if (goodsGrid->hasFocus()) selectListRow(cur.row());
    });
    goodsTree->viewport()->installEventFilter(this);
    // Each change of the search text filters the open dataset by name or number; blank text
    // removes the filter and brings back the whole list.
    connect(searchEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString t = text.trimmed();
        dm().ADODS_xzxfsp.setFilter(t.isEmpty() ? data::Filter()
                                                : data::Filter::contains(QStringLiteral("商品名称"), t) ||
                                                      data::Filter::contains(QStringLiteral("编号"), t));
    });
    // Selects the row again before adding, so the goods added are those under the double click.
    connect(goodsGrid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        selectListRow(i.row());
        addClick();
    });
    connect(goodsTree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // The first press of the double click has already selected the goods in eventFilter();
        // this test just keeps a double click on a kind from adding the goods selected before.
        if (goods::goodsOf(item)) addClick();
    });
    connect(addButton, &QPushButton::clicked, this, &TxzxfspForm::addClick);
    connect(removeButton, &QPushButton::clicked, this, &TxzxfspForm::removeClick);
    connect(returnButton, &QPushButton::clicked, this, &TxzxfspForm::close);
}

void TxzxfspForm::pick(const sales::Rates& rates, const sales::TicketTotals& totals) {
    // Kept for select(), which works out the rate of each goods from it while the dialog is open.
    rates_ = rates;
    // The dataset must be open before the grid is laid out and before selectListRow() can accept a
    // row.
    dm().ADODS_xzxfsp.reopen();
    goodsGrid->applyLayout();
    goods::fillGoodsTree(goodsTree);
    searchEdit->clear();
    quantityEdit->setText(QStringLiteral("1.00"));
    // Forgets the goods selected in the last run, so the dialog starts without a selection carried
    // over from another ticket.
    number_.clear();
    name_.clear();
    price_ = 0;
    rate_ = 1;
    showTotals(totals);
    pages->setCurrentIndex(0);
    selectedGrid->applyLayout();
    searchEdit->setFocus();
    common::runModal(*this);
    // Done after the modal run, so the filter and the open dataset do not outlast the dialog,
    // however it was left.
    dm().ADODS_xzxfsp.clearFilter();
    dm().ADODS_xzxfsp.close();
}

void TxzxfspForm::showTotals(const sales::TicketTotals& totals) {
    quantityTotalEdit->setText(data::Money::fixed2(totals.quantity));
    amountTotalEdit->setText(data::Money::fixed2(totals.amount));
    selectedGrid->applyLayout();
}

// The one place that sets the selection. The rate is fixed here, at selection time, while the
// quantity is read later in addClick().
void TxzxfspForm::select(const QString& number, const QString& name, double price) {
    number_ = number;
    name_ = name;
    price_ = price;
    rate_ = sales::lineRate(number, rates_);
}

void TxzxfspForm::selectListRow(int row) {
    data::Dataset& ds = dm().ADODS_xzxfsp;
    // Rejects -1 from a grid without a current row, a closed dataset, and rows beyond those
    // fetched so far. The previous selection then stays as it is.
    if (row < 0 || !ds.isOpen() || row >= ds.fetchedCount()) return;
    // Moves the dataset's own cursor, because field() reads from the current record.
    ds.moveTo(row);
    select(ds.field(QStringLiteral("编号")).toString(), ds.field(QStringLiteral("商品名称")).toString(),
           ds.field(QStringLiteral("单价")).toDouble());
}

bool TxzxfspForm::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // From the search box down into the goods found; Enter there adds one.
        if (o == searchEdit && (key == Qt::Key_Down || enter)) {
            goodsGrid->setFocus();
            // With no current row, -1 becomes 0 and the first match is selected. If the search
            // found nothing, row 0 is not below a fetched count of 0, so selectListRow() turns it
            // down.
            selectListRow(std::max(0, goodsGrid->currentRow()));
            // Returning true consumes the key, so the search box does not handle it too.
            return true;
        }
        if (o == goodsGrid && enter) {
            // The row made current at opening has selected nothing yet, so Enter selects it before
            // adding.
            selectListRow(goodsGrid->currentRow());
            addClick();
            return true;
        }
    }
    if (o == goodsGrid->viewport() && e->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(e);
        const QModelIndex i = goodsGrid->indexAt(m->position().toPoint());
        // A click below the last row has no valid index and changes nothing.
        if (i.isValid()) {
            selectListRow(i.row());
            // The selection comes first, because customPrice() takes its goods from the selected
            // fields and not from the click.
            if (m->button() == Qt::RightButton) customPrice();
        }
    } else if (o == goodsTree->viewport() && e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        // Reads the item under the pointer instead of the tree's current item, as the filter sees
        // the press before the tree does.
        if (const auto g = goods::goodsOf(goodsTree->itemAt(m->position().toPoint()))) {
            select(g->number, g->name, g->price);
            if (m->button() == Qt::RightButton) customPrice();
        }
    }
    // Mouse events are passed on even after a selection, so the views still do their own
    // highlighting and expanding.
    return QDialog::eventFilter(o, e);
}

void TxzxfspForm::addClick() {
    if (!hasSelection()) return;
    data::NumberBox rule = data::quantityBox(2);
    rule.empty = 0;  // an empty box gets the message of a zero
    const std::optional<double> quantity = common::quantityOf(quantityEdit, QStringLiteral("消费数目"), rule);
    if (!quantity) return;
    // Zero gets its own message and puts the focus back in the quantity box; nothing is emitted.
    if (*quantity == 0) {
        common::error(QStringLiteral("消费数目不能为空或零！"));
        quantityEdit->setFocus();
        return;
    }
    // The goods are looked up again by number, while price and rate are those stored at selection.
    // The selection is not cleared, so pressing the button again emits the same goods once more.
    Q_EMIT chosen({sales::Goods::byNumber(number_), number_, name_, price_, rate_, *quantity,
                   sales::LineAmounts::atRate(price_, rate_, *quantity)});
}

void TxzxfspForm::removeClick() {
    const QVariantMap r = common::currentRecord(selectedGrid, common::NoneChosen::FirstRow);
    // With no lines on the ticket there is no record, and the button does nothing.
    if (r.isEmpty()) return;
    // The quantity and amount go along with the line's key, so the receiver has the figures of the
    // line without reading it again.
    Q_EMIT removeRequested(r.value(QStringLiteral("编号")).toLongLong(), r.value(QStringLiteral("数量")).toDouble(),
                           r.value(QStringLiteral("合计金额")).toDouble());
}

void TxzxfspForm::customPrice() {
    if (!hasSelection()) return;
    // The line from the price dialog leaves through the same signal as one from addClick(), but
    // the quantity typed in this window is not handed to it. Cancelling gives no line and emits
    // nothing.
    if (const auto line = zdydjForm->choose(number_, name_, price_, rate_)) Q_EMIT chosen(*line);
}

void TxzxfspForm::closeEvent(QCloseEvent* e) {
    dm().ADODS_xzxfsp.clearFilter();
    e->accept();
    QDialog::closeEvent(e);
}
