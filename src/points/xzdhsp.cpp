/*
 * Two modal dialogs let a member trade points for goods and change the pieces of a recorded
 * exchange. In the first, each add or remove goes through PointsExchange to a stored selection,
 * after which the points needed are recomputed and the chosen grid's dataset is reopened.
 * Confirming compares that need with the member's points before booking. The second dialog changes
 * a single record by its key. Both hand back an optional that stays empty unless the booking or
 * change succeeded, and both read pieces through the same parser.
 */
#include "points/xzdhsp.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Clock.h"
#include "common/Command.h"
#include "common/Messages.h"
#include "common/buttonrow.h"
#include "common/dialoglayout.h"
#include "common/editdialog.h"
#include "common/grid.h"
#include "common/modal.h"
#include "data/Amount.h"
#include "data/GlossdeskDM.h"
#include "points/PointsExchange.h"
#include "common/Refusal.h"

// Both window pointers start null, so the windows must be created before anything calls through
// them.
TxzdhspForm* xzdhspForm = nullptr;
TdhslForm* dhslForm = nullptr;

using points::PointsExchange;

namespace {

const QString kNoPieces = QStringLiteral("兑换商品数量不能为空或零！");

// The pieces typed: a whole number of at least 1, or nullopt ("0", "00" and
// an empty box included).
std::optional<qint64> piecesOf(const QLineEdit* box) {
    // Refused text and a parsed value below 1 both end as nullopt, so the two dialogs can show one
    // message for either case.
    data::NumberBox b = data::quantityBox(0);
    const data::Typed t = data::parseQuantity(box->text(), QStringLiteral("兑换数量"), b);
    if (!t || *t < 1) return std::nullopt;
    return static_cast<qint64>(*t);
}

QLineEdit* piecesBox(QWidget* parent) {
    auto* e = new QLineEdit(parent);
    common::numericBox(e, 0, QStringLiteral("1"));
    return e;
}

}  // namespace

TxzdhspForm::TxzdhspForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("选择兑换商品"));
    auto* left = new QGroupBox(QStringLiteral("兑换商品清单"), this);
    goodsGrid = new common::Grid(left);
    goodsGrid->setAccessibleName(QStringLiteral("兑换商品清单"));
    goodsGrid->bind(dm().ADODS_dhspqd,
                    {{QStringLiteral("商品名称"), 120}, {QStringLiteral("库存数量"), 70}, {QStringLiteral("兑换积分"), 70}});
    // The goods number is kept out of sight, yet addClick still needs it and reads it from the
    // dataset rather than from the grid.
    goodsGrid->setHiddenColumns({QStringLiteral("商品编号")});
    quantityEdit = piecesBox(left);
    auto* qtyCaption = new QLabel(QStringLiteral("兑换数量："), left);
    qtyCaption->setBuddy(quantityEdit);
    addButton = new QPushButton(QStringLiteral("增加"), left);
    auto* lv = new QVBoxLayout(left);
    lv->addWidget(goodsGrid, 1);
    auto* qtyRow = new QHBoxLayout;
    qtyRow->addWidget(qtyCaption);
    qtyRow->addWidget(quantityEdit);
    qtyRow->addWidget(addButton);
    lv->addLayout(qtyRow);

    auto* right = new QGroupBox(QStringLiteral("已选商品"), this);
    chosenGrid = new common::Grid(right);
    chosenGrid->setAccessibleName(QStringLiteral("已选商品"));
    chosenGrid->bind(dm().ADODS_tmpdhsp,
                     {{QStringLiteral("商品名称"), 120}, {QStringLiteral("数量"), 60}, {QStringLiteral("兑换积分"), 70}});
    chosenGrid->setHiddenColumns({QStringLiteral("商品编号")});
    removeButton = new QPushButton(QStringLiteral("删除"), right);
    okButton = new QPushButton(QStringLiteral("确定"), right);
    cancelButton = new QPushButton(QStringLiteral("取消"), right);
    auto* rv = new QVBoxLayout(right);
    rv->addWidget(chosenGrid, 1);
    rv->addLayout(common::buttonRow({removeButton, okButton, cancelButton}));

    auto* h = new QHBoxLayout(this);
    h->addWidget(left, 1);
    h->addWidget(right, 1);
    resize(680, 380);
    // Push buttons in a QDialog are auto-default, so Enter in the quantity box would press one of
    // them. The loop must run after the last button is created, because it only reaches children
    // that exist by then.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

    connect(addButton, &QPushButton::clicked, this, &TxzdhspForm::addClick);
    // A double click on a goods row takes the same path as the add button, so it uses the quantity
    // currently in the box.
    connect(goodsGrid, &QAbstractItemView::doubleClicked, this, &TxzdhspForm::addClick);
    connect(removeButton, &QPushButton::clicked, this, &TxzdhspForm::removeClick);
    connect(okButton, &QPushButton::clicked, this, &TxzdhspForm::okClick);
    connect(cancelButton, &QPushButton::clicked, this, &TxzdhspForm::reject);
}

// Resets the state of the previous opening, since the same window object can be opened again. The
// result is left_, which only okClick sets, so cancelling or a failed preparation returns nullopt.
std::optional<qint64> TxzdhspForm::exchangeFor(const QString& card, const QString& name, qint64 points) {
    card_ = card;
    name_ = name;
    points_ = points;
    needed_ = 0;
    left_.reset();
    if (!common::runCommand([] {
            dm().ADODS_dhspqd.reopen();
            // The selection is emptied before its dataset is reopened; in the other order the grid
            // would show the previous member's choices while needed_ is already 0.
            PointsExchange::clearSelection();
            dm().ADODS_tmpdhsp.reopen();
        }))
        return std::nullopt;
    goodsGrid->applyLayout();
    chosenGrid->applyLayout();
    quantityEdit->setText(QStringLiteral("1"));
    common::runModal(*this);
    return left_;
}

// Adds the typed pieces of the current goods row to the selection. With a closed or empty goods
// list it does nothing, because there would be no record to read fields from.
void TxzdhspForm::addClick() {
    data::Dataset& goods = dm().ADODS_dhspqd;
    if (!goods.isOpen() || goods.isEmpty()) return;
    const std::optional<qint64> pieces = piecesOf(quantityEdit);
    if (!pieces) {
        common::warning(kNoPieces);
        quantityEdit->setFocus();
        return;
    }
    // The dataset cursor is moved to the grid's row first, since the field reads below take the
    // dataset's current record. A negative row, meaning none is current, becomes row 0.
    goods.moveTo(qMax(0, goodsGrid->currentRow()));
    const qint64 unit = goods.field(QStringLiteral("兑换积分")).toLongLong();
    points::Check refused;
    if (!common::runCommand([&] {
            // A business refusal comes back in refused while the command itself succeeds, so it is
            // shown only after the command has ended. The need is read back from PointsExchange
            // instead of being summed here, which keeps it in step with the stored selection
            // whether or not the item was accepted.
            refused = PointsExchange::addSelection(goods.field(QStringLiteral("商品编号")).toString(),
                                                   goods.field(QStringLiteral("商品名称")).toString(), *pieces, unit);
            needed_ = PointsExchange::pointsNeeded();
            dm().ADODS_tmpdhsp.reopen();
        }))
        return;
    chosenGrid->applyLayout();
    if (refused) common::show(*refused);
}

void TxzdhspForm::removeClick() {
    // Taken out without a question: it is only a choice, nothing booked.
    const QVariantMap r = common::currentRecord(chosenGrid, common::NoneChosen::FirstRow);
    if (r.isEmpty()) return;
    // The selection row is identified by its own key, not by the goods number.
    const qint64 key = r.value(QStringLiteral("编号")).toLongLong();
    if (!common::runCommand([&] {
            PointsExchange::removeSelection(key);
            // Without this refresh, okClick would go on comparing against the points of the
            // removed row.
            needed_ = PointsExchange::pointsNeeded();
            dm().ADODS_tmpdhsp.reopen();
        }))
        return;
    chosenGrid->applyLayout();
}

void TxzdhspForm::okClick() {
    // Having exactly enough is accepted: with 100 points a need of 100 passes and 101 is refused.
    // The comparison uses the points passed in at opening.
    if (points_ < needed_) {
        common::warning(QStringLiteral("会员积分不够，无法兑换！"));
        return;
    }
    if (!common::confirm(QStringLiteral("确定要兑换商品吗？"))) return;
    qint64 left = 0;
    // If booking fails, the method returns before left_ is set or the datasets are closed, so the
    // window stays open with its selection intact.
    if (!common::runCommand([&] { left = PointsExchange::exchange(card_, name_, common::clock().today()); })) return;
    left_ = left;
    closeDatasets();
    accept();
}

// Shared by both ways out: okClick calls it before accept, and reject calls it for a cancel.
void TxzdhspForm::closeDatasets() {
    dm().ADODS_dhspqd.close();
    dm().ADODS_tmpdhsp.close();
}

// QDialog also routes Escape and the window's close button here, so overriding it closes the
// datasets for those exits as well as for the cancel button.
void TxzdhspForm::reject() {
    closeDatasets();
    QDialog::reject();
}

TdhslForm::TdhslForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("修改兑换商品"));
    quantityEdit = piecesBox(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("兑换数量："), quantityEdit);
    okButton = new QPushButton(QStringLiteral("确定"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    common::layOutFormDialog(this, form, {okButton, cancelButton});
    connect(okButton, &QPushButton::clicked, this, &TdhslForm::okClick);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Clears the earlier result and shows the present pieces before the modal run, so a cancel cannot
// return the points of a previous change.
std::optional<qint64> TdhslForm::changePieces(qint64 recordKey, qint64 pieces) {
    key_ = recordKey;
    points_.reset();
    quantityEdit->setText(QString::number(pieces));
    quantityEdit->setFocus();
    common::runModal(*this);
    return points_;
}

void TdhslForm::okClick() {
    const std::optional<qint64> pieces = piecesOf(quantityEdit);
    if (!pieces) {
        common::warning(kNoPieces);
        quantityEdit->setFocus();
        return;
    }
    std::optional<qint64> points;
    // Closing needs both a command that ran and a value from changeQuantity. If either is lacking,
    // the dialog stays open and points_ remains empty.
    if (!common::runCommand([&] { points = PointsExchange::changeQuantity(key_, *pieces); }) || !points) return;
    points_ = points;
    accept();
}
