/*
 * Shows the operators beside the rights of the selected one and writes a right as soon as its cell
 * is clicked or activated. shown_ holds the name whose rights fill the grid, and toggling and
 * deleting work on that name. Selecting an operator leads to showRightsOf, which sets shown_ and
 * rebuilds the grid from the database. Adding and deleting go through reloadOperators, which
 * refills the list and then the grid.
 */
#include "maintenance/czsz.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/Command.h"
#include "common/Messages.h"
#include "common/grid.h"
#include "common/modal.h"
#include "maintenance/OperatorRights.h"
#include "maintenance/gzrysingle.h"

// The constructor does not set this pointer, so it stays null until the code that creates the
// window assigns it.
TczszForm* czszForm = nullptr;

TczszForm::TczszForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("操作人员权限设置"));
    operatorList = new QListWidget(this);
    operatorList->setAccessibleName(QStringLiteral("操作人员"));
    rightsGrid = new QTableWidget(0, 3, this);
    rightsGrid->setAccessibleName(QStringLiteral("操作权限"));
    rightsGrid->setHorizontalHeaderLabels(
        {QStringLiteral("系统功能类别"), QStringLiteral("系统功能名称"), QStringLiteral("操作权限")});
    // Cells cannot be edited in place; the tick changes through toggleRight, which also stores it.
    rightsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rightsGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    rightsGrid->verticalHeader()->hide();
    rightsGrid->horizontalHeader()->setStretchLastSection(true);
    rightsGrid->setColumnWidth(0, 120);
    rightsGrid->setColumnWidth(1, 160);
    addButton = new QPushButton(QStringLiteral("增加"), this);
    deleteButton = new QPushButton(QStringLiteral("删除"), this);
    // One dialog serves all additions and is owned by this window; it empties its fields at each
    // opening.
    operatorDialog = new TgzrysingleForm(this);

    auto* left = new QVBoxLayout;
    left->addWidget(operatorList, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addButton);
    buttons->addWidget(deleteButton);
    left->addLayout(buttons);
    auto* h = new QHBoxLayout(this);
    h->addLayout(left);
    h->addWidget(rightsGrid, 1);
    // The rights grid shows its three columns whole; names need less room.
    operatorList->setMaximumWidth(220);
    resize(720, 460);

    connect(addButton, &QPushButton::clicked, this, [this] { common::runCommand([&] { addOperator(); }); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { common::runCommand([&] { deleteOperator(); }); });
    connect(operatorList, &QListWidget::currentTextChanged, this,
            [this](const QString& name) { common::runCommand([&] { showRightsOf(name); }); });
    // A click in the first two columns just selects the row, so a right is not changed by
    // accident.
    connect(rightsGrid, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == 2) common::runCommand([&] { toggleRight(row); });
    });
    // Space on the right column toggles it too, for the keyboard.
    connect(rightsGrid, &QTableWidget::itemActivated, this,
            [this](QTableWidgetItem* item) { common::runCommand([&] { toggleRight(item->row()); }); });
}

void TczszForm::openModal() {
    reloadOperators();
    common::runModal(*this);
}

void TczszForm::reloadOperators(const QString& current) {
    // Clearing and refilling the list change its current item. Blocked signals keep that from
    // loading rights for passing selections; the call at the end loads them once.
    const QSignalBlocker block(operatorList);
    operatorList->clear();
    operatorList->addItems(maintenance::listedOperators());
    // -1 means still searching. With the names A, B, C and `current` C the loop ends at row 2; a
    // name no longer listed leaves -1, which selects the first row below.
    int row = current.isEmpty() ? 0 : -1;
    for (int i = 0; i < operatorList->count() && row < 0; ++i)
        if (operatorList->item(i)->text() == current) row = i;
    if (operatorList->count() > 0) operatorList->setCurrentRow(row < 0 ? 0 : row);
    // An empty list has no current item, and the empty name then clears both the grid and shown_.
    showRightsOf(operatorList->currentItem() ? operatorList->currentItem()->text() : QString());
}

void TczszForm::showRightsOf(const QString& name) {
    // Set before the early return, so an empty name also stops toggleRight from writing to the
    // operator shown before.
    shown_ = name;
    rightsGrid->setRowCount(0);
    if (name.isEmpty()) return;
    const QList<maintenance::RightRow> rights = maintenance::rightsOf(name);
    rightsGrid->setRowCount(int(rights.size()));
    for (int i = 0; i < rights.size(); ++i) {
        rightsGrid->setItem(i, 0, new QTableWidgetItem(rights[i].category));
        rightsGrid->setItem(i, 1, new QTableWidgetItem(rights[i].function));
        auto* tick = new QTableWidgetItem;
        // The item is deliberately not user-checkable: Qt would flip the box on a click by itself,
        // and toggleRight would then read the flipped state and turn it back.
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        tick->setCheckState(rights[i].allowed ? Qt::Checked : Qt::Unchecked);
        rightsGrid->setItem(i, 2, tick);
    }
}

void TczszForm::toggleRight(int row) {
    if (shown_.isEmpty() || row < 0 || row >= rightsGrid->rowCount()) return;
    QTableWidgetItem* tick = rightsGrid->item(row, 2);
    const bool allowed = tick->checkState() != Qt::Checked;
    // Stored before it is shown, so if the write throws, the tick keeps its old state.
    maintenance::setRight(shown_, rightsGrid->item(row, 1)->text(), allowed);
    tick->setCheckState(allowed ? Qt::Checked : Qt::Unchecked);
}

void TczszForm::addOperator() {
    const QString before = shown_;
    // The operator shown before stays selected after an addition, and a cancelled dialog leaves
    // the list as it is.
    if (operatorDialog->addOperator()) reloadOperators(before);
}

void TczszForm::deleteOperator() {
    // With no operator shown the record is an empty map, not a map with an empty name.
    const QVariantMap shown = shown_.isEmpty() ? QVariantMap() : QVariantMap{{QStringLiteral("操作人员"), shown_}};
    common::removeRecord(
        shown, {},
        [this](const QVariantMap& r) {
            maintenance::removeOperator(r.value(QStringLiteral("操作人员")).toString());
            // Without a name to look for, the first remaining operator is selected and its rights
            // are shown.
            reloadOperators();
        },
        QStringLiteral("确定删除该人员吗？"));
}
