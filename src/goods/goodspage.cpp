/*
 * Builds the goods page, with a category grid, a box for the exchange panel and a filtered goods
 * grid, and answers its buttons. The constructor creates the widgets, binds and opens the data
 * sets and only then connects the signals. Commands on an existing row take the grid's current
 * record and hand it, or its key, to a dialog or a rule class; after a category change the
 * filter's list is filled again. The dialogs are reached through globals, which must be set before
 * a button is clicked.
 */
#include "goods/goodspage.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/accessible.h"
#include "common/Command.h"
#include "common/Messages.h"
#include "common/editdialog.h"
#include "common/grid.h"
#include "data/GlossdeskDM.h"
#include "goods/CategoryEditor.h"
#include "goods/GoodsEditor.h"
#include "goods/drspxx.h"
#include "goods/spjth.h"
#include "goods/GoodsFilter.h"
#include "goods/splb.h"
#include "goods/spsz.h"

GoodsPage* goodsPage = nullptr;

namespace {

// A row of command buttons under a grid.
QHBoxLayout* buttonRow(QWidget* parent, std::initializer_list<std::pair<QPushButton**, QString>> buttons) {
    auto* row = new QHBoxLayout;
    // Each pair holds the address of a member pointer, set here so the page has its button once
    // the row is built.
    for (const auto& [out, caption] : buttons) {
        *out = new QPushButton(caption, parent);
        row->addWidget(*out);
    }
    row->addStretch();
    return row;
}

}  // namespace

GoodsPage::GoodsPage(QWidget* parent) : QWidget(parent) {
    QGroupBox* categories = buildCategoryBox();
    // Stays an empty box until holdExchangePanel() puts a panel into it.
    exchangePanel = new QGroupBox(QStringLiteral("兑换商品设置"), this);
    QGroupBox* goodsBox = buildGoodsBox();
    auto* top = new QHBoxLayout;
    top->addWidget(categories, 1);
    top->addWidget(exchangePanel, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(top, 2);
    v->addWidget(goodsBox, 3);

    // Both calls use the grids, boxes and buttons made above, so the building comes first.
    // Connecting after binding keeps the first filling of the filter from reaching the slots
    // through signals.
    bindGrids();
    connectCommands();
    // Comes after the building, since it works from the captions already on the page.
    common::nameFieldsByCaptions(this);
}

QGroupBox* GoodsPage::buildCategoryBox() {
    auto* categories = new QGroupBox(QStringLiteral("商品类别设置"), this);
    categoryGrid = new common::Grid(categories);
    categoryGrid->setAccessibleName(QStringLiteral("商品类别设置"));
    auto* cv = new QVBoxLayout(categories);
    cv->addWidget(categoryGrid);
    cv->addLayout(buttonRow(categories, {{&addCategoryButton, QStringLiteral("添加类别")},
                                         {&modifyCategoryButton, QStringLiteral("修改类别")},
                                         {&deleteCategoryButton, QStringLiteral("删除类别")}}));
    return categories;
}

// The catalogue under its filter: a category and a fragment of the name.
QGroupBox* GoodsPage::buildGoodsBox() {
    auto* goodsBox = new QGroupBox(QStringLiteral("商品名称设置"), this);
    categoryFilter = new QComboBox(goodsBox);
    categoryFilter->setMinimumWidth(140);
    nameFilter = new QLineEdit(goodsBox);
    auto* filterLabel = new QLabel(QStringLiteral("按类别过滤："), goodsBox);
    filterLabel->setBuddy(categoryFilter);
    auto* nameLabel = new QLabel(QStringLiteral("商品名称："), goodsBox);
    nameLabel->setBuddy(nameFilter);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(categoryFilter);
    filterRow->addSpacing(16);
    filterRow->addWidget(nameLabel);
    filterRow->addWidget(nameFilter);
    filterRow->addStretch();
    goodsGrid = new common::Grid(goodsBox);
    goodsGrid->setAccessibleName(QStringLiteral("商品名称设置"));
    auto* gv = new QVBoxLayout(goodsBox);
    gv->addLayout(filterRow);
    gv->addWidget(goodsGrid);
    gv->addLayout(buttonRow(goodsBox, {{&addGoodsButton, QStringLiteral("添加商品")},
                                       {&modifyGoodsButton, QStringLiteral("修改商品")},
                                       {&deleteGoodsButton, QStringLiteral("删除商品")},
                                       {&stockButton, QStringLiteral("商品进退货")},
                                       {&importButton, QStringLiteral("导入商品")}}));
    return goodsBox;
}

// Both grids on their data sets, the filter's categories filled, both lists opened.
void GoodsPage::bindGrids() {
    TglossdeskDMForm& m = dm();
    // The grid shows two columns, but modifying and deleting go by the key 编号 of the same record.
    categoryGrid->bind(m.ADODS_splb, {{QStringLiteral("类别编号"), 90}, {QStringLiteral("类别名称"), 160}});
    goodsGrid->bind(m.ADODS_spxx, {{QStringLiteral("商品编号"), 80},
                                   {QStringLiteral("商品名称"), 150},
                                   {QStringLiteral("预售单价"), 70},
                                   {QStringLiteral("数量"), 60},
                                   {QStringLiteral("最低折扣"), 60},
                                   {QStringLiteral("进货单价"), 70},
                                   {QStringLiteral("所属类别"), 90},
                                   {QStringLiteral("单位"), 50},
                                   {QStringLiteral("商品条码"), 110},
                                   {QStringLiteral("规格型号"), 90},
                                   {QStringLiteral("提成比例/金额"), 90},
                                   {QStringLiteral("提成类别"), 60}});
    // Prices and the stock show with two decimals, as the editor shows them.
    goodsGrid->datasetModel()->setMoneyColumns(
        {QStringLiteral("预售单价"), QStringLiteral("进货单价"), QStringLiteral("数量")});
    // The combo box is empty at first, so once the names are read its text becomes 所有类别 and
    // applyFilter() runs before the goods are opened.
    fillCategoryFilter();
    m.ADODS_splb.open();
    m.ADODS_spxx.open();
    nameFilter->clear();
}

void GoodsPage::connectCommands() {
    // A change in either box rebuilds the whole filter from both, so the order in which they are
    // set does not matter.
    connect(categoryFilter, &QComboBox::currentTextChanged, this, &GoodsPage::applyFilter);
    connect(nameFilter, &QLineEdit::textChanged, this, &GoodsPage::applyFilter);
    connect(addCategoryButton, &QPushButton::clicked, this, &GoodsPage::addCategoryClick);
    connect(modifyCategoryButton, &QPushButton::clicked, this, &GoodsPage::modifyCategoryClick);
    connect(deleteCategoryButton, &QPushButton::clicked, this, &GoodsPage::deleteCategoryClick);
    connect(categoryGrid, &QAbstractItemView::doubleClicked, this, &GoodsPage::modifyCategoryClick);
    connect(addGoodsButton, &QPushButton::clicked, this, &GoodsPage::addGoodsClick);
    connect(modifyGoodsButton, &QPushButton::clicked, this, &GoodsPage::modifyGoodsClick);
    connect(deleteGoodsButton, &QPushButton::clicked, this, &GoodsPage::deleteGoodsClick);
    connect(goodsGrid, &QAbstractItemView::doubleClicked, this, &GoodsPage::modifyGoodsClick);
    connect(stockButton, &QPushButton::clicked, this, &GoodsPage::stockClick);
    connect(importButton, &QPushButton::clicked, this, &GoodsPage::importClick);
}

GoodsPage::~GoodsPage() {
    // The global is cleared only if it still points at this page, so destroying another page does
    // not lose the current one.
    if (goodsPage == this) goodsPage = nullptr;
}

void GoodsPage::fillCategoryFilter() {
    const QString chosen = categoryFilter->currentText();
    QStringList names;
    // If the names cannot be read, the old list and the old choice stay as they are.
    if (!common::runCommand([&] { names = goods::GoodsEditor::categoryNames(); })) return;
    {
        // Clearing and refilling would otherwise fire currentTextChanged and filter the goods by a
        // list that is only half built.
        const QSignalBlocker quiet(categoryFilter);
        categoryFilter->clear();
        categoryFilter->addItem(goods::kAllCategories);
        categoryFilter->addItems(names);
        // findText gives -1 for a category that was renamed or deleted, and max turns that into 0,
        // the entry 所有类别.
        categoryFilter->setCurrentIndex(std::max(0, categoryFilter->findText(chosen, Qt::MatchExactly)));
    }
    // Signals were blocked, so a changed choice is applied by hand here; if the choice survived,
    // the filter in force still fits.
    if (categoryFilter->currentText() != chosen) applyFilter();
}

void GoodsPage::applyFilter() {
    dm().ADODS_spxx.setFilter(goods::goodsFilter(categoryFilter->currentText(), nameFilter->text()));
}

void GoodsPage::addCategoryClick() {
    if (splbForm->addCategory()) fillCategoryFilter();
}

void GoodsPage::modifyCategoryClick() {
    const QVariantMap r = common::currentRecord(categoryGrid);
    if (r.isEmpty()) return;
    const QString name = r.value(QStringLiteral("类别名称")).toString();
    if (common::refused(goods::CategoryEditor::refusalToModify(name))) return;
    // The key identifies the row, because the code and the name are the very values being edited.
    if (splbForm->modifyCategory(r.value(QStringLiteral("编号")).toLongLong(), r.value(QStringLiteral("类别编号")).toString(),
                                 name))
        fillCategoryFilter();
}

void GoodsPage::deleteCategoryClick() {
    if (common::removeCurrentRecord(
            categoryGrid,
            [](const QVariantMap& r) {
                return goods::CategoryEditor::refusalToDelete(r.value(QStringLiteral("类别名称")).toString());
            },
            [](const QVariantMap& r) {
                goods::CategoryEditor::remove(r.value(QStringLiteral("编号")).toLongLong());
                // Reopened in the same step as the delete, so the grid is current before the
                // filter's list is filled again.
                dm().ADODS_splb.reopen();
            }))
        fillCategoryFilter();
}

void GoodsPage::addGoodsClick() { spszForm->addGoods(); }

void GoodsPage::modifyGoodsClick() {
    const QVariantMap r = common::currentRecord(goodsGrid);
    if (!r.isEmpty()) spszForm->modifyGoods(r);
}

void GoodsPage::stockClick() {
    const QVariantMap r = common::currentRecord(goodsGrid);
    if (r.isEmpty()) return;
    // Only the number is handed over, not the stock in the grid, which a sale may have changed
    // since. The list is reopened only when move() reports success.
    if (spjthForm->move(r.value(QStringLiteral("商品编号")).toString())) common::runCommand([] { dm().ADODS_spxx.reopen(); });
}

// To be called once: it gives the box its layout, and a widget can hold only one. The layout makes
// the box the panel's parent, so Qt deletes the panel with it.
void GoodsPage::holdExchangePanel(QWidget* panel) { (new QVBoxLayout(exchangePanel))->addWidget(panel); }

void GoodsPage::importClick() { drspxxForm->run(); }

void GoodsPage::deleteGoodsClick() {
    // No refusal test is passed here, unlike for categories: no item is reserved.
    common::removeCurrentRecord(goodsGrid, [](const QVariantMap& r) {
        goods::GoodsEditor::remove(r.value(QStringLiteral("商品编号")).toString());
        TglossdeskDMForm& m = dm();
        m.ADODS_spxx.reopen();
        if (m.ADODS_spxm.isOpen()) m.ADODS_spxm.reopen();
    });
}
