/*
 * Moves stored value from a given source card to a destination picked from a lookup list.
 * transferFrom resets the window and runs it modally; queryClick opens the lookup over the lower
 * half, and takeLookedUp copies the chosen card into the destination labels. okClick builds the
 * transfer from source_, the destination label and the amount choice, then goes through check,
 * password and booking in that order. The lookup works on the shared dataset ADODS_zrhy, which
 * closeLookup unfilters and closes on every way out.
 */
#include "members/hykzz.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/Command.h"
#include "common/Messages.h"
#include "common/buttonrow.h"
#include "common/editdialog.h"
#include "common/formkeys.h"
#include "common/grid.h"
#include "common/modal.h"
#include "data/Amount.h"
#include "data/Filter.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "members/CardOperations.h"
#include "members/hymm.h"

ThykzzForm* hykzzForm = nullptr;

using data::Money::fixed2;
using members::CardOperations;

namespace {

// Builds a captioned box and writes each new label through the given pointer address, so one
// helper serves both the source and the destination card.
QGroupBox* cardBox(const QString& caption, QWidget* parent, std::initializer_list<std::pair<const char*, QLabel**>> rows) {
    auto* box = new QGroupBox(caption, parent);
    auto* f = new QFormLayout(box);
    for (const auto& [text, label] : rows) {
        *label = new QLabel(box);
        (*label)->setMinimumWidth(120);
        f->addRow(QString::fromUtf8(text), *label);
    }
    return box;
}

QString money(double x) { return fixed2(x) + QStringLiteral("元"); }

}  // namespace

ThykzzForm::ThykzzForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("会员卡转帐"));
    QGroupBox* source = cardBox(QStringLiteral("会员卡信息"), this,
                                {{"会员卡号：", &cardLabel},
                                 {"会员姓名：", &nameLabel},
                                 {"卡内余额：", &balanceLabel},
                                 {"累计消费：", &spendingLabel}});
    destinationEdit = new QLineEdit(this);
    auto* destCaption = new QLabel(QStringLiteral("转入会员卡号："), this);
    destCaption->setBuddy(destinationEdit);
    queryButton = new QPushButton(QStringLiteral("查询"), this);
    allRadio = new QRadioButton(QStringLiteral("全部金额"), this);
    specifiedRadio = new QRadioButton(QStringLiteral("指定金额"), this);
    // The group keeps the two choices exclusive, which lets okClick test allRadio alone.
    auto* group = new QButtonGroup(this);
    group->addButton(allRadio);
    group->addButton(specifiedRadio);
    amountEdit = common::moneyEdit(this);
    amountEdit->setAccessibleName(QStringLiteral("转入金额"));
    auto* amountCaption = new QLabel(QStringLiteral("转入金额："), this);
    QGroupBox* dest = cardBox(QStringLiteral("转入卡信息"), this,
                              {{"会员卡号：", &destCardLabel},
                               {"会员姓名：", &destNameLabel},
                               {"卡内余额：", &destBalanceLabel},
                               {"累计消费：", &destSpendingLabel}});
    okButton = new QPushButton(QStringLiteral("确定"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);

    auto* destRow = new QHBoxLayout;
    destRow->addWidget(destCaption);
    destRow->addWidget(destinationEdit, 1);
    destRow->addWidget(queryButton);
    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(amountCaption);
    amountRow->addWidget(allRadio);
    amountRow->addWidget(specifiedRadio);
    amountRow->addWidget(amountEdit);
    amountRow->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addWidget(source);
    v->addLayout(destRow);
    v->addLayout(amountRow);
    v->addWidget(dest);
    v->addLayout(common::buttonRow({okButton, cancelButton}));

    // The panel belongs to the window but to none of its layouts. It therefore takes no room while
    // hidden, and queryClick has to give it a geometry before showing it.
    lookupPanel = new QFrame(this);
    lookupPanel->setFrameShape(QFrame::StyledPanel);
    lookupPanel->setAutoFillBackground(true);
    lookupGrid = new common::Grid(lookupPanel);
    lookupGrid->setAccessibleName(QStringLiteral("转入会员"));
    lookupGrid->bind(dm().ADODS_zrhy, {{QStringLiteral("会员卡号"), 80},
                                       {QStringLiteral("会员姓名"), 80},
                                       {QStringLiteral("联系电话"), 100},
                                       {QStringLiteral("联系地址"), 140}});
    lookupOkButton = new QPushButton(QStringLiteral("确定"), lookupPanel);
    lookupCancelButton = new QPushButton(QStringLiteral("取消"), lookupPanel);
    auto* lv = new QVBoxLayout(lookupPanel);
    lv->addWidget(lookupGrid, 1);
    lv->addLayout(common::buttonRow({lookupOkButton, lookupCancelButton}));
    lookupPanel->hide();
    setFixedSize(440, 480);

    connect(allRadio, &QRadioButton::toggled, amountEdit, [this](bool all) { amountEdit->setEnabled(!all); });
    connect(queryButton, &QPushButton::clicked, this, &ThykzzForm::queryClick);
    connect(lookupOkButton, &QPushButton::clicked, this, &ThykzzForm::takeLookedUp);
    connect(lookupGrid, &QAbstractItemView::doubleClicked, this, &ThykzzForm::takeLookedUp);
    connect(lookupCancelButton, &QPushButton::clicked, this, &ThykzzForm::closeLookup);
    connect(okButton, &QPushButton::clicked, this, &ThykzzForm::okClick);
    connect(cancelButton, &QPushButton::clicked, this, &ThykzzForm::reject);
}

// Clears what an earlier run left in the window, including the destination labels, since okClick
// reads the destination card from there. The result is moved_, which becomes true only after a
// booked transfer, so cancelling returns false.
bool ThykzzForm::transferFrom(const members::CardRow& source) {
    source_ = source.card;
    sourceName_ = source.name;
    moved_ = false;
    cardLabel->setText(source.card);
    nameLabel->setText(source.name);
    balanceLabel->setText(money(source.balance));
    spendingLabel->setText(money(source.spending));
    destinationEdit->clear();
    for (QLabel* l : {destCardLabel, destNameLabel, destBalanceLabel, destSpendingLabel}) l->clear();
    amountEdit->setText(fixed2(0));
    allRadio->setChecked(true);
    // Disabled explicitly because toggled fires only on a change: if allRadio was still checked
    // from the last run, the connected handler does not run.
    amountEdit->setEnabled(false);
    closeLookup();
    destinationEdit->setFocus();
    common::runModal(*this);
    return moved_;
}

// Loads the list afresh and then narrows it to card numbers containing the typed text; an empty
// box leaves the list unfiltered. If loading fails, the panel is not opened.
void ThykzzForm::queryClick() {
    data::Dataset& ds = dm().ADODS_zrhy;
    const QString text = destinationEdit->text().trimmed();
    if (!common::runCommand([&] {
            ds.clearFilter();
            ds.reopen();
        }))
        return;
    if (!text.isEmpty()) ds.setFilter(data::Filter::contains(QStringLiteral("会员卡号"), text));
    lookupGrid->applyLayout();
    // Covers the lower half of the window: at 440 by 480 the panel starts at y = 240 and is 240
    // high.
    lookupPanel->setGeometry(0, height() / 2, width(), height() / 2);
    lookupPanel->show();
    lookupPanel->raise();
    lookupGrid->setFocus();
}

// Takes the current row, or the first one when none is current (-1 becomes 0). Balance and
// spending come from a fresh CardRow read, and the labels change only after that read succeeded,
// so a failure keeps the former destination.
void ThykzzForm::takeLookedUp() {
    data::Dataset& ds = dm().ADODS_zrhy;
    if (!ds.isOpen() || ds.isEmpty()) return;
    const int row = qMax(0, lookupGrid->currentRow());
    const QString card = ds.value(row, ds.columnIndex(QStringLiteral("会员卡号"))).toString();
    members::CardRow d;
    if (!common::runCommand([&] { d = members::CardRow::read(card); })) return;
    destCardLabel->setText(card);
    destNameLabel->setText(ds.value(row, ds.columnIndex(QStringLiteral("会员姓名"))).toString());
    destBalanceLabel->setText(money(d.balance));
    destSpendingLabel->setText(money(d.spending));
    closeLookup();
    destinationEdit->clear();
}

void ThykzzForm::closeLookup() {
    dm().ADODS_zrhy.clearFilter();
    dm().ADODS_zrhy.close();
    lookupPanel->hide();
}

// Each step that fails or is refused returns with the window still open and moved_ false, so the
// operator can correct the entry and try again.
void ThykzzForm::okClick() {
    members::Transfer t;
    t.source = source_;
    t.destination = destCardLabel->text();
    t.wholeBalance = allRadio->isChecked();
    // The amount box is read only for a specified amount; for the whole balance t.amount is left
    // untouched and wholeBalance carries the choice.
    if (!t.wholeBalance) {
        const std::optional<double> amount = common::amountOf(amountEdit, QStringLiteral("转入金额"));
        if (!amount) return;
        t.amount = *amount;
    }
    // Controls in the order of CardOperations::TransferField.
    const common::FieldControls controls{amountEdit, queryButton};
    auto refusedShown = [&controls](const common::Check& refused) { return common::refused(refused, controls); };
    common::Check refused;
    // The transfer is validated before the password is asked for, so an entry that is refused
    // anyway does not cost the member a password prompt.
    if (!common::runCommand([&] { refused = CardOperations::validateTransfer(t); }) || refusedShown(refused)) return;
    if (!hymmForm->ask(source_, sourceName_, 1)) {
        common::warning(QStringLiteral("会员密码不正确，无法正常转帐！"));
        return;
    }
    // The booking returns a Check of its own and can still refuse after the password was accepted;
    // that refusal is shown at the same controls.
    if (!common::runCommand([&] { refused = CardOperations::transfer(t); }) || refusedShown(refused)) return;
    moved_ = true;
    common::warning(QStringLiteral("会员转帐成功！"));
    closeLookup();
    accept();
}

// QDialog also sends Esc and the window's close button through reject, so the shared lookup
// dataset is closed on those ways out too.
void ThykzzForm::reject() {
    closeLookup();
    QDialog::reject();
}
