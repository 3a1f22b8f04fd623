/*
 * Books the use of a member's prepaid items as one consumption. spend first passes the member
 * check, the password and the preparation of the working set, and only then shows the dialog. The
 * rows come from the shared dataset ADODS_tmpxfcs; choosing one opens the item dialog, which
 * writes the choice to the working set, and the grid is then reloaded. save books from that set,
 * and its outcome reaches spend's caller through booked_.
 */
#include "prepaid/xfcs.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Clock.h"
#include "common/Command.h"
#include "common/Messages.h"
#include "common/Session.h"
#include "common/buttonrow.h"
#include "common/grid.h"
#include "common/modal.h"
#include "data/GlossdeskDM.h"
#include "members/hymm.h"
#include "members/memberpage.h"
#include "prepaid/CountConsumption.h"
#include "prepaid/xfcss.h"

TxfcsForm* xfcsForm = nullptr;

using prepaid::CountConsumption;

TxfcsForm::TxfcsForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("消费次数"));
    auto* member = new QGroupBox(QStringLiteral("会员信息"), this);
    auto* mf = new QFormLayout(member);
    cardLabel = new QLabel(member);
    nameLabel = new QLabel(member);
    mf->addRow(QStringLiteral("会员卡号："), cardLabel);
    mf->addRow(QStringLiteral("会员姓名："), nameLabel);
    itemsGrid = new common::Grid(this);
    itemsGrid->bind(dm().ADODS_tmpxfcs,
                    {{QStringLiteral("选中"), 40}, {QStringLiteral("服务项目"), 150}, {QStringLiteral("提成员工"), 160}});
    itemsGrid->datasetModel()->setBoolColumns({QStringLiteral("选中")});
    // Hidden from the operator but still in the dataset: editRow needs 服务编号 to find the item.
    itemsGrid->setHiddenColumns({QStringLiteral("服务编号"), QStringLiteral("标记编号")});
    itemsGrid->setAccessibleName(QStringLiteral("计次项目"));
    remarkEdit = new QLineEdit(this);
    auto* rf = new QFormLayout;
    rf->addRow(QStringLiteral("备注："), remarkEdit);
    okButton = new QPushButton(QStringLiteral("确定"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    auto* v = new QVBoxLayout(this);
    v->addWidget(member);
    v->addWidget(itemsGrid, 1);
    v->addLayout(rf);
    v->addLayout(common::buttonRow({okButton, cancelButton}));
    resize(560, 400);

    connect(itemsGrid, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { editRow(i.row()); });
    // The keyboard's way to the item dialog.
    connect(itemsGrid, &QAbstractItemView::activated, this, [this](const QModelIndex& i) { editRow(i.row()); });
    connect(okButton, &QPushButton::clicked, this, &TxfcsForm::save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Closes the working set's dataset after a booking and after a cancel alike.
    connect(this, &QDialog::finished, this, [] { dm().ADODS_tmpxfcs.close(); });
}

// Returns false for a refusal, a failed command, a wrong password and a cancelled dialog alike.
bool TxfcsForm::spend(const QString& card) {
    // The permission gate is the member page's, before it asks for this.
    common::Check refusal;
    std::optional<sales::MemberRow> m;
    if (!common::runCommand([&] { m = CountConsumption::member(card, refusal); })) return false;
    // member() has to fill refusal whenever it returns no row, since it is dereferenced here.
    if (!m) {
        common::show(*refusal);
        return false;
    }
    // The password is asked before prepare, so a failed one leaves the working set as it was.
    if (CountConsumption::needsPassword(*m) && !hymmForm->ask(m->card, m->name, 1)) {
        common::warning(QStringLiteral("密码错误，请重新输入！"));
        return false;
    }
    if (!common::runCommand([&] { refusal = CountConsumption::prepare(m->card); })) return false;
    if (refusal) {
        common::show(*refusal);
        return false;
    }
    card_ = m->card;
    // The form is reused, so the result of an earlier booking must be cleared before the dialog
    // runs.
    booked_ = false;
    cardLabel->setText(m->card);
    nameLabel->setText(m->name);
    remarkEdit->clear();
    reopenItems();
    common::runModal(*this);
    return booked_;
}

void TxfcsForm::reopenItems() {
    common::runCommand([] { dm().ADODS_tmpxfcs.reopen(); });
    itemsGrid->applyLayout();
}

// Reads the item afresh by its number instead of trusting the grid's values. A cancelled item
// dialog skips the reload.
void TxfcsForm::editRow(int row) {
    data::Dataset& ds = dm().ADODS_tmpxfcs;
    if (!ds.isOpen() || ds.isEmpty() || row < 0) return;
    const QString number = ds.value(row, ds.columnIndex(QStringLiteral("服务编号"))).toString();
    std::optional<CountConsumption::Item> item;
    if (!common::runCommand([&] { item = CountConsumption::item(number); }) || !item) return;
    if (!xfcssForm->edit(*item)) return;
    reopenItems();
    // The reload comes first, then the same row position is selected again.
    itemsGrid->selectRow(row);
}

void TxfcsForm::save() {
    std::optional<CountConsumption::Booked> b;
    const bool ran = common::runCommand(
        [&] { b = CountConsumption::book(card_, remarkEdit->text(), common::currentOperator(), common::clock().now()); });
    // The command can run and still yield no booking; in both cases the dialog stays open with the
    // choices intact.
    if (!ran || !b) return;
    booked_ = true;
    Q_EMIT memberChanged(card_);
    // page_ is null until attachTo is called, and the page may be showing another member by now,
    // whose list needs no refresh.
    if (page_ && page_->shownCard() == card_) page_->refreshConsumptions();
    accept();
}

// The page is not owned here, only kept for later refreshes. The card is read when the request
// arrives, so it is the member shown at that moment.
void TxfcsForm::attachTo(MemberPage* page) {
    page_ = page;
    connect(page, &MemberPage::countConsumptionRequested, this, [this] { spend(page_->shownCard()); });
}
