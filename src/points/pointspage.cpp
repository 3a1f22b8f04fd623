/*
 * Shows and stores the points settings and maintains the list of goods that earn special points.
 * The constructor only builds and connects the widgets; load must run afterwards to fill them and
 * may run again. A goods item picked in either the list or the tree lands in selectedNumber and
 * selectedName, which addClick then stores with the points per unit. Typed numbers are checked
 * before they are written, and the special goods grid is laid out again after an addition or
 * deletion.
 */
#include "points/pointspage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/accessible.h"
#include "common/Command.h"
#include "common/Messages.h"
#include "common/NumberText.h"
#include "common/editdialog.h"
#include "common/grid.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "points/PointsAccrual.h"
#include "common/formkeys.h"
#include "goods/goodstree.h"

PointsPage* pointsPage = nullptr;

namespace {
QLineEdit* digitsEdit(QWidget* parent, const QString& emptyText) {
    auto* e = new QLineEdit(parent);
    common::numericBox(e, 0, emptyText);
    e->setMaximumWidth(60);
    return e;
}
QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}
}  // namespace

// Order matters: the two build calls create the widgets that connectCommands dereferences, and the
// captions must be in place before nameFieldsByCaptions runs.
PointsPage::PointsPage(QWidget* parent) : QWidget(parent) {
    QGroupBox* normal = buildNormalGroup();
    QGroupBox* special = buildSpecialGroup();
    auto* v = new QVBoxLayout(this);
    v->addWidget(normal);
    v->addWidget(special, 1);
    connectCommands();
    common::nameFieldsByCaptions(this);
}

// "普通商品积分": points by the amount spent, and the referral reward.
QGroupBox* PointsPage::buildNormalGroup() {
    auto* normal = new QGroupBox(QStringLiteral("普通商品积分"), this);
    enableCheck = new QCheckBox(QStringLiteral("启用消费商品积分"), normal);
    baseEdit = common::moneyEdit(normal);
    baseEdit->setMaximumWidth(80);
    thresholdEdit = common::moneyEdit(normal);
    thresholdEdit->setMaximumWidth(80);
    // Left empty here; load adds the two rules, and the position of the chosen one is the value
    // that saveClick stores.
    ruleCombo = new QComboBox(normal);
    carryCheck = new QCheckBox(QStringLiteral("积分剩余金额累计到下次积分"), normal);
    referralCheck = new QCheckBox(QStringLiteral("每推荐一名会员一次性奖励"), normal);
    referralPointsEdit = digitsEdit(normal, QStringLiteral("0"));
    saveButton = new QPushButton(QStringLiteral("保存"), normal);
    auto* ng = new QGridLayout(normal);
    ng->addWidget(enableCheck, 0, 0, 1, 4);
    ng->addWidget(caption(QStringLiteral("每消费"), baseEdit, normal), 1, 0);
    ng->addWidget(baseEdit, 1, 1);
    ng->addWidget(new QLabel(QStringLiteral("元积一分"), normal), 1, 2);
    ng->addWidget(caption(QStringLiteral("会员消费商品累计"), thresholdEdit, normal), 2, 0);
    ng->addWidget(thresholdEdit, 2, 1);
    ng->addWidget(new QLabel(QStringLiteral("元开始积分"), normal), 2, 2);
    ng->addWidget(caption(QStringLiteral("储值卡积分规则："), ruleCombo, normal), 3, 0);
    ng->addWidget(ruleCombo, 3, 1, 1, 2);
    ng->addWidget(carryCheck, 4, 0, 1, 4);
    ng->addWidget(referralCheck, 5, 0, 1, 2);
    ng->addWidget(referralPointsEdit, 5, 2);
    ng->addWidget(new QLabel(QStringLiteral("分"), normal), 5, 3);
    ng->addWidget(saveButton, 6, 2);
    ng->setRowStretch(7, 1);
    ng->setColumnStretch(4, 1);
    return normal;
}

// "特殊积分商品": every goods on the left, the chosen ones on the right, the
// points of one unit and the commands between them.
QGroupBox* PointsPage::buildSpecialGroup() {
    auto* special = new QGroupBox(QStringLiteral("特殊积分商品（已选的商品按消费的件数积分）"), this);
    // Has to come first, because it creates goodsPages, which is put into the left column further
    // down.
    buildGoodsPages(special);
    perUnitEdit = digitsEdit(special, QStringLiteral("0"));
    addButton = new QPushButton(QStringLiteral("增加"), special);
    deleteButton = new QPushButton(QStringLiteral("删除"), special);
    specialGrid = new common::Grid(special);
    specialGrid->setAccessibleName(QStringLiteral("特殊积分商品（已选的商品按消费的件数积分）"));
    specialGrid->bind(dm().ADODS_jfsp,
                      {{QStringLiteral("商品编号"), 70}, {QStringLiteral("商品名称"), 140}, {QStringLiteral("所得积分"), 70}});
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    auto* perRow = new QHBoxLayout;
    perRow->addWidget(caption(QStringLiteral("消费一件积"), perUnitEdit, special));
    perRow->addWidget(perUnitEdit);
    perRow->addWidget(new QLabel(QStringLiteral("分"), special));
    middle->addLayout(perRow);
    middle->addWidget(addButton);
    middle->addWidget(deleteButton);
    middle->addStretch();
    auto* chosen = new QVBoxLayout;
    chosen->addWidget(new QLabel(QStringLiteral("已选商品"), special));
    chosen->addWidget(specialGrid);
    auto* sh = new QHBoxLayout(special);
    auto* all = new QVBoxLayout;
    all->addWidget(new QLabel(QStringLiteral("所有商品"), special));
    all->addWidget(goodsPages);
    sh->addLayout(all, 3);
    sh->addLayout(middle, 1);
    sh->addLayout(chosen, 3);
    return special;
}

// Every goods twice: a searchable list and the tree of the goods kinds.
void PointsPage::buildGoodsPages(QGroupBox* special) {
    goodsPages = new QTabWidget(special);
    auto* listPage = new QWidget(goodsPages);
    findEdit = new QLineEdit(listPage);
    findButton = new QPushButton(QStringLiteral("查找"), listPage);
    goodsGrid = new common::Grid(listPage);
    goodsGrid->setAccessibleName(QStringLiteral("商品项目（清单）"));
    goodsGrid->bind(dm().ADODS_spxm,
                    {{QStringLiteral("商品编号"), 70}, {QStringLiteral("商品名称"), 140}, {QStringLiteral("单价"), 60}});
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(caption(QStringLiteral("商品名称或编号："), findEdit, listPage));
    findRow->addWidget(findEdit);
    findRow->addWidget(findButton);
    auto* lv = new QVBoxLayout(listPage);
    lv->addLayout(findRow);
    lv->addWidget(goodsGrid);
    goodsTree = new QTreeWidget(goodsPages);
    // Watches the tree itself for Show events; mouse presses arrive at its viewport, which gets
    // the same filter in connectCommands.
    goodsTree->installEventFilter(this);
    goodsTree->setAccessibleName(QStringLiteral("商品项目（列表）"));
    goodsPages->addTab(listPage, QStringLiteral("商品项目（清单）"));
    goodsPages->addTab(goodsTree, QStringLiteral("商品项目（列表）"));
}

void PointsPage::connectCommands() {
    goodsTree->viewport()->installEventFilter(this);
    connect(saveButton, &QPushButton::clicked, this, &PointsPage::saveClick);
    connect(findButton, &QPushButton::clicked, this, &PointsPage::findClick);
    connect(addButton, &QPushButton::clicked, this, &PointsPage::addClick);
    connect(deleteButton, &QPushButton::clicked, this, &PointsPage::deleteClick);
    connect(goodsGrid, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { selectGoodsRow(i.row()); });
    // The row is selected again before adding, so addClick works on the double-clicked row
    // whatever was selected before.
    connect(goodsGrid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        selectGoodsRow(i.row());
        addClick();
    });
    // No selection is made here: the first press of the double click has already passed through
    // eventFilter and set it. Items without goods are ignored, as otherwise an earlier selection
    // would be added.
    connect(goodsTree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (goods::goodsOf(item)) addClick();
    });
}

void PointsPage::load() {
    // Clearing first keeps repeated loads from piling up entries: without it a second load would
    // leave four instead of two.
    ruleCombo->clear();
    ruleCombo->addItems({QStringLiteral("储值时积分"), QStringLiteral("消费时积分")});
    const points::PointsSettings s = points::PointsSettings::load();
    enableCheck->setChecked(s.enabled);
    baseEdit->setText(data::Money::fixed2(s.base));
    thresholdEdit->setText(data::Money::fixed2(s.threshold));
    // Index 1 stands for rule 1 and any other stored value shows as index 0, so a stored 2 would
    // be saved back as 0.
    ruleCombo->setCurrentIndex(s.rule == 1 ? 1 : 0);
    carryCheck->setChecked(s.carry);
    referralCheck->setChecked(s.referral);
    referralPointsEdit->setText(QString::number(s.referralPoints));
    perUnitEdit->setText(QStringLiteral("1"));
    dm().ADODS_spxm.reopen();
    goodsGrid->applyLayout();
    // Thousands of goods make the tree costly; it is filled when it is seen.
    treeStale_ = true;
    // When the tree is hidden the flag stays set, and the next Show event triggers the fill
    // through eventFilter.
    if (goodsTree->isVisible()) fillTree();
    dm().ADODS_jfsp.reopen();
    specialGrid->applyLayout();
    // The goods have been reread, so the old choice is dropped and adding needs a fresh pick.
    selectedNumber.clear();
    selectedName.clear();
}

// Each check returns before the settings object is saved, so one refused box leaves all stored
// settings as they were.
void PointsPage::saveClick() {
    // "." or text that is no amount is refused, never saved as 0.
    const std::optional<double> typedBase = common::amountOf(baseEdit, QStringLiteral("消费积分金额"));
    if (!typedBase) return;
    const double base = *typedBase;
    const std::optional<double> threshold = common::amountOf(thresholdEdit, QStringLiteral("开始积分金额"));
    if (!threshold) return;
    // The test is made in cents, so an amount too small to count is treated as zero: 0.004 comes
    // to 0 cents and is refused, 0.01 passes. With points switched off, a zero base may be saved.
    if (enableCheck->isChecked() && data::Money::toCents(base) == 0) {
        common::warning(QStringLiteral("消费积分设置错误，请重新设置！"));
        baseEdit->setFocus();
        return;
    }
    // A blank reward counts as 0 and is written into the box, so the user sees the value that is
    // about to be saved.
    if (referralPointsEdit->text().trimmed().isEmpty()) referralPointsEdit->setText(QStringLiteral("0"));
    const std::optional<double> referral = common::quantityOf(referralPointsEdit, QStringLiteral("推荐奖励积分"),
                                                              data::pointsBox());
    if (!referral) return;
    points::PointsSettings s;
    s.enabled = enableCheck->isChecked();
    s.base = base;
    s.threshold = *threshold;
    s.rule = ruleCombo->currentIndex();
    s.carry = carryCheck->isChecked();
    s.referral = referralCheck->isChecked();
    // The setting is an int, so the value leaves double here and any fraction would be cut off.
    s.referralPoints = static_cast<int>(*referral);
    // The success message appears only after runCommand reports that the save went through.
    if (!common::runCommand([&] { s.save(); })) return;
    common::warning(QStringLiteral("信息保存成功！"));
}

void PointsPage::findClick() {
    const QString t = findEdit->text().trimmed();
    // Each search replaces the previous filter, so a blank box brings back the full list.
    // Otherwise a row stays when its name or its number contains the text.
    dm().ADODS_spxm.setFilter(t.isEmpty() ? data::Filter()
                                          : data::Filter::contains(QStringLiteral("商品名称"), t) ||
                                                data::Filter::contains(QStringLiteral("商品编号"), t));
    goodsGrid->applyLayout();
}

void PointsPage::selectGoodsRow(int row) {
    data::Dataset& ds = dm().ADODS_spxm;
    // The row must lie within the fetched ones: with 50 fetched, 49 is the last accepted. A
    // rejected row leaves the earlier selection unchanged.
    if (row < 0 || !ds.isOpen() || row >= ds.fetchedCount()) return;
    ds.moveTo(row);
    selectedNumber = ds.field(QStringLiteral("商品编号")).toString();
    selectedName = ds.field(QStringLiteral("商品名称")).toString();
}

void PointsPage::fillTree() {
    // Cleared before the fill, so a Show event arriving meanwhile does not start a second one;
    // load sets it again.
    treeStale_ = false;
    common::runCommand([this] { goods::fillGoodsTree(goodsTree); });
}

bool PointsPage::eventFilter(QObject* o, QEvent* e) {
    if (o == goodsTree && e->type() == QEvent::Show && treeStale_) fillTree();
    if (o == goodsTree->viewport() && e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        // The press position is relative to the viewport, as itemAt expects. A press that yields
        // no goods keeps the earlier selection. Acting on the press rather than the release has
        // the selection ready before the double click signal calls addClick.
        if (const auto g = goods::goodsOf(goodsTree->itemAt(m->position().toPoint()))) {
            selectedNumber = g->number;
            selectedName = g->name;
        }
    }
    // The filter only observes: the base class returns false, so the tree still handles the event
    // itself.
    return QWidget::eventFilter(o, e);
}

void PointsPage::addClick() {
    if (selectedName.isEmpty()) {
        common::warning(QStringLiteral("请选择积分商品！"));
        return;
    }
    data::NumberBox rule = data::pointsBox();
    rule.empty = 0;  // an empty box gets the message of a zero
    const std::optional<double> perUnit = common::quantityOf(perUnitEdit, QStringLiteral("积分数"), rule);
    if (!perUnit) return;
    if (*perUnit == 0) {
        common::error(QStringLiteral("积分数不能为空或零！"));
        perUnitEdit->setFocus();
        return;
    }
    // A failed command returns early and the grid keeps its rows; after success the dataset is
    // reread to show the result.
    if (!common::runCommand([&] { points::addSpecialGoods(selectedNumber, selectedName, static_cast<qint64>(*perUnit)); }))
        return;
    dm().ADODS_jfsp.reopen();
    specialGrid->applyLayout();
}

void PointsPage::deleteClick() {
    // The dataset must be open and hold at least one row before the current row can be deleted.
    if (!dm().ADODS_jfsp.isOpen() || dm().ADODS_jfsp.isEmpty()) return;
    common::deleteCurrentRow(dm().ADODS_jfsp, specialGrid);
    specialGrid->applyLayout();
}
