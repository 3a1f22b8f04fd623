/*
 * Shows the employees in a grid bound to the shared dataset ADODS_ygxx, with buttons to add,
 * change and delete. Adding and changing are passed to ygszForm, which refreshes the dataset after
 * a save; deleting goes through EmployeeEditor and is refreshed here.
 */
#include "staff/employeepage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Command.h"
#include "common/Messages.h"
#include "common/grid.h"
#include "data/GlossdeskDM.h"
#include "staff/ygsz.h"

EmployeePage* employeePage = nullptr;

EmployeePage::EmployeePage(QWidget* parent) : QWidget(parent) {
    auto* box = new QGroupBox(QStringLiteral("员工信息列表"), this);
    grid = new common::Grid(box);
    grid->setAccessibleName(QStringLiteral("员工信息列表"));
    addButton = new QPushButton(QStringLiteral("添加"), box);
    modifyButton = new QPushButton(QStringLiteral("修改"), box);
    deleteButton = new QPushButton(QStringLiteral("删除"), box);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addButton);
    buttons->addWidget(modifyButton);
    buttons->addWidget(deleteButton);
    buttons->addStretch();
    auto* bv = new QVBoxLayout(box);
    bv->addWidget(grid);
    bv->addLayout(buttons);
    auto* v = new QVBoxLayout(this);
    v->addWidget(box);

    // "编号" is not among the columns listed, yet modifyClick and deleteClick read it from the row,
    // so the dataset has to supply it.
    grid->bind(dm().ADODS_ygxx, {{QStringLiteral("员工姓名"), 100},
                                 {QStringLiteral("职务"), 100},
                                 {QStringLiteral("联系电话"), 120},
                                 {QStringLiteral("联系地址"), 240},
                                 {QStringLiteral("备注"), 200}});
    dm().ADODS_ygxx.open();

    connect(addButton, &QPushButton::clicked, this, &EmployeePage::addClick);
    connect(modifyButton, &QPushButton::clicked, this, &EmployeePage::modifyClick);
    connect(deleteButton, &QPushButton::clicked, this, &EmployeePage::deleteClick);
    // The slot drops the signal's index and works on the grid's current row, just as the button
    // does.
    connect(grid, &QAbstractItemView::doubleClicked, this, &EmployeePage::modifyClick);
}

EmployeePage::~EmployeePage() {
    // Cleared only while it still points to this page, so a page that has taken its place stays
    // registered.
    if (employeePage == this) employeePage = nullptr;
}

// Needs ygszForm to have been created before the button is used.
void EmployeePage::addClick() { ygszForm->addEmployee(); }

void EmployeePage::modifyClick() {
    if (grid->currentRow() < 0) return;
    auto text = [&](const char* column) { return grid->currentValue(QString::fromUtf8(column)).toString(); };
    // The texts follow the field order of EmployeeForm; all are strings, so a swapped pair would
    // still compile.
    ygszForm->modifyEmployee(grid->currentValue(QStringLiteral("编号")).toLongLong(),
                             {text("员工姓名"), text("职务"), text("联系电话"), text("联系地址"), text("备注")});
}

void EmployeePage::deleteClick() {
    common::removeCurrentRecord(grid, [](const QVariantMap& r) {
        staff::EmployeeEditor::remove(r.value(QStringLiteral("编号")).toLongLong());
        // Reopened after the delete, so that the list is read again without the row.
        dm().ADODS_ygxx.reopen();
    });
}
