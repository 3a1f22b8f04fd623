/*
 * Edits one discount method in a modal form whose lower part depends on the chosen kind: a deposit
 * multiplier, or an amount of spending that converts to an amount of cash. The caller runs
 * prepareAdd or prepareModify first; they fill the boxes and set adding_, which validation and
 * saving later use to tell an insert from a change. save gathers the boxes, has DiscountMethods
 * check and store them, and closes the window only when every step has succeeded.
 */
#include "members/yhfs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/accessible.h"
#include "common/Command.h"
#include "common/NumberText.h"
#include "common/buttonrow.h"
#include "common/editdialog.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "members/CardLevels.h"

TyhfsForm* yhfsForm = nullptr;

using members::DiscountMethods;

TyhfsForm::TyhfsForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("优惠方式设置"));
    codeEdit = new QLineEdit(this);
    nameEdit = new QLineEdit(this);
    kindList = new QComboBox(this);
    // The order of the entries matters: the list index plus 1 is the stored kind, so index 0 is
    // kind 1 and index 1 is kind 2.
    kindList->addItems({QStringLiteral("1:存款优惠"), QStringLiteral("2:消费金额转现金")});
    multiplierPanel = new QWidget(this);
    multiplierEdit = new QLineEdit(multiplierPanel);
    common::numericBox(multiplierEdit, -1, QStringLiteral("1"));
    auto* m = new QHBoxLayout(multiplierPanel);
    m->setContentsMargins(0, 0, 0, 0);
    auto* ml = new QLabel(QStringLiteral("实际存款 = 所付金额 ×"), multiplierPanel);
    // QFormLayout ties a caption to its field by itself only for rows added with both; the panels
    // bring their own labels, so the buddies are set by hand.
    ml->setBuddy(multiplierEdit);
    m->addWidget(ml);
    m->addWidget(multiplierEdit);
    cashBackPanel = new QWidget(this);
    stepEdit = new QLineEdit(cashBackPanel);
    cashEdit = new QLineEdit(cashBackPanel);
    common::numericBox(stepEdit, 2, QStringLiteral("0.00"));
    common::numericBox(cashEdit, 2, QStringLiteral("0.00"));
    auto* c = new QHBoxLayout(cashBackPanel);
    c->setContentsMargins(0, 0, 0, 0);
    auto* sl = new QLabel(QStringLiteral("累计消费"), cashBackPanel);
    sl->setBuddy(stepEdit);
    auto* cl = new QLabel(QStringLiteral("转换现金"), cashBackPanel);
    cl->setBuddy(cashEdit);
    c->addWidget(sl);
    c->addWidget(stepEdit);
    c->addWidget(cl);
    c->addWidget(cashEdit);
    okButton = new QPushButton(QStringLiteral("确定"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("编    号："), codeEdit);
    form->addRow(QStringLiteral("优惠名称："), nameEdit);
    form->addRow(QStringLiteral("优惠种类："), kindList);
    form->addRow(multiplierPanel);
    form->addRow(cashBackPanel);
    auto* buttons = common::buttonRow({okButton, cancelButton});
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(buttons);
    setMinimumWidth(420);

    connect(kindList, &QComboBox::currentIndexChanged, this, &TyhfsForm::showKind);
    // editingFinished fires on Enter and when focus leaves the box, so the text is put in order
    // before the user reaches another field.
    connect(multiplierEdit, &QLineEdit::editingFinished, this,
            [this] { multiplierEdit->setText(DiscountMethods::leaveMultiplier(multiplierEdit->text())); });
    connect(okButton, &QPushButton::clicked, this, &TyhfsForm::save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    common::nameFieldsByCaptions(this);
    common::enterMovesFocus(this);
    // The first entry became current while the list was being filled, before the signal was
    // connected, so the panels have to be matched to it here.
    showKind();
}

void TyhfsForm::showKind() {
    const bool cashBack = kindList->currentIndex() == 1;
    multiplierPanel->setVisible(!cashBack);
    cashBackPanel->setVisible(cashBack);
}

void TyhfsForm::prepareAdd() {
    codeEdit->clear();
    nameEdit->clear();
    codeEdit->setReadOnly(false);
    nameEdit->setReadOnly(false);
    multiplierEdit->setText(QStringLiteral("1"));
    stepEdit->setText(QStringLiteral("0.00"));
    cashEdit->setText(QStringLiteral("0.00"));
    kindList->setCurrentIndex(0);
    // setCurrentIndex emits nothing when the index was already 0, so the panels are updated
    // explicitly.
    showKind();
    adding_ = true;
    codeEdit->setFocus();
}

// Needs ADODS_yhfs to stand on the row to edit. Only the code and name come from that row; kind
// and amounts are looked up by code.
void TyhfsForm::prepareModify() {
    const QString code = dm().ADODS_yhfs.field(QStringLiteral("编号")).toString();
    codeEdit->setText(code);
    nameEdit->setText(dm().ADODS_yhfs.field(QStringLiteral("优惠名称")).toString());
    // Code and name are fixed for an existing method, so save passes them on as they were loaded.
    // prepareAdd unlocks them again, since the same window can serve both uses.
    codeEdit->setReadOnly(true);
    nameEdit->setReadOnly(true);
    // Defaults go in first because the stored rule fills the boxes of one kind only; otherwise the
    // other kind's boxes would keep values from an earlier edit.
    multiplierEdit->setText(QStringLiteral("1"));
    stepEdit->setText(QStringLiteral("0.00"));
    cashEdit->setText(QStringLiteral("0.00"));
    if (const auto stored = members::DiscountMethods::stored(code)) {
        kindList->setCurrentIndex(stored->kind - 1);
        if (stored->kind == 1) {
            multiplierEdit->setText(stored->multiplier);
        } else {
            stepEdit->setText(data::Money::fixed2(stored->step));
            cashEdit->setText(data::Money::fixed2(stored->cash));
        }
    }
    showKind();
    adding_ = false;
    kindList->setFocus();
}

// Any failure returns with the window open and the typed text in place.
void TyhfsForm::save() {
    members::DiscountInput in;
    in.code = codeEdit->text();
    in.name = nameEdit->text();
    in.kind = kindList->currentIndex() + 1;
    in.multiplier = multiplierEdit->text();
    // The two amounts are parsed only for kind 2, so leftovers in the hidden panel can't block
    // saving kind 1. An empty box counts as 0.
    if (in.kind == 2) {
        data::NumberBox rule;
        rule.empty = 0;
        const std::optional<double> step = common::amountOf(stepEdit, QStringLiteral("累计消费"), rule);
        if (!step) return;
        const std::optional<double> cash = common::amountOf(cashEdit, QStringLiteral("转换现金"), rule);
        if (!cash) return;
        in.step = *step;
        in.cash = *cash;
    }
    common::Check refusal;
    if (!common::runCommand([&] { refusal = DiscountMethods::validate(in, adding_); })) return;
    // Shows the multiplier as it stands after validation, before a refusal may send the user back
    // to the boxes.
    multiplierEdit->setText(in.multiplier);
    if (common::refused(refusal, {codeEdit, nameEdit, multiplierEdit, stepEdit, cashEdit})) return;
    if (!common::runCommand([&] { DiscountMethods::save(in, adding_); })) return;
    // The dataset is reread after the write so that its rows include the change when the window
    // closes.
    dm().ADODS_yhfs.reopen();
    accept();
}
