/*
 * Books a receipt or a return of one goods item through a modal dialog that can be opened again
 * and again. move() loads the item, checks that it may be moved, resets the fields and runs the
 * dialog; okClick() books what was typed. The two share number_, the item being booked, and
 * booked_, the result that move() hands back.
 */
#include "goods/spjth.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/Clock.h"
#include "common/Command.h"
#include "common/Session.h"
#include "common/accessible.h"
#include "common/buttonrow.h"
#include "common/editdialog.h"
#include "common/modal.h"
#include "data/Money.h"
#include "goods/StockMovement.h"

TspjthForm* spjthForm = nullptr;

using goods::StockMovement;

TspjthForm::TspjthForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("商品进退货"));
    receiveRadio = new QRadioButton(QStringLiteral("商品进货"), this);
    returnRadio = new QRadioButton(QStringLiteral("商品退货"), this);
    receiveRadio->setChecked(true);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(receiveRadio);
    kinds->addWidget(returnRadio);
    kinds->addStretch();

    auto* info = new QGroupBox(QStringLiteral("商品信息"), this);
    auto* g = new QGridLayout(info);
    // Each row pairs a caption with the address of the member for its value label, so the loop
    // both creates the label and sets the member. These members are null until the loop has run.
    const std::pair<const char*, QLabel**> rows[] = {{"商品编号：", &numberLabel},
                                                     {"商品名称：", &nameLabel},
                                                     {"进货单价：", &purchasePriceLabel},
                                                     {"预售单价：", &salePriceLabel},
                                                     {"库存数量：", &stockLabel}};
    int r = 0;
    for (const auto& [caption, value] : rows) {
        auto* c = new QLabel(QString::fromUtf8(caption), info);
        *value = new common::ValueLabel(info);
        (*value)->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
        c->setBuddy(*value);
        g->addWidget(c, r, 0, Qt::AlignRight);
        g->addWidget(*value, r, 1);
        ++r;
    }
    // The values take the room, so the captions stay at the left edge.
    g->setColumnStretch(1, 1);

    quantityEdit = new QLineEdit(this);
    common::numericBox(quantityEdit, 2, QStringLiteral("0"));
    quantityCaption = new QLabel(StockMovement::quantityCaption(true), this);
    quantityCaption->setBuddy(quantityEdit);
    remarkEdit = new QLineEdit(this);
    auto* remarkCaption = new QLabel(QStringLiteral("备注："), this);
    remarkCaption->setBuddy(remarkEdit);
    auto* form = new QFormLayout;
    form->addRow(quantityCaption, quantityEdit);
    form->addRow(remarkCaption, remarkEdit);

    okButton = new QPushButton(QStringLiteral("确定"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    auto* v = new QVBoxLayout(this);
    v->addLayout(kinds);
    v->addWidget(info);
    v->addLayout(form);
    v->addLayout(common::buttonRow({okButton, cancelButton}));
    setMinimumWidth(340);

    // The two radios share a parent, so Qt makes them exclude each other and listening to one
    // covers both directions. The accessible name is set again because it is derived from the
    // caption, which has just changed.
    connect(returnRadio, &QRadioButton::toggled, this, [this](bool returning) {
        quantityCaption->setText(StockMovement::quantityCaption(!returning));
        quantityEdit->setAccessibleName(common::spokenCaption(quantityCaption->text()));
    });
    connect(okButton, &QPushButton::clicked, this, &TspjthForm::okClick);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    common::nameFieldsByCaptions(this);
    common::enterMovesFocus(this);
}

bool TspjthForm::move(const QString& goodsNumber) {
    std::optional<goods::StockItem> item;
    // There are two ways out here: the command fails, or it runs and the optional is still empty.
    // In both cases the dialog is not opened and its fields keep their former content.
    if (!common::runCommand([&] { item = StockMovement::item(goodsNumber); }) || !item) return false;
    if (common::refused(StockMovement::allowed(*item))) return false;
    number_ = item->number;
    // If the dialog was last left on a return, this unchecks returnRadio, whose toggled(false)
    // puts the receive wording back into the quantity caption.
    receiveRadio->setChecked(true);
    numberLabel->setText(item->number);
    nameLabel->setText(item->name);
    purchasePriceLabel->setText(data::Money::yuan(item->purchasePrice));
    salePriceLabel->setText(data::Money::yuan(item->salePrice));
    stockLabel->setText(data::Money::shortest(item->stock));
    quantityEdit->clear();
    remarkEdit->clear();
    quantityEdit->setFocus();
    // This must be cleared before the dialog runs: a cancel writes nothing, so a true left by an
    // earlier booking would be returned.
    booked_ = false;
    common::runModal(*this);
    return booked_;
}

void TspjthForm::okClick() {
    common::acceptUnlessRefused(*this,
                                [this] {
                                    const common::Check c = StockMovement::book(
                                        number_, receiveRadio->isChecked(), quantityEdit->text(), remarkEdit->text(),
                                        common::currentOperator(), common::clock().today());
                                    // An empty Check means no refusal. After a refusal booked_ is
                                    // false, so cancelling then makes move() return false.
                                    booked_ = !c;
                                    return c;
                                },
                                {quantityEdit});
}
