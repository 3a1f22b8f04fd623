/*
 * Shows two grids, card levels above discount methods, and runs the add, modify and delete
 * commands for each. The constructor binds the grids to datasets of the shared data module, and
 * load() then opens those datasets. Modify moves the dataset to the chosen row, asks the rule
 * class whether that entry may change, and only then opens the modal editor. Delete hands its rule
 * to a common helper as a callback.
 */
#include "members/levelspage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Command.h"
#include "common/Messages.h"
#include "common/editdialog.h"
#include "common/buttonrow.h"
#include "common/grid.h"
#include "common/modal.h"
#include "data/GlossdeskDM.h"
#include "members/CardLevels.h"
#include "members/czkdj.h"
#include "members/yhfs.h"

LevelsPage* levelsPage = nullptr;

namespace {

// Builds one titled block with the grid on the left and the buttons on the right. The grid and
// button parameters are references to pointers, so this call sets the page's own members, which
// are null before it. The widgets are children of the box and are destroyed with it.
QGroupBox* section(QWidget* parent, const QString& title, common::Grid*& grid, QPushButton*& add, QPushButton*& modify,
                   QPushButton*& remove) {
    auto* box = new QGroupBox(title, parent);
    grid = new common::Grid(box);
    grid->setAccessibleName(title);
    add = new QPushButton(QStringLiteral("添加"), box);
    modify = new QPushButton(QStringLiteral("修改"), box);
    remove = new QPushButton(QStringLiteral("删除"), box);
    auto* buttons = common::buttonColumn({add, modify, remove});
    auto* h = new QHBoxLayout(box);
    h->addWidget(grid, 1);
    h->addLayout(buttons);
    return box;
}

}  // namespace

LevelsPage::LevelsPage(QWidget* parent) : QWidget(parent) {
    auto* v = new QVBoxLayout(this);
    v->addWidget(
        section(this, QStringLiteral("会员等级设置"), levelGrid, addLevelButton, modifyLevelButton, deleteLevelButton));
    v->addWidget(section(this, QStringLiteral("优惠方式设置"), discountGrid, addDiscountButton, modifyDiscountButton,
                         deleteDiscountButton));
    levelGrid->bind(dm().ADODS_czkdj);
    discountGrid->bind(
        dm().ADODS_yhfs,
        {{QStringLiteral("优惠名称"), 120}, {QStringLiteral("优惠种类"), 120}, {QStringLiteral("优惠说明"), 260}}, false);
    connect(addLevelButton, &QPushButton::clicked, this, &LevelsPage::addLevel);
    connect(modifyLevelButton, &QPushButton::clicked, this, &LevelsPage::modifyLevel);
    connect(deleteLevelButton, &QPushButton::clicked, this, &LevelsPage::deleteLevel);
    // The slot drops the clicked index; modifyLevel() finds the row through the grid itself.
    connect(levelGrid, &QAbstractItemView::doubleClicked, this, &LevelsPage::modifyLevel);
    connect(addDiscountButton, &QPushButton::clicked, this, &LevelsPage::addDiscount);
    connect(modifyDiscountButton, &QPushButton::clicked, this, &LevelsPage::modifyDiscount);
    connect(deleteDiscountButton, &QPushButton::clicked, this, &LevelsPage::deleteDiscount);
    connect(discountGrid, &QAbstractItemView::doubleClicked, this, &LevelsPage::modifyDiscount);
}

void LevelsPage::load() {
    common::runCommand([] {
        // Both datasets reopen in one command, so if the first throws, the second is not tried.
        dm().ADODS_czkdj.reopen();
        dm().ADODS_yhfs.reopen();
    });
    levelGrid->applyLayout();
    discountGrid->applyLayout();
}

void LevelsPage::addLevel() {
    czkdjForm->prepareAdd();
    common::runModal(*czkdjForm);
}

void LevelsPage::modifyLevel() {
    auto& ds = dm().ADODS_czkdj;
    // The cursor moves first because the level name tested next is read from the dataset, not from
    // the grid.
    if (!common::moveToCurrentRow(ds, levelGrid)) return;
    if (common::refused(members::CardLevels::canModify(ds.field(QStringLiteral("会员卡等级")).toString()))) return;
    czkdjForm->prepareModify();
    common::runModal(*czkdjForm);
}

void LevelsPage::deleteLevel() {
    common::deleteCurrentRow(dm().ADODS_czkdj, levelGrid, common::AskFirst::Yes, [](const QVariantMap& r) {
        return members::CardLevels::canDelete(r.value(QStringLiteral("会员卡等级")).toString());
    });
}

void LevelsPage::addDiscount() {
    yhfsForm->prepareAdd();
    common::runModal(*yhfsForm);
}

void LevelsPage::modifyDiscount() {
    auto& ds = dm().ADODS_yhfs;
    if (!common::moveToCurrentRow(ds, discountGrid)) return;
    if (common::refused(members::DiscountMethods::canModify(ds.field(QStringLiteral("优惠名称")).toString()))) return;
    yhfsForm->prepareModify();
    common::runModal(*yhfsForm);
}

void LevelsPage::deleteDiscount() {
    // The rule is judged by the discount name in the row the helper passes in, not by the
    // dataset's cursor.
    common::deleteCurrentRow(dm().ADODS_yhfs, discountGrid, common::AskFirst::Yes, [](const QVariantMap& r) {
        return members::DiscountMethods::canDelete(r.value(QStringLiteral("优惠名称")).toString());
    });
}
