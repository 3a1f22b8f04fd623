/*
 * Edits the discount rate and the discounted price of one ticket line, keeping the two boxes in
 * step. ask() loads the line by its key and runs the dialog; leaving either box recalculates the
 * other from listPrice_. okClick() validates both and stores them in chosen_. Nothing is written
 * to the line here: the caller gets the pair back and applies it.
 */
#include "sales/xgdj.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Command.h"
#include "common/Messages.h"
#include "common/NumberText.h"
#include "common/modal.h"
#include "data/Money.h"
#include "sales/TicketLines.h"
#include "common/dialoglayout.h"
#include "common/editdialog.h"
#include "common/formkeys.h"
#include "sales/zdydj.h"

TxgdjForm* xgdjForm = nullptr;

TxgdjForm::TxgdjForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("修改单价"));
    nameLabel = new QLabel(this);
    listPriceLabel = new QLabel(this);
    rateEdit = new QLineEdit(this);
    common::numericBox(rateEdit, -1, QStringLiteral("1"));
    priceEdit = common::moneyEdit(this);
    okButton = new QPushButton(QStringLiteral("确定"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("商品名称："), nameLabel);
    form->addRow(QStringLiteral("原单价："), listPriceLabel);
    form->addRow(QStringLiteral("折扣率："), rateEdit);
    form->addRow(QStringLiteral("折后价："), priceEdit);
    common::layOutFormDialog(this, form, {okButton, cancelButton});
    common::enterMovesFocus(this);
    common::onLeave(rateEdit, [this] { rateLeft(); });
    common::onLeave(priceEdit, [this] { priceLeft(); });

    connect(okButton, &QPushButton::clicked, this, &TxgdjForm::okClick);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<TxgdjForm::Repriced> TxgdjForm::ask(qint64 lineKey) {
    // Reset before the early return and the modal run, so a result of an earlier call cannot come
    // back.
    chosen_.reset();
    const auto line = sales::TicketLines::line(lineKey);
    if (!line) return std::nullopt;
    listPrice_ = line->price;
    const auto goods = sales::Goods::byNumber(line->goodsNumber);
    // A line whose goods are not found gets a minimum rate of 0.
    minDiscount_ = goods ? goods->minDiscount : 0;
    nameLabel->setText(line->name);
    listPriceLabel->setText(data::Money::yuan(listPrice_));
    rateEdit->setText(data::Money::fixed2(line->rate));
    priceEdit->setText(data::Money::fixed2(line->unitPrice));
    rateEdit->setFocus();
    common::runModal(*this);
    return chosen_;
}

void TxgdjForm::rateLeft() {
    rateEdit->setText(common::rateOnLeaving(rateEdit->text()));
    if (const auto r = common::numberOf(rateEdit))
        priceEdit->setText(data::Money::fixed2(sales::LineAmounts::unitPriceOf(listPrice_, *r)));
}

void TxgdjForm::priceLeft() {
    const auto price = common::numberOf(priceEdit);
    if (!price) return;
    // rateOf() may yield no rate for a price; the rate box then keeps what it showed.
    if (const auto rate = sales::LineAmounts::rateOf(listPrice_, *price)) rateEdit->setText(data::Money::fixed2(*rate));
}

void TxgdjForm::okClick() {
    // A rate left blank means no discount and is written into the box as 1 before validation, so
    // the operator sees what is booked.
    if (rateEdit->text().trimmed().isEmpty()) rateEdit->setText(QStringLiteral("1"));
    const std::optional<double> rate = common::amountOf(rateEdit, QStringLiteral("折扣率"), data::rateBox());
    if (!rate) return;
    const std::optional<double> price = common::amountOf(priceEdit, QStringLiteral("折后价"));
    if (!price) return;
    if (!sales::acceptRate(*rate, minDiscount_)) return;
    // The price is taken as typed and not worked out again from the rate, which the box shows in
    // shortened form.
    chosen_ = Repriced{*rate, *price};
    accept();
}
