/*
 * Takes one count-card service item, its uses and the payment, and hands them to CountCardItems to
 * be stored. One of the two prepare methods has to run before the dialog is shown, because they
 * reset the boxes and decide whether the number can be edited. For a new item the number may be
 * typed or taken from a look-up panel, which reads the shared dataset ADODS_jcsp under a filter.
 * Saving validates, stores and only then accepts, and the boxes keep their text for the opener to
 * read. However the dialog ends, the look-up dataset is closed and its filter removed.
 */
#include "prepaid/jcxf.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Clock.h"
#include "common/Command.h"
#include "common/buttonrow.h"
#include "common/editdialog.h"
#include "common/grid.h"
#include "data/GlossdeskDM.h"
#include "prepaid/CountCardItems.h"

TjcxfForm* jcxfForm = nullptr;

using prepaid::CountCardItems;

TjcxfForm::TjcxfForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("计次续费"));
    QGroupBox* service = buildServiceGroup();
    QGroupBox* payment = buildPaymentGroup();
    okButton = new QPushButton(QStringLiteral("确定"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    auto* buttons = common::buttonRow({okButton, cancelButton});
    buildLookupPanel();

    auto* v = new QVBoxLayout(this);
    v->addWidget(service);
    v->addWidget(payment);
    v->addLayout(buttons);
    v->addWidget(lookupPanel);
    setMinimumWidth(380);
    connectCommands();
    common::enterMovesFocus(this);
}

// "服务项目": the item's number, its look-up button and its name.
QGroupBox* TjcxfForm::buildServiceGroup() {
    auto* service = new QGroupBox(QStringLiteral("服务项目"), this);
    numberEdit = new QLineEdit(service);
    lookupButton = new QPushButton(QStringLiteral("…"), service);
    lookupButton->setFixedWidth(30);
    lookupButton->setToolTip(QStringLiteral("查询服务项目"));
    lookupButton->setAccessibleName(QStringLiteral("查询服务项目"));
    // Push buttons in a QDialog are auto-default, so without this Enter in a text box could click
    // the look-up button.
    lookupButton->setAutoDefault(false);
    nameLabel = new QLabel(service);
    nameLabel->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    auto* sg = new QGridLayout(service);
    auto* nl = new QLabel(QStringLiteral("服务编号："), service);
    nl->setBuddy(numberEdit);
    sg->addWidget(nl, 0, 0);
    sg->addWidget(numberEdit, 0, 1);
    sg->addWidget(lookupButton, 0, 2);
    sg->addWidget(new QLabel(QStringLiteral("服务名称："), service), 1, 0);
    sg->addWidget(nameLabel, 1, 1, 1, 2);
    return service;
}

// "会员充值情况": the uses bought and what is paid for them.
QGroupBox* TjcxfForm::buildPaymentGroup() {
    auto* payment = new QGroupBox(QStringLiteral("会员充值情况"), this);
    usesEdit = new QLineEdit(payment);
    common::numericBox(usesEdit, 0, QStringLiteral("0"));
    amountEdit = new QLineEdit(payment);
    common::numericBox(amountEdit, 2, QStringLiteral("0.00"));
    auto* pg = new QGridLayout(payment);
    auto* ul = new QLabel(QStringLiteral("可用次数："), payment);
    ul->setBuddy(usesEdit);
    auto* al = new QLabel(QStringLiteral("此次交费："), payment);
    al->setBuddy(amountEdit);
    pg->addWidget(ul, 0, 0);
    pg->addWidget(usesEdit, 0, 1);
    pg->addWidget(al, 1, 0);
    pg->addWidget(amountEdit, 1, 1);
    for (const QString& note :
         {QStringLiteral("此次交费金额是本计次项目的可用次数的服务金额。"), QStringLiteral("与会员储值卡内金额无关。")}) {
        auto* l = new QLabel(note, payment);
        l->setStyleSheet(QStringLiteral("color: red;"));
        // rowCount() is the next free row: the two boxes fill rows 0 and 1, so the notes land in
        // rows 2 and 3, each across both columns.
        pg->addWidget(l, pg->rowCount(), 0, 1, 2);
    }
    return payment;
}

// The list of count-card items the look-up button opens under the dialog.
void TjcxfForm::buildLookupPanel() {
    lookupPanel = new QWidget(this);
    goodsGrid = new common::Grid(lookupPanel);
    goodsGrid->setAccessibleName(QStringLiteral("服务项目"));
    goodsGrid->bind(dm().ADODS_jcsp, {{QStringLiteral("服务名称"), 160}});
    lookupOkButton = new QPushButton(QStringLiteral("确定"), lookupPanel);
    lookupCancelButton = new QPushButton(QStringLiteral("取消"), lookupPanel);
    auto* lb = common::buttonRow({lookupOkButton, lookupCancelButton});
    auto* lv = new QVBoxLayout(lookupPanel);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->addWidget(goodsGrid);
    lv->addLayout(lb);
    // The panel stays out of sight until openLookup has loaded its rows.
    lookupPanel->hide();
}

void TjcxfForm::connectCommands() {
    // The prepare methods leave the uses box blank; leaving it empty turns it into "0".
    connect(usesEdit, &QLineEdit::editingFinished, this, [this] {
        if (usesEdit->text().trimmed().isEmpty()) usesEdit->setText(QStringLiteral("0"));
    });
    connect(lookupButton, &QPushButton::clicked, this, &TjcxfForm::openLookup);
    connect(lookupOkButton, &QPushButton::clicked, this, &TjcxfForm::takeLookupRow);
    connect(goodsGrid, &QAbstractItemView::doubleClicked, this, &TjcxfForm::takeLookupRow);
    // Cancelling only hides the panel. The dataset stays open with its filter until the next
    // openLookup replaces the filter or closeLookup clears it.
    connect(lookupCancelButton, &QPushButton::clicked, lookupPanel, &QWidget::hide);
    connect(okButton, &QPushButton::clicked, this, &TjcxfForm::save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // finished is emitted for accept and reject alike, so one connection covers saving, cancelling
    // and closing the window.
    connect(this, &QDialog::finished, this, &TjcxfForm::closeLookup);
}

// Undoes what prepareRenewal or takeLookupRow left behind: both disable the number box, and a
// renewal also hides the look-up button.
void TjcxfForm::prepareNewItem() {
    numberEdit->clear();
    numberEdit->setEnabled(true);
    nameLabel->clear();
    usesEdit->clear();
    amountEdit->setText(QStringLiteral("0.00"));
    lookupButton->show();
    lookupPanel->hide();
    numberEdit->setFocus();
}

// The disabled number box still holds its text, and save reads the number from there as it does
// for a new item.
void TjcxfForm::prepareRenewal(const QString& number, const QString& name) {
    numberEdit->setText(number);
    numberEdit->setEnabled(false);
    nameLabel->setText(name);
    usesEdit->clear();
    amountEdit->setText(QStringLiteral("0.00"));
    lookupButton->hide();
    lookupPanel->hide();
    usesEdit->setFocus();
}

// Whatever is in the number box becomes the search text: "12" lists the items whose number or name
// contains 12, and an empty box lists them without a condition. The filter is set before the
// reopen so that the query uses it. If the reopen fails, the panel is not shown.
void TjcxfForm::openLookup() {
    auto& ds = dm().ADODS_jcsp;
    const QString typed = numberEdit->text().trimmed();
    ds.setFilter(typed.isEmpty() ? data::Filter()
                                 : data::Filter::contains(QStringLiteral("服务编号"), typed) ||
                                       data::Filter::contains(QStringLiteral("服务名称"), typed));
    if (!common::runCommand([&] { ds.reopen(); })) return;
    goodsGrid->applyLayout();
    lookupPanel->show();
    goodsGrid->setFocus();
}

// Serves both the panel's OK button and a double click. With no rows to take it does nothing and
// the panel stays open.
void TjcxfForm::takeLookupRow() {
    auto& ds = dm().ADODS_jcsp;
    if (!ds.isOpen() || ds.isEmpty()) return;
    // Without a current row the index is raised to 0, so OK takes the first item listed.
    const int row = std::max(0, goodsGrid->currentRow());
    ds.moveTo(row);
    numberEdit->setText(ds.field(QStringLiteral("服务编号")).toString());
    nameLabel->setText(ds.field(QStringLiteral("服务名称")).toString());
    // Locks the number so that it keeps matching the name just filled in. The look-up button stays
    // usable for choosing another item.
    numberEdit->setEnabled(false);
    ds.clearFilter();
    lookupPanel->hide();
    usesEdit->setFocus();
}

void TjcxfForm::closeLookup() {
    dm().ADODS_jcsp.clearFilter();
    dm().ADODS_jcsp.close();
    lookupPanel->hide();
}

// A refused check or a failed add returns early with the dialog still open and the input kept, so
// an accepted result means the item was stored.
void TjcxfForm::save() {
    const prepaid::CountCardItem item{numberEdit->text(), nameLabel->text(), usesEdit->text(), amountEdit->text()};
    if (common::refused(CountCardItems::validate(item), {numberEdit, usesEdit, amountEdit})) return;
    if (usesEdit->text().trimmed().isEmpty()) usesEdit->setText(QStringLiteral("0"));
    if (!common::runCommand([&] { CountCardItems::add(item, common::clock().now()); })) return;
    accept();
}
