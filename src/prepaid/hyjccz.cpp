/*
 * Runs the count-card recharge dialog for one member. The renew, add and delete buttons edit a
 * working set of items, and saving books that set as a single payment. The grid reads the shared
 * dataset dm().ADODS_tmpjccz, which is reopened before each showing and after each edit, and
 * closed when the dialog finishes. Items are entered in the shared jcxfForm, which has to be
 * prepared before it is shown. The member and the saved flag are set afresh by each recharge that
 * gets as far as showing the dialog.
 */
#include "prepaid/hyjccz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Clock.h"
#include "common/Command.h"
#include "common/Messages.h"
#include "common/buttonrow.h"
#include "common/grid.h"
#include "common/modal.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "prepaid/RechargeReceipt.h"
#include "prepaid/StoredValueRecharge.h"
#include "prepaid/jcxf.h"
#include "reports/preview.h"
#include "common/Permission.h"
#include "common/Session.h"
#include "sms/MemberNotice.h"
#include "sms/SmsLogin.h"

ThyjcczForm* hyjcczForm = nullptr;

using prepaid::CountCardItems;
using prepaid::CountCardRecharge;

ThyjcczForm::ThyjcczForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("会员计次充值"));
    auto* member = new QGroupBox(QStringLiteral("会员信息"), this);
    auto* mf = new QFormLayout(member);
    cardLabel = new QLabel(member);
    nameLabel = new QLabel(member);
    discountLabel = new QLabel(member);
    mf->addRow(QStringLiteral("会员卡号："), cardLabel);
    mf->addRow(QStringLiteral("会员姓名："), nameLabel);
    mf->addRow(QStringLiteral("优惠方式："), discountLabel);

    auto* items = new QGroupBox(QStringLiteral("该会员已经存在的计次项目"), this);
    renewButton = new QPushButton(QStringLiteral("续费"), items);
    addButton = new QPushButton(QStringLiteral("添加项目"), items);
    deleteButton = new QPushButton(QStringLiteral("删除"), items);
    itemsGrid = new common::Grid(items);
    // The grid is bound once here; later code only reopens or closes the dataset behind it.
    itemsGrid->bind(dm().ADODS_tmpjccz, {{QStringLiteral("服务名称"), 150}, {QStringLiteral("交费日期"), 140}});
    itemsGrid->datasetModel()->setMoneyColumns({QStringLiteral("本次交费")});
    itemsGrid->setAccessibleName(QStringLiteral("该会员已经存在的计次项目"));
    auto* iv = new QVBoxLayout(items);
    iv->addLayout(common::buttonRow({renewButton, addButton, deleteButton}));
    iv->addWidget(itemsGrid, 1);

    printCheck = new QCheckBox(QStringLiteral("打印小票"), this);
    printCheck->setChecked(true);
    methodBox = new QComboBox(this);
    methodBox->addItems({QStringLiteral("现金"), QStringLiteral("微信"), QStringLiteral("支付宝")});
    methodBox->setAccessibleName(QStringLiteral("付款方式"));
    auto* methodLabel = new QLabel(QStringLiteral("付款方式："), this);
    methodLabel->setBuddy(methodBox);
    okButton = new QPushButton(QStringLiteral("确定"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(printCheck);
    bottom->addStretch();
    bottom->addWidget(methodLabel);
    bottom->addWidget(methodBox);
    bottom->addLayout(common::buttonRow({okButton, cancelButton}));

    auto* v = new QVBoxLayout(this);
    v->addWidget(member);
    v->addWidget(items, 1);
    v->addLayout(bottom);
    resize(620, 420);

    connect(renewButton, &QPushButton::clicked, this, &ThyjcczForm::renewItem);
    connect(addButton, &QPushButton::clicked, this, &ThyjcczForm::addItem);
    connect(deleteButton, &QPushButton::clicked, this, &ThyjcczForm::deleteItem);
    connect(okButton, &QPushButton::clicked, this, &ThyjcczForm::save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // QDialog emits finished for accept and reject alike, so the dataset is closed whichever way
    // the dialog ends.
    connect(this, &QDialog::finished, this, &ThyjcczForm::closeItems);
}

bool ThyjcczForm::recharge(const QString& card) {
    // The super user passes without CheckPermission being called at all.
    if (common::currentOperator() != common::kSuperUser && !common::CheckPermission(QStringLiteral("计次卡续费")))
        return false;
    if (card.trimmed().isEmpty()) return false;
    CountCardRecharge::Opening o;
    if (!common::runCommand([&] { o = CountCardRecharge::open(card, common::clock().now()); })) return false;
    // Showing the refusal does not end the method; the missing member on the next line does. That
    // line also covers an opening that has neither a member nor a refusal, which ends without a
    // message.
    if (o.refusal) common::show(*o.refusal);
    if (!o.member) return false;
    member_ = *o.member;
    saved_ = false;
    cardLabel->setText(member_.card);
    nameLabel->setText(member_.name);
    discountLabel->setText(member_.discountMethod);
    methodBox->setCurrentIndex(0);
    reopenItems();
    // Blocks until the dialog finishes. By then save has set saved_, or it is still false after a
    // cancel.
    common::runModal(*this);
    return saved_;
}

// Rereads the rows after the item dialog or a removal may have changed them, then applies the
// column layout again.
void ThyjcczForm::reopenItems() {
    common::runCommand([] { dm().ADODS_tmpjccz.reopen(); });
    itemsGrid->applyLayout();
}

void ThyjcczForm::renewItem() {
    data::Dataset& ds = dm().ADODS_tmpjccz;
    if (!ds.isOpen() || ds.isEmpty()) return;
    // A negative current row means none is chosen, and the first row is taken instead: -1 becomes
    // 0. The empty dataset was ruled out above, so row 0 exists.
    const int row = std::max(0, itemsGrid->currentRow());
    jcxfForm->prepareRenewal(ds.value(row, ds.columnIndex(QStringLiteral("服务编号"))).toString(),
                             ds.value(row, ds.columnIndex(QStringLiteral("服务名称"))).toString());
    common::runModal(*jcxfForm);
    // The reload does not depend on how the item dialog ended, because its result is not looked
    // at. Selecting the same row afterwards keeps the operator's place.
    reopenItems();
    itemsGrid->selectRow(row);
}

void ThyjcczForm::addItem() {
    jcxfForm->prepareNewItem();
    common::runModal(*jcxfForm);
    reopenItems();
}

// The first callback can refuse the removal with a reason; the second removes the item and reloads
// the grid. Both identify the item by its number, not by its row position.
void ThyjcczForm::deleteItem() {
    auto number = [](const QVariantMap& r) { return r.value(QStringLiteral("服务编号")).toString(); };
    common::removeCurrentRecord(
        itemsGrid, [&](const QVariantMap& r) { return CountCardItems::refusalToRemove(number(r)); },
        [&](const QVariantMap& r) {
            CountCardItems::remove(number(r));
            reopenItems();
        },
        QString(), common::NoneChosen::FirstRow);
}

// All checks and the question come before the booking, and each early return leaves the dialog
// open with the working set as it was, so the operator can press the button again.
void ThyjcczForm::save() {
    if (const auto r = prepaid::StoredValueRecharge::smsCheck()) {
        common::show(*r);
        return;
    }
    double total = 0;
    // This one figure is used in the question and later on the receipt, so the slip shows the sum
    // the operator agreed to.
    if (!common::runCommand([&] { total = CountCardItems::totalPaid(); })) return;
    const QString method = methodBox->currentText();
    if (!common::confirm(CountCardRecharge::paymentQuestion(method, total))) return;
    std::optional<CountCardRecharge::Booked> b;
    const bool ran = common::runCommand([&] { b = CountCardRecharge::book(member_.card, method, common::currentOperator()); });
    // Both are tested because the code below reads the booking through b, which holds a value only
    // if the command got that far.
    if (!ran || !b) return;
    // Set as soon as the booking stands, before receipt and notice, so that recharge reports the
    // payment as saved whatever becomes of those two.
    saved_ = true;
    Q_EMIT memberChanged(b->card);
    if (printCheck->isChecked())
        common::runCommand([&] {
            prepaid::CountCardReceipt r{b->card, b->name, total, method, common::currentOperator(), common::clock().now(),
                                        {}};
            // The rows are read again after the booking, so book has to leave them in place for
            // the receipt to have any lines.
            for (const CountCardItems::Row& row : CountCardItems::rows()) r.lines.append({row.name, row.addedUses, row.paid});
            reports::showReport(prepaid::countCardReceipt(r));
        });
    // A payment of nothing sends no notice. The test is made in whole cents, so it does not
    // compare a floating-point amount with zero.
    if (data::Money::toCents(b->written.paid) != 0)
        sms::noticeAfterBooking(sms::smsLogin().rechargeNotice, b->phone, b->name, b->card, QStringLiteral("充值"),
                                b->written.paid, common::clock().now());
    accept();
}

void ThyjcczForm::closeItems() { dm().ADODS_tmpjccz.close(); }
