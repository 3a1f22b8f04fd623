/*
 * Prices one goods item by a typed discount rate or unit price and hands back the finished line,
 * or nothing on cancel. choose() fills the boxes, runs the dialog modally and returns chosen_,
 * which okClick() sets once its checks have passed. Leaving the rate box recomputes the unit price
 * from price_, and leaving the price box recomputes the rate, so the box left last decides the
 * other. acceptRate() is a free function that asks the operator before a rate under the goods'
 * minimum is used.
 */
#include "sales/zdydj.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Messages.h"
#include "common/NumberText.h"
#include "common/modal.h"
#include "data/Money.h"
#include "sales/TicketLines.h"
#include "common/dialoglayout.h"
#include "common/editdialog.h"
#include "common/formkeys.h"

TzdydjForm* zdydjForm = nullptr;

namespace sales {
// The || asks only for a rate below the minimum, so a rate within it passes without a dialog.
// False means the operator said no.
bool acceptRate(double rate, double minDiscount) {
    return !belowMinimum(rate, minDiscount) ||
           common::confirm(QStringLiteral("您输入的折扣率小于商品的最低折扣【") + data::Money::shortest(minDiscount) +
                           QStringLiteral("】，是否继续？"));
}
}  // namespace sales

TzdydjForm::TzdydjForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("自定义单价"));
    numberLabel = new QLabel(this);
    nameLabel = new QLabel(this);
    priceLabel = new QLabel(this);
    rateEdit = new QLineEdit(this);
    common::numericBox(rateEdit, -1, QStringLiteral("1"));
    unitPriceEdit = common::moneyEdit(this);
    quantityEdit = new QLineEdit(this);
    common::numericBox(quantityEdit, -1, QString());
    okButton = new QPushButton(QStringLiteral("确定"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("商品编号："), numberLabel);
    form->addRow(QStringLiteral("商品名称："), nameLabel);
    form->addRow(QStringLiteral("商品原价："), priceLabel);
    form->addRow(QStringLiteral("折扣率："), rateEdit);
    form->addRow(QStringLiteral("现单价："), unitPriceEdit);
    form->addRow(QStringLiteral("消费数量："), quantityEdit);
    common::layOutFormDialog(this, form, {okButton, cancelButton});
    common::enterMovesFocus(this);
    common::onLeave(rateEdit, [this] { rateLeft(); });
    common::onLeave(unitPriceEdit, [this] { unitPriceLeft(); });

    connect(okButton, &QPushButton::clicked, this, &TzdydjForm::okClick);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<sales::ChosenLine> TzdydjForm::choose(const QString& number, const QString& name, double price, double rate) {
    // Emptied before the dialog runs, so a cancelled run returns nullopt and not the line of the
    // run before.
    chosen_.reset();
    number_ = number;
    name_ = name;
    price_ = price;
    numberLabel->setText(number);
    nameLabel->setText(name);
    priceLabel->setText(data::Money::fixed2(price) + QStringLiteral("元"));
    rateEdit->setText(data::Money::fixed2(rate));
    unitPriceEdit->setText(data::Money::fixed2(sales::LineAmounts::unitPriceOf(price, rate)));
    quantityEdit->setText(QStringLiteral("1"));
    rateEdit->setFocus();
    common::runModal(*this);
    return chosen_;
}

// The text is normalised first and the number read back from the box, so the unit price follows
// what the box finally shows. When no number comes out, the unit price stays as it was.
void TzdydjForm::rateLeft() {
    rateEdit->setText(common::rateOnLeaving(rateEdit->text()));
    if (const auto r = common::numberOf(rateEdit))
        unitPriceEdit->setText(data::Money::fixed2(sales::LineAmounts::unitPriceOf(price_, *r)));
}

void TzdydjForm::unitPriceLeft() {
    const auto unit = common::numberOf(unitPriceEdit);
    if (!unit) return;
    // The rate is rounded for the box but the typed unit price is kept: 20 on an original price of
    // 30 shows 0.67.
    if (const auto rate = sales::LineAmounts::rateOf(price_, *unit)) rateEdit->setText(data::Money::fixed2(*rate));
}

void TzdydjForm::okClick() {
    data::NumberBox quantityRule = data::quantityBox(2);
    quantityRule.empty = 0;  // an empty box gets the message of a zero
    const std::optional<double> quantity = common::quantityOf(quantityEdit, QStringLiteral("消费数量"), quantityRule);
    if (!quantity) return;
    if (*quantity == 0) {
        common::error(QStringLiteral("消费数量不能为空或零！"));
        quantityEdit->setFocus();
        return;
    }
    if (rateEdit->text().trimmed().isEmpty()) rateEdit->setText(QStringLiteral("1"));
    const std::optional<double> rate = common::amountOf(rateEdit, QStringLiteral("折扣率"), data::rateBox());
    if (!rate) return;
    const std::optional<double> unit = common::amountOf(unitPriceEdit, QStringLiteral("现单价"));
    if (!unit) return;
    const std::optional<sales::Goods> goods = sales::Goods::byNumber(number_);
    // Goods not found by number count as having a minimum of 0. A refusal leaves the dialog open
    // with the typed values.
    if (!sales::acceptRate(*rate, goods ? goods->minDiscount : 0)) return;
    // The amounts come from the unit price, not the rounded rate: 3 at 20 make 60, where 30 x 0.67
    // x 3 would make 60.30.
    chosen_ = sales::ChosenLine{
        goods, number_, name_, price_, *rate, *quantity, sales::LineAmounts::atUnitPrice(*unit, *quantity)};
    accept();
}
