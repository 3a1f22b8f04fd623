/*
 * Lists the exchange goods in a panel and edits one at a time in a modal dialog. The panel calls
 * the shared dhspForm, which hands the typed text to PointsExchange::saveGoods and returns true
 * only when the dialog was accepted; the panel then reopens ADODS_dhsp so that the grid shows the
 * stored rows. The panel uses dhspForm unchecked, so the form must exist before add or modify is
 * clicked.
 */
#include "points/dhsp.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Command.h"
#include "common/Messages.h"
#include "common/buttonrow.h"
#include "common/dialoglayout.h"
#include "common/editdialog.h"
#include "common/grid.h"
#include "common/modal.h"
#include "data/GlossdeskDM.h"
#include "points/PointsExchange.h"

TdhspForm* dhspForm = nullptr;
ExchangeGoodsPanel* exchangeGoodsPanel = nullptr;

using points::PointsExchange;

TdhspForm::TdhspForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("兑换商品设置"));
    numberEdit = new QLineEdit(this);
    nameEdit = new QLineEdit(this);
    stockEdit = new QLineEdit(this);
    pointsEdit = new QLineEdit(this);
    common::numericBox(stockEdit, 0, QStringLiteral("0"));
    common::numericBox(pointsEdit, 0, QStringLiteral("0"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("商品编号："), numberEdit);
    form->addRow(QStringLiteral("商品名称："), nameEdit);
    form->addRow(QStringLiteral("库存数量："), stockEdit);
    form->addRow(QStringLiteral("兑换积分："), pointsEdit);
    okButton = new QPushButton(QStringLiteral("确定"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    common::layOutFormDialog(this, form, {okButton, cancelButton});
    common::enterMovesFocus(this);
    connect(okButton, &QPushButton::clicked, this, &TdhspForm::okClick);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// The same form object serves repeated adds and modifies, so leftovers are undone here: the texts
// are cleared and the number box, locked by modifyGoods, is opened again.
bool TdhspForm::addGoods() {
    adding_ = true;
    key_ = 0;
    for (QLineEdit* e : {numberEdit, nameEdit, stockEdit, pointsEdit}) e->clear();
    numberEdit->setReadOnly(false);
    numberEdit->setFocus();
    return run();
}

// The key identifies the row on saving, while the number is shown read-only; focus therefore
// starts at the name, the first box that can be edited.
bool TdhspForm::modifyGoods(qint64 key, const QString& number, const QString& name, qint64 stock, qint64 points) {
    adding_ = false;
    key_ = key;
    numberEdit->setText(number);
    numberEdit->setReadOnly(true);
    nameEdit->setText(name);
    stockEdit->setText(QString::number(stock));
    pointsEdit->setText(QString::number(points));
    nameEdit->setFocus();
    return run();
}

bool TdhspForm::run() { return common::runModal(*this) == QDialog::Accepted; }

void TdhspForm::okClick() {
    // The texts go over unconverted, so an empty stock or points box reaches saveGoods as empty
    // text.
    const points::ExchangeGoods g{key_, numberEdit->text(), nameEdit->text(), stockEdit->text(), pointsEdit->text()};
    // The refusal's field numbers the controls: number, name, stock, points.
    common::acceptUnlessRefused(*this, [&] { return PointsExchange::saveGoods(g, adding_); },
                                {numberEdit, nameEdit, stockEdit, pointsEdit});
}

ExchangeGoodsPanel::ExchangeGoodsPanel(QWidget* parent) : QWidget(parent) {
    exchangeGoodsPanel = this;
    grid = new common::Grid(this);
    grid->setAccessibleName(QStringLiteral("兑换商品设置"));
    grid->bind(dm().ADODS_dhsp, {{QStringLiteral("商品编号"), 80},
                                 {QStringLiteral("商品名称"), 140},
                                 {QStringLiteral("库存数量"), 70},
                                 {QStringLiteral("兑换积分"), 70}});
    addButton = new QPushButton(QStringLiteral("添加商品"), this);
    modifyButton = new QPushButton(QStringLiteral("修改商品"), this);
    deleteButton = new QPushButton(QStringLiteral("删除商品"), this);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(grid, 1);
    v->addLayout(common::buttonRow({addButton, modifyButton, deleteButton}));
    connect(addButton, &QPushButton::clicked, this, [this] {
        if (dhspForm->addGoods()) reopen();
    });
    connect(modifyButton, &QPushButton::clicked, this, &ExchangeGoodsPanel::modifyClick);
    connect(grid, &QAbstractItemView::doubleClicked, this, &ExchangeGoodsPanel::modifyClick);
    connect(deleteButton, &QPushButton::clicked, this, &ExchangeGoodsPanel::deleteClick);
    common::runCommand([] { dm().ADODS_dhsp.open(); });
}

ExchangeGoodsPanel::~ExchangeGoodsPanel() {
    // A newer panel may have taken over the pointer: if B is built before A is destroyed, A must
    // leave the pointer to B alone.
    if (exchangeGoodsPanel == this) exchangeGoodsPanel = nullptr;
}

void ExchangeGoodsPanel::reopen() {
    common::runCommand([] { dm().ADODS_dhsp.reopen(); });
    grid->applyLayout();
}

void ExchangeGoodsPanel::modifyClick() {
    data::Dataset& ds = dm().ADODS_dhsp;
    if (!ds.isOpen() || ds.isEmpty()) return;
    // A negative row index, as when no row is current, becomes 0, so the first row is edited. The
    // cursor must be moved before the fields below are read, since they come from the cursor's
    // row.
    ds.moveTo(qMax(0, grid->currentRow()));
    if (dhspForm->modifyGoods(ds.field(QStringLiteral("编号")).toLongLong(), ds.field(QStringLiteral("商品编号")).toString(),
                              ds.field(QStringLiteral("商品名称")).toString(),
                              ds.field(QStringLiteral("库存数量")).toLongLong(),
                              ds.field(QStringLiteral("兑换积分")).toLongLong()))
        reopen();
}

void ExchangeGoodsPanel::deleteClick() {
    // Removal goes by 编号, which is not among the grid's columns, and with nothing chosen the first
    // row is taken, as in modifyClick. The list is reopened only when the helper returns true.
    if (common::removeCurrentRecord(
            grid, [](const QVariantMap& r) { PointsExchange::removeGoods(r.value(QStringLiteral("编号")).toLongLong()); },
            QString(), common::NoneChosen::FirstRow))
        reopen();
}
