/*
 * Splits the commission of one goods line among employees. The left grid lists those still
 * available, the right one the shares given; CommissionSplit moves an employee between the two
 * working tables while remaining_ follows what is left to give. open() starts a fresh split and
 * runs the window, addClick and removeClick change it, and okClick confirms it and keeps the names
 * that open() returns.
 */
#include "staff/ygtc.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Command.h"
#include "common/grid.h"
#include "common/modal.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "staff/Commission.h"
#include "staff/tcsz.h"

TygtcForm* ygtcForm = nullptr;

TygtcForm::TygtcForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("员工提成"));
    numberLabel = new QLabel(this);
    nameLabel = new QLabel(this);
    priceLabel = new QLabel(this);
    quantityLabel = new QLabel(this);
    employeesGrid = new common::Grid(this);
    employeesGrid->setAccessibleName(QStringLiteral("所有员工"));
    sharesGrid = new common::Grid(this);
    sharesGrid->setAccessibleName(QStringLiteral("该商品提成的员工"));
    addButton = new QPushButton(QStringLiteral("添加"), this);
    removeButton = new QPushButton(QStringLiteral("删除"), this);
    okButton = new QPushButton(QStringLiteral("确定"), this);

    auto* info = new QGridLayout;
    const std::pair<const char*, QLabel*> labels[] = {
        {"商品编号：", numberLabel}, {"商品名称：", nameLabel}, {"商品售价：", priceLabel}, {"消费数量：", quantityLabel}};
    int i = 0;
    for (const auto& [caption, label] : labels) {
        auto* c = new QLabel(QString::fromUtf8(caption), this);
        c->setBuddy(label);
        info->addWidget(c, i / 2, (i % 2) * 2);
        info->addWidget(label, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("所有员工"), this));
    left->addWidget(employeesGrid);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(addButton);
    middle->addWidget(removeButton);
    middle->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("该商品提成的员工"), this));
    right->addWidget(sharesGrid);
    auto* lists = new QHBoxLayout;
    lists->addLayout(left);
    lists->addLayout(middle);
    lists->addLayout(right);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(okButton);
    auto* v = new QVBoxLayout(this);
    v->addLayout(info);
    v->addLayout(lists);
    v->addLayout(bottom);
    setFixedSize(560, 380);

    // This list has the same columns for every line and is bound once. The shares list depends on
    // the line's type, so open() binds it.
    employeesGrid->bind(dm().ADODS_syyg, {{QStringLiteral("员工姓名"), 150}});
    connect(addButton, &QPushButton::clicked, this, &TygtcForm::addClick);
    connect(removeButton, &QPushButton::clicked, this, &TygtcForm::removeClick);
    connect(okButton, &QPushButton::clicked, this, &TygtcForm::okClick);
    connect(employeesGrid, &QAbstractItemView::doubleClicked, this, [this] {
        // A double click does not pass through the button, so its state is checked here; otherwise
        // shares could still be added after nothing remains.
        if (addButton->isEnabled()) addClick();
    });
    connect(sharesGrid, &QAbstractItemView::doubleClicked, this, &TygtcForm::removeClick);
}

// Giving or taking back a share changes both working tables, so both lists are read again.
void TygtcForm::reopen() {
    dm().ADODS_syyg.reopen();
    dm().ADODS_tmptc.reopen();
    employeesGrid->applyLayout();
    sharesGrid->applyLayout();
}

QString TygtcForm::open(const Line& line) {
    line_ = line;
    remaining_ = line.value;
    // Only okClick sets the names, so a window closed in another way returns an empty string.
    names_.clear();
    // If the working tables cannot be reset, the window is not shown and the result is the same as
    // for a closed window.
    if (!common::runCommand([] { staff::CommissionSplit::begin(); })) return {};
    // Bound anew for each line, because the share column is named for its type, and before the
    // reopen below, because sharesList() hands the dataset over unopened.
    sharesGrid->bind(staff::CommissionSplit::sharesList(line.type), {{QStringLiteral("员工姓名"), 110}});
    dm().ADODS_syyg.reopen();
    dm().ADODS_tmptc.reopen();
    numberLabel->setText(line.goodsNumber);
    nameLabel->setText(line.goodsName);
    priceLabel->setText(data::Money::fixed2(line.price) + QStringLiteral("元"));
    quantityLabel->setText(data::Money::shortest(line.quantity));
    // The previous line may have ended with nothing left and the button disabled.
    addButton->setEnabled(true);
    common::runModal(*this);
    dm().ADODS_syyg.close();
    dm().ADODS_tmptc.close();
    return names_;
}

void TygtcForm::addClick() {
    if (dm().ADODS_syyg.isEmpty()) return;
    // With no row chosen the first employee is taken; the check above ensures that there is one.
    const int row = employeesGrid->currentRow() < 0 ? 0 : employeesGrid->currentRow();
    // The name is read from the dataset, not from the grid, so the dataset has to stand on the
    // chosen row first.
    dm().ADODS_syyg.moveTo(row);
    const QString employee = dm().ADODS_syyg.field(QStringLiteral("员工姓名")).toString();
    const std::optional<double> share = tcszForm->ask(line_.type, staff::CommissionSplit::givenCount(), remaining_);
    if (!share) return;
    if (!common::runCommand([&] { staff::CommissionSplit::give(employee, *share); })) return;
    // Reduced only after the share has been stored, so that a failed command leaves remaining_ in
    // step with the tables. With a value of 10, a share of 4 leaves 6, and a further 6 leaves 0
    // and disables the button.
    remaining_ -= *share;
    // The tolerance of the limit can leave remaining_ slightly below zero, so the test is for
    // anything not above zero rather than for exactly zero.
    if (!(remaining_ > 0)) addButton->setEnabled(false);
    reopen();
}

void TygtcForm::removeClick() {
    // Taken back without a question, as it was given: nothing is booked yet.
    const QVariantMap r = common::currentRecord(sharesGrid, common::NoneChosen::FirstRow);
    if (r.isEmpty()) return;
    const QString employee = r.value(QStringLiteral("员工姓名")).toString();
    double share = 0;
    // The amount comes from the stored share, not from the grid. If the command fails, remaining_
    // is left alone.
    if (!common::runCommand([&] { share = staff::CommissionSplit::takeBack(employee); })) return;
    remaining_ += share;
    // Taking back a share of 0 when nothing remains leaves the button disabled.
    if (remaining_ > 0) addButton->setEnabled(true);
    reopen();
}

// When confirming fails the window stays open with the split intact on screen, and names_ is not
// assigned. With no share given the window still closes as accepted.
void TygtcForm::okClick() {
    if (!common::runCommand(
            [this] { names_ = staff::CommissionSplit::confirm(line_.type, line_.price, line_.quantity, line_.lineKey); }))
        return;
    accept();
}
