/*
 * Runs a member's sales ticket in one modal dialog, opened as a new ticket, as a held bill to
 * settle or as a booked sale whose remark may change; mode_ tells them apart. Lines live in a
 * working set behind sales::TicketLines, and totals_ must follow each append, removal and reprice.
 * linesChanged() then redraws the grid and tells the goods picker. commitClick() branches on mode_
 * and hands the booking to sales::Checkout. The opening methods call prepare(), fill the window,
 * set number_ and mode_, and return booked_ after the modal run.
 */
#include "sales/zjhyxf.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/Clock.h"
#include "common/Command.h"
#include "common/Messages.h"
#include "common/accessible.h"
#include "common/editdialog.h"
#include "common/grid.h"
#include "common/modal.h"
#include "data/DateText.h"
#include "members/CardLevels.h"
#include "members/hymm.h"
#include "members/memberpage.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "points/PointsAccrual.h"
#include "prepaid/hyxf.h"
#include "sales/gzd.h"
#include "sales/lhjz.h"
#include "sales/SalesBill.h"
#include "sales/xfdreport.h"
#include "sales/xgdj.h"
#include "sales/xjjz.h"
#include "sales/xzxfsp.h"
#include "common/formkeys.h"
#include "common/functionkeys.h"
#include "common/Permission.h"
#include "common/Session.h"
#include "sms/MemberNotice.h"
#include "sms/SmsLogin.h"
#include "staff/ygtc.h"

using data::Money::fixed2;
using data::Money::shortest;
using data::Money::yuan;

TzjhyxfForm* zjhyxfForm = nullptr;

namespace {

const QString kUsable = QStringLiteral("可用");
const QString kDiscardQuestion = QStringLiteral("本单已有消费商品，确定放弃本单吗？");

QLabel* value(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setMinimumWidth(110);
    return l;
}

}  // namespace

TzjhyxfForm::TzjhyxfForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("会员消费"));
    auto* v = new QVBoxLayout(this);
    // The three builders create the widgets that connectCommands() and assignKeys() use, so they
    // have to run before both. buildLinesBox() also builds the search panel.
    v->addWidget(buildMemberBox());
    v->addWidget(buildLinesBox(), 1);
    v->addWidget(buildPaymentBox());
    // Room for the search panel above the lines, within a 1024 x 768 screen.
    setFixedSize(800, 680);
    // Push buttons in a QDialog are auto-default, so Enter in the barcode box would also press one
    // of them. This runs after the builders because findChildren() sees only buttons that already
    // exist.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    connectCommands();
    assignKeys();
}

QGroupBox* TzjhyxfForm::buildMemberBox() {
    auto* memberBox = new QGroupBox(QStringLiteral("会员信息"), this);
    cardLabel = value(memberBox);
    nameLabel = value(memberBox);
    levelLabel = value(memberBox);
    pointsLabel = value(memberBox);
    spendingLabel = value(memberBox);
    balanceLabel = value(memberBox);
    auto* mg = new QGridLayout(memberBox);
    // Three caption and value pairs go on a row. Index 4, the spending, lands in row 4 / 3 = 1,
    // with its caption in column (4 % 3) * 2 = 2 and its value in column 3.
    const std::pair<const char*, QLabel*> header[] = {{"会员卡号：", cardLabel},     {"会员姓名：", nameLabel},
                                                      {"会员级别：", levelLabel},    {"会员积分：", pointsLabel},
                                                      {"累计消费：", spendingLabel}, {"卡内余额：", balanceLabel}};
    int i = 0;
    for (const auto& [caption, label] : header) {
        auto* c = new QLabel(QString::fromUtf8(caption), memberBox);
        c->setBuddy(label);
        mg->addWidget(c, i / 3, (i % 3) * 2);
        mg->addWidget(label, i / 3, (i % 3) * 2 + 1);
        ++i;
    }
    return memberBox;
}

QGroupBox* TzjhyxfForm::buildLinesBox() {
    auto* linesBox = new QGroupBox(QStringLiteral("添加详细消费项目"), this);
    barcodeEdit = new QLineEdit(linesBox);
    auto* barcodeCaption = new QLabel(QStringLiteral("请输入商品编码或名称："), linesBox);
    barcodeCaption->setBuddy(barcodeEdit);
    queryButton = new QPushButton(QStringLiteral("查询"), linesBox);
    browseButton = new QPushButton(QStringLiteral("浏览"), linesBox);
    deleteButton = new QPushButton(QStringLiteral("删除"), linesBox);
    renewButton = new QPushButton(QStringLiteral("续费"), linesBox);
    lineGrid = new common::Grid(linesBox);
    lineGrid->setAccessibleName(QStringLiteral("添加详细消费项目"));
    // The line's key, 编号, is not among the shown columns. deleteClick() and repriceClick() read it
    // from the record, so the data set must keep that field even though the grid does not show it.
    lineGrid->bind(dm().ADODS_tmpxfsp, {{QStringLiteral("商品编号"), 80},
                                        {QStringLiteral("商品名称"), 180},
                                        {QStringLiteral("单价"), 80},
                                        {QStringLiteral("打折率"), 60},
                                        {QStringLiteral("数量"), 60},
                                        {QStringLiteral("折后单价"), 80},
                                        {QStringLiteral("合计金额"), 90}});
    lineGrid->setMinimumHeight(120);
    repriceAction = new QAction(QStringLiteral("修改单价及折扣"), lineGrid);
    common::commandMenu(lineGrid, {repriceAction});
    dateEdit = new QLineEdit(linesBox);
    dateEdit->setInputMask(QString());
    dateEdit->setMaximumWidth(110);
    auto* dateCaption = new QLabel(QStringLiteral("消费日期："), linesBox);
    dateCaption->setBuddy(dateEdit);
    goodsTotalLabel = new QLabel(linesBox);
    goodsTotalLabel->setMinimumWidth(110);  // "12345.67元" must not be cut
    auto* totalCaption = new QLabel(QStringLiteral("商品金额合计："), linesBox);
    totalCaption->setBuddy(goodsTotalLabel);
    auto* lineTop = new QHBoxLayout;
    lineTop->addWidget(barcodeCaption);
    lineTop->addWidget(barcodeEdit, 1);
    for (QPushButton* b : {queryButton, browseButton, deleteButton, renewButton}) lineTop->addWidget(b);
    auto* lineBottom = new QHBoxLayout;
    lineBottom->addWidget(dateCaption);
    lineBottom->addWidget(dateEdit);
    lineBottom->addWidget(new QLabel(QStringLiteral("点击鼠标右键修改单价"), linesBox));
    lineBottom->addStretch();
    lineBottom->addWidget(totalCaption);
    lineBottom->addWidget(goodsTotalLabel);

    auto* lv = new QVBoxLayout(linesBox);
    lv->addLayout(lineTop);
    lv->addWidget(buildSearchPanel(linesBox));
    lv->addWidget(lineGrid, 1);
    lv->addLayout(lineBottom);
    return linesBox;
}

// Hidden until "查询". It opens above the lines, which stay in view; the
// barcode box above it is its search box.
QGroupBox* TzjhyxfForm::buildSearchPanel(QWidget* parent) {
    searchPanel = new QGroupBox(parent);
    searchGrid = new common::Grid(searchPanel);
    searchGrid->setAccessibleName(QStringLiteral("商品查询"));
    searchGrid->bind(dm().ADODS_spxx1, {{QStringLiteral("商品编号"), 80},
                                        {QStringLiteral("商品名称"), 200},
                                        {QStringLiteral("单价"), 80},
                                        {QStringLiteral("数量"), 60},
                                        {QStringLiteral("最低折扣"), 70}});
    searchQuantityEdit = new QLineEdit(searchPanel);
    // Puts the 1 back when an emptied box is left. Enter in the box goes straight to searchOk(),
    // which therefore has its own rule for an empty quantity.
    common::onLeave(searchQuantityEdit, [this] {
        if (searchQuantityEdit->text().trimmed().isEmpty()) searchQuantityEdit->setText(QStringLiteral("1"));
    });
    auto* qtyCaption = new QLabel(QStringLiteral("消费数量："), searchPanel);
    qtyCaption->setBuddy(searchQuantityEdit);
    searchOkButton = new QPushButton(QStringLiteral("确定"), searchPanel);
    searchCancelButton = new QPushButton(QStringLiteral("取消"), searchPanel);
    auto* sp = new QVBoxLayout(searchPanel);
    sp->setContentsMargins(4, 2, 4, 2);
    sp->addWidget(searchGrid);
    auto* spRow = new QHBoxLayout;
    spRow->addWidget(qtyCaption);
    spRow->addWidget(searchQuantityEdit);
    spRow->addStretch();
    spRow->addWidget(searchOkButton);
    spRow->addWidget(searchCancelButton);
    sp->addLayout(spRow);
    // The dialog has a fixed size, so the opened panel takes its room from the line grid, the
    // stretching widget of this box, which gives way down to its minimum height of 120.
    searchPanel->setFixedHeight(190);
    searchPanel->hide();
    return searchPanel;
}

QGroupBox* TzjhyxfForm::buildPaymentBox() {
    auto* payBox = new QGroupBox(QStringLiteral("消费结帐"), this);
    auto* pv = new QVBoxLayout(payBox);
    pv->addLayout(buildPaymentOptions(payBox));
    pv->addLayout(buildAmountRow(payBox));
    pv->addLayout(buildRemarkRow(payBox));
    return payBox;
}

QBoxLayout* TzjhyxfForm::buildPaymentOptions(QWidget* payBox) {
    storedRadio = new QRadioButton(QStringLiteral("储值卡"), payBox);
    cashRadio = new QRadioButton(QStringLiteral("现金"), payBox);
    // The captions of WeChat, Alipay, credit card and voucher double as the payment method:
    // takePayment() passes the button's text on. Changing a caption here changes what is booked.
    wechatRadio = new QRadioButton(QStringLiteral("微信"), payBox);
    alipayRadio = new QRadioButton(QStringLiteral("支付宝"), payBox);
    creditRadio = new QRadioButton(QStringLiteral("信用卡"), payBox);
    voucherRadio = new QRadioButton(QStringLiteral("代金券"), payBox);
    combinedRadio = new QRadioButton(QStringLiteral("联合结帐"), payBox);
    holdRadio = new QRadioButton(QStringLiteral("挂单"), payBox);
    // The group keeps the choices exclusive, so takePayment() can test the buttons one after
    // another in any order.
    auto* group = new QButtonGroup(this);
    auto* radios = new QHBoxLayout;
    for (QRadioButton* r :
         {storedRadio, cashRadio, wechatRadio, alipayRadio, creditRadio, voucherRadio, combinedRadio, holdRadio}) {
        group->addButton(r);
        radios->addWidget(r);
    }
    radios->addStretch();
    return radios;
}

QBoxLayout* TzjhyxfForm::buildAmountRow(QWidget* payBox) {
    // The amount due is what the cashier reads out: large and bold.
    amountEdit = common::moneyEdit(payBox, false, QStringLiteral("0"));
    QFont big = amountEdit->font();
    big.setBold(true);
    // Scaled from the font in use instead of set to a fixed size, so it follows the system font: 9
    // points become 16.2.
    big.setPointSizeF(big.pointSizeF() * 1.8);
    amountEdit->setFont(big);
    amountEdit->setMinimumWidth(170);
    amountEdit->setMaximumWidth(200);
    auto* amountCaption = new QLabel(QStringLiteral("此次消费金额共计："), payBox);
    amountCaption->setBuddy(amountEdit);
    QFont captionFont = amountCaption->font();
    captionFont.setBold(true);
    amountCaption->setFont(captionFont);
    // How much spending earns one point. prepare() fills it from the points settings, the cashier
    // may change it for this ticket, and commitNew() books the value found here.
    pointsBaseEdit = common::moneyEdit(payBox);
    pointsBaseEdit->setMaximumWidth(70);
    auto* baseCaption = new QLabel(QStringLiteral("消费"), payBox);
    baseCaption->setBuddy(pointsBaseEdit);
    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(amountCaption);
    amountRow->addWidget(amountEdit);
    auto* unit = new QLabel(QStringLiteral("元"), payBox);
    unit->setFont(captionFont);
    amountRow->addWidget(unit);
    amountRow->addSpacing(20);
    amountRow->addWidget(baseCaption);
    amountRow->addWidget(pointsBaseEdit);
    amountRow->addWidget(new QLabel(QStringLiteral("元积一分"), payBox));
    amountRow->addStretch();
    return amountRow;
}

QBoxLayout* TzjhyxfForm::buildRemarkRow(QWidget* payBox) {
    remarkEdit = new QLineEdit(payBox);
    auto* remarkCaption = new QLabel(QStringLiteral("消费备注："), payBox);
    remarkCaption->setBuddy(remarkEdit);
    printCheck = new QCheckBox(QStringLiteral("打印"), payBox);
    printCheck->setChecked(true);
    copiesEdit = new QLineEdit(QStringLiteral("1"), payBox);
    common::numericBox(copiesEdit, 0, QStringLiteral("1"));
    copiesEdit->setMaximumWidth(40);
    copiesEdit->setAccessibleName(QStringLiteral("打印份数"));
    commitButton = new QPushButton(QStringLiteral("收费确定"), payBox);
    closeButton = new QPushButton(QStringLiteral("关闭返回"), payBox);
    auto* remarkRow = new QHBoxLayout;
    remarkRow->addWidget(remarkCaption);
    remarkRow->addWidget(remarkEdit, 1);
    remarkRow->addWidget(printCheck);
    remarkRow->addWidget(copiesEdit);
    remarkRow->addWidget(new QLabel(QStringLiteral("份消费小票"), payBox));
    remarkRow->addSpacing(20);
    remarkRow->addWidget(commitButton);
    remarkRow->addWidget(closeButton);
    return remarkRow;
}

void TzjhyxfForm::connectCommands() {
    connect(barcodeEdit, &QLineEdit::returnPressed, this, &TzjhyxfForm::barcodeEnter);
    // While the search panel is open the barcode box is its search box.
    connect(barcodeEdit, &QLineEdit::textEdited, this, [this] {
        // textEdited comes from typing only, not from setText() or clear(), so emptying the box
        // after a line was added does not filter a data set that hideSearch() has closed.
        if (searchPanel->isVisibleTo(this)) filterSearch();
    });
    connect(queryButton, &QPushButton::clicked, this, &TzjhyxfForm::queryClick);
    connect(searchOkButton, &QPushButton::clicked, this, &TzjhyxfForm::searchOk);
    // The clicked index is dropped. searchOk() takes the grid's current row, so double click,
    // Enter and the button share one path.
    connect(searchGrid, &QAbstractItemView::doubleClicked, this, &TzjhyxfForm::searchOk);
    connect(searchQuantityEdit, &QLineEdit::returnPressed, this, &TzjhyxfForm::searchOk);
    connect(searchCancelButton, &QPushButton::clicked, this, &TzjhyxfForm::hideSearch);
    connect(browseButton, &QPushButton::clicked, this, &TzjhyxfForm::browseClick);
    connect(deleteButton, &QPushButton::clicked, this, &TzjhyxfForm::deleteClick);
    connect(renewButton, &QPushButton::clicked, this, &TzjhyxfForm::renewClick);
    connect(repriceAction, &QAction::triggered, this, &TzjhyxfForm::repriceClick);
    connect(commitButton, &QPushButton::clicked, this, &TzjhyxfForm::commitClick);
    // close() sends a close event, so this button gets the same question about unbooked lines as
    // the close box of the window.
    connect(closeButton, &QPushButton::clicked, this, &TzjhyxfForm::close);
    // eventFilter() has to see the keys of these two widgets before they handle them themselves. A
    // key they consume would not reach the dialog's keyPressEvent().
    barcodeEdit->installEventFilter(this);
    searchGrid->installEventFilter(this);
}

// The keys of the frequent commands; README lists them.
void TzjhyxfForm::assignKeys() {
    keys_ = new common::FunctionKeys(this);
    keys_->add(Qt::Key_F2, browseButton);
    keys_->add(Qt::Key_F3, queryButton);
    keys_->add(Qt::Key_F4, deleteButton);
    keys_->add(Qt::Key_F5, cashRadio);
    keys_->add(Qt::Key_F6, combinedRadio);
    keys_->add(Qt::Key_F7, storedRadio);
    keys_->add(Qt::Key_F8, holdRadio);
    keys_->add(Qt::Key_F9, renewButton);
    keys_->add(Qt::Key_F12, commitButton);
}

void TzjhyxfForm::keyPressEvent(QKeyEvent* e) {
    // The function keys come first. A key that is not one of them goes on to the Esc test and then
    // to QDialog.
    if (keys_->press(e)) {
        e->accept();
        return;
    }
    // Esc closes the search panel first, the ticket only when it is closed.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && searchPanel->isVisibleTo(this)) {
        hideSearch();
        barcodeEdit->setFocus();
        e->accept();
        return;
    }
    // Esc with the search panel closed ends here: QDialog turns it into reject(), which asks
    // before unbooked lines are dropped.
    QDialog::keyPressEvent(e);
}

bool TzjhyxfForm::eventFilter(QObject* watched, QEvent* e) {
    // The type test makes the cast below valid. With the panel closed nothing is caught, and both
    // widgets keep their usual keys.
    if (e->type() == QEvent::KeyPress && searchPanel->isVisibleTo(this)) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // From the search box down into the goods found, and Enter there takes one.
        if (watched == barcodeEdit && k->key() == Qt::Key_Down) {
            searchGrid->setFocus();
            return true;
        }
        if (watched == searchGrid && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            searchOk();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

// The start shared by new, held and booked tickets. The form is reused, so whatever the last
// ticket left in the boxes, the buttons and booked_ is reset here. Lines, totals_, number_ and
// mode_ are left to the caller, which also applies its own restrictions afterwards; openBooked()
// disables the amount again, for instance.
void TzjhyxfForm::prepare(const sales::MemberRow& m) {
    member_ = m;
    heldName_.clear();
    booked_ = false;
    rates_ = sales::Rates::forLevel(m.level);
    // Stored value is offered only while there is some.
    const bool hasBalance = data::Money::toCents(m.balance) > 0;
    // Everything is enabled first because a held bill leaves 挂单 disabled. The stored value button
    // is then set on its own, so this loop has to come before it.
    for (QRadioButton* r :
         {storedRadio, cashRadio, wechatRadio, alipayRadio, creditRadio, voucherRadio, combinedRadio, holdRadio})
        r->setEnabled(true);
    storedRadio->setEnabled(hasBalance);
    (hasBalance ? storedRadio : cashRadio)->setChecked(true);
    barcodeEdit->clear();
    remarkEdit->clear();
    amountEdit->setEnabled(true);
    pointsBaseEdit->setText(fixed2(points::PointsSettings::load().base));
    cardLabel->setText(m.card);
    nameLabel->setText(m.name);
    levelLabel->setText(m.level + QStringLiteral("(") + shortest(rates_.product) + QStringLiteral("折)"));
    pointsLabel->setText(QString::number(m.points) + QStringLiteral("分"));
    spendingLabel->setText(yuan(m.spending));
    balanceLabel->setText(yuan(m.balance));
    hideSearch();
}

// Asked when a new ticket opens, and again when a held bill is settled with stored value. The
// caller passes a row it has just read; the copy in member_ may be older.
bool TzjhyxfForm::cardMayPay(const sales::MemberRow& m) {
    // The row decides, not the page: a card reported lost a minute ago is lost.
    if (m.state != kUsable) {
        common::warning(QStringLiteral("该会员卡不可用，不能消费！"));
        return false;
    }
    // The password window opens only for a card that has a password. A false answer from it,
    // whatever the cause, ends in the same warning.
    if (!m.password.isEmpty() && !hymmForm->ask(m.card, m.name, 1)) {
        common::warning(QStringLiteral("密码错误，请重新输入！"));
        return false;
    }
    return true;
}

// Returns whether a sale was booked, not whether the window opened. The permission, the member and
// the card are checked before the working set is touched.
bool TzjhyxfForm::openNewTicket(const QString& card) {
    if (!common::CheckPermission(QStringLiteral("增加消费"))) return false;
    const sales::MemberRow m = card.trimmed().isEmpty() ? sales::MemberRow{} : sales::MemberRow::read(card.trimmed());
    if (!m.found) {
        common::warning(QStringLiteral("不能增加消费，请选择会员！"));
        return false;
    }
    if (!cardMayPay(m)) return false;
    // A first number for today only. commitNew() checks again for the date typed and takes over
    // the number that the booking returns, so an empty one does not stop the ticket from opening.
    number_ = sales::ConsumptionNumber::next(common::clock().today()).value_or(QString());
    // The working set still holds the lines of the last ticket. They go before the data set is
    // reopened below, and totals_ is zeroed along with them; otherwise the new ticket would start
    // with old lines or an old sum.
    if (!common::runCommand([] { sales::TicketLines::clear(); })) return false;
    prepare(m);
    totals_ = {};
    amountEdit->setText(fixed2(0));
    goodsTotalLabel->setText(QStringLiteral("0.00元"));
    dm().ADODS_tmpxfsp.reopen();
    lineGrid->applyLayout();
    // openBooked() switches these off on the same form, so a new ticket has to switch them on
    // again. The same holds for the date's read-only state.
    for (QPushButton* b : {queryButton, browseButton, deleteButton}) b->setEnabled(true);
    dateEdit->setText(common::clock().today().toString(QStringLiteral("yyyy-MM-dd")));
    dateEdit->setReadOnly(false);
    mode_ = Mode::NewTicket;
    barcodeEdit->setFocus();
    common::runModal(*this);
    return booked_;
}

// An empty bill number means that no row was chosen in the list; it ends quietly, without a
// message. The permission is asked first.
bool TzjhyxfForm::takeHeldBill(const QString& card, const QString& billNumber) {
    if (!common::CheckPermission(QStringLiteral("挂帐取单"))) return false;
    if (billNumber.isEmpty()) return false;
    const auto bill = sales::Checkout::heldBill(billNumber);
    if (!bill) return false;
    return openBooked(Mode::HeldBill, card, billNumber, *bill);
}

bool TzjhyxfForm::openRemarkOnly(const QString& card, const QString& consumptionNumber) {
    const auto sale = sales::Checkout::booked(consumptionNumber);
    if (!sale) return false;
    return openBooked(Mode::RemarkOnly, card, consumptionNumber, *sale);
}

// Shows a sale that is already stored: the lines, amount and date can be looked at but not
// changed. Payment and remark stay open, and mode_ decides at commit which of them counts. As with
// a new ticket, the result is booked_.
bool TzjhyxfForm::openBooked(Mode mode, const QString& card, const QString& number, const sales::Checkout::Shown& shown) {
    const QString& remark = shown.remark;
    const double amount = shown.amount;
    const QVariant& date = shown.date;
    sales::MemberRow m = sales::MemberRow::read(card);
    // With no member row the card number is kept, because the commit and finish() still need to
    // know which card this is about.
    if (!m.found) m.card = card;
    prepare(m);
    remarkEdit->setText(remark);
    amountEdit->setText(fixed2(amount));
    goodsTotalLabel->setText(yuan(amount));
    dateEdit->setText(data::DateText::dateOnly(date));
    // refill() puts the stored lines into the working set and returns their totals, so totals_ is
    // not added up line by line here. If it fails the window does not open.
    if (!common::runCommand([&] { totals_ = sales::TicketLines::refill(number); })) return false;
    dm().ADODS_tmpxfsp.reopen();
    lineGrid->applyLayout();
    // Enter in the barcode box and the grid's right-click menu do not go through these buttons,
    // which is why barcodeEnter() and repriceClick() test mode_ themselves.
    for (QPushButton* b : {queryButton, browseButton, deleteButton}) b->setEnabled(false);
    amountEdit->setEnabled(false);
    dateEdit->setReadOnly(true);
    // A held bill is settled, not held again.
    holdRadio->setEnabled(mode != Mode::HeldBill);
    number_ = number;
    mode_ = mode;
    common::runModal(*this);
    return booked_;
}

// Works from the list without opening the window. The question comes after the permission and the
// check for an empty number, so it is asked only when there is something to delete.
bool TzjhyxfForm::deleteHeldBill(const QString& card, const QString& billNumber) {
    if (!common::CheckPermission(QStringLiteral("挂帐删除"))) return false;
    if (billNumber.isEmpty()) return false;
    if (!common::confirm(QStringLiteral("删除该单据将无法恢复，确定删除吗？"))) return false;
    if (!common::runCommand([&] { sales::Checkout::deleteHeld(billNumber); })) return false;
    // finish() compares member_.card with the card on the page. Without this it would hold the
    // member of the last opened ticket, and the list could keep the deleted bill.
    member_.card = card;
    finish();
    return true;
}

void TzjhyxfForm::showTotals() {
    goodsTotalLabel->setText(yuan(totals_.amount));
    amountEdit->setText(fixed2(totals_.amount));
}

// The one way a line enters the ticket, used by the barcode box, the search panel and the goods
// picker. Returns the key of the new line, or 0 when it was not stored.
qint64 TzjhyxfForm::addLine(const sales::ChosenLine& line) {
    qint64 key = 0;
    if (!common::runCommand([&] {
            key = sales::TicketLines::append(line.number, line.name, line.price, line.rate, line.quantity, line.amounts);
        }))
        return 0;
    // Changed only after the append succeeded, so a failed line leaves the sum and the working set
    // in agreement.
    totals_.add(line.quantity, line.amounts.total);
    linesChanged();
    const std::optional<sales::Goods>& goods = line.goods;
    // Goods with a commission go on to the staff window. It needs the key of the line, so it can
    // open only after the append.
    if (goods && goods->commissionValue != 0)
        ygtcForm->open(
            {goods->commissionType, goods->commissionValue, goods->price, line.quantity, line.number, line.name, key});
    return key;
}

// Call this after totals_ has been brought up to date. The data set is reopened to show the
// changed rows, and the layout is applied after that. totalsChanged reaches the picker only while
// browseClick() has it connected.
void TzjhyxfForm::linesChanged() {
    showTotals();
    dm().ADODS_tmpxfsp.reopen();
    lineGrid->applyLayout();
    Q_EMIT totalsChanged(totals_);
}

// The picker's request to take a line out. It brings the quantity and total along because the line
// is gone by the time they are subtracted, and a failed removal leaves totals_ alone.
void TzjhyxfForm::removeLine(qint64 key, double quantity, double total) {
    if (common::runCommand([&] { sales::TicketLines::remove(key); })) lineRemoved(quantity, total);
}

void TzjhyxfForm::lineRemoved(double quantity, double total) {
    totals_.remove(quantity, total);
    linesChanged();
}

void TzjhyxfForm::barcodeEnter() {
    // The barcode box stays enabled for stored sales, so Enter there has to be stopped here.
    if (mode_ != Mode::NewTicket) return;
    const QString text = barcodeEdit->text().trimmed();
    // An exact barcode adds one piece at once. An empty box or an unknown code opens the search
    // instead, with the typed text kept as its filter.
    const std::optional<sales::Goods> g = text.isEmpty() ? std::nullopt : sales::Goods::byBarcode(text);
    if (!g) {
        queryClick();
        return;
    }
    const double rate = sales::lineRate(g, rates_);
    addLine({g, g->number, g->name, g->price, rate, 1, sales::LineAmounts::atRate(g->price, rate, 1)});
    barcodeEdit->clear();
    barcodeEdit->setFocus();
}

void TzjhyxfForm::queryClick() {
    // hideSearch() closes this data set, so it is opened again before filtering. Text already in
    // the barcode box narrows the list at once, without being typed again.
    dm().ADODS_spxx1.reopen();
    filterSearch();
    searchQuantityEdit->setText(QStringLiteral("1"));
    searchPanel->show();
    barcodeEdit->setFocus();
}

void TzjhyxfForm::filterSearch() {
    data::Dataset& ds = dm().ADODS_spxx1;
    const QString text = barcodeEdit->text().trimmed();
    // The old filter goes first, so an emptied box shows the whole list again. Otherwise a part of
    // the number or of the name is enough: 12 finds number 0123 as well as a name with 12 in it.
    ds.clearFilter();
    if (!text.isEmpty())
        ds.setFilter(data::Filter::contains(QStringLiteral("商品编号"), text) ||
                     data::Filter::contains(QStringLiteral("商品名称"), text));
    searchGrid->applyLayout();
}

void TzjhyxfForm::searchOk() {
    data::Dataset& ds = dm().ADODS_spxx1;
    // Enter and the button work even when the filter has left no goods. The panel then stays open
    // for another try.
    if (!ds.isOpen() || ds.isEmpty()) return;
    // A minus sign is taken here: a line can also take goods back.
    data::NumberBox rule = data::quantityBox(2);
    rule.negative = true;
    // Enter can arrive while the box is empty and still has the focus, so an empty quantity is
    // read as 1 here too. A typed -2 keeps its sign on the way into the amounts and addLine().
    rule.empty = 1;
    const std::optional<double> quantity = common::quantityOf(searchQuantityEdit, QStringLiteral("消费数量"), rule);
    if (!quantity) return;
    // With no row selected the first one found is taken, so typing a name and pressing Enter in
    // the quantity box is enough.
    ds.moveTo(searchGrid->currentRow() < 0 ? 0 : searchGrid->currentRow());
    // Read before hideSearch() closes the data set. The goods are then looked up by this number,
    // and price and rate come from that record, not from the texts in the grid.
    const QString number = ds.field(QStringLiteral("商品编号")).toString();
    const std::optional<sales::Goods> g = sales::Goods::byNumber(number);
    hideSearch();
    if (g) {
        const double rate = sales::lineRate(g, rates_);
        addLine({g, g->number, g->name, g->price, rate, *quantity, sales::LineAmounts::atRate(g->price, rate, *quantity)});
    }
    barcodeEdit->clear();
    barcodeEdit->setFocus();
}

// Also called by prepare(), when the panel may already be closed, so it has to stay harmless to
// repeat.
void TzjhyxfForm::hideSearch() {
    dm().ADODS_spxx1.clearFilter();
    dm().ADODS_spxx1.close();
    searchPanel->hide();
}

void TzjhyxfForm::deleteClick() {
    double quantity = 0, total = 0;
    // The callback notes quantity and total from the record before removing it, since they cannot
    // be read afterwards. They are subtracted only when the helper reports success; a refused
    // question leaves totals_ as it was. With no row selected the first line is meant.
    if (common::removeCurrentRecord(
            lineGrid,
            [&](const QVariantMap& r) {
                quantity = r.value(QStringLiteral("数量")).toDouble();
                total = r.value(QStringLiteral("合计金额")).toDouble();
                sales::TicketLines::remove(r.value(QStringLiteral("编号")).toLongLong());
            },
            QStringLiteral("是否要删除该商品？"), common::NoneChosen::FirstRow))
        lineRemoved(quantity, total);
}

void TzjhyxfForm::browseClick() {
    if (mode_ != Mode::NewTicket) return;
    // The links live only as long as the picker is open. If they stayed, a second visit would
    // connect again and each chosen line would be added twice. pick() must therefore not return
    // before the picker has closed.
    const QMetaObject::Connection links[] = {
        connect(xzxfspForm, &TxzxfspForm::chosen, this, &TzjhyxfForm::addLine),
        connect(xzxfspForm, &TxzxfspForm::removeRequested, this, &TzjhyxfForm::removeLine),
        connect(this, &TzjhyxfForm::totalsChanged, xzxfspForm, &TxzxfspForm::showTotals)};
    xzxfspForm->pick(rates_, totals_);
    for (const auto& link : links) disconnect(link);
}

void TzjhyxfForm::repriceClick() {
    if (mode_ != Mode::NewTicket) return;
    const int row = lineGrid->currentRow();
    if (row < 0) return;
    // The data set's cursor does not have to stand on the row selected in the grid, so it is moved
    // there before the fields are read.
    dm().ADODS_tmpxfsp.moveTo(row);
    const qint64 key = dm().ADODS_tmpxfsp.field(QStringLiteral("编号")).toLongLong();
    // Taken before reprice() overwrites it. totals_ needs the old and the new total: a line going
    // from 100 to 80 lowers the amount by 20.
    const double oldTotal = dm().ADODS_tmpxfsp.field(QStringLiteral("合计金额")).toDouble();
    const auto chosen = xgdjForm->ask(key);
    if (!chosen) return;
    double total = 0;
    if (!common::runCommand([&] { total = sales::TicketLines::reprice(key, chosen->rate, chosen->unitPrice); })) return;
    totals_.reprice(oldTotal, total);
    linesChanged();
}

// Tops up the card without leaving the ticket. The lines stay as they are, and only balance and
// points are refreshed, in member_ and in the labels.
void TzjhyxfForm::renewClick() {
    const auto b = hyxfForm->recharge(member_.card, prepaid::RechargeMode::Checkout);
    if (!b) return;
    member_.balance = b->balance;
    member_.points = b->points;
    balanceLabel->setText(yuan(b->balance));
    pointsLabel->setText(QString::number(b->points) + QStringLiteral("分"));
    // A card opened with no balance had this button disabled. The selection itself is not changed,
    // so the cashier still has to pick stored value.
    storedRadio->setEnabled(true);
}

// Turns the selected button into a payment, asking for cash or a split where needed. Nothing is
// booked here. nullopt means too little balance, a cancelled window or no usable choice, and the
// caller keeps the ticket open. The balance passed in has to be a fresh one, not that of member_.
std::optional<sales::Payment> TzjhyxfForm::takePayment(double amount, double balance, bool allowHold) {
    using sales::Payment;
    if (storedRadio->isChecked()) {
        // Only an amount over the balance is refused: a balance of 50 still pays a ticket of 50.
        if (data::Money::above(amount, balance)) {
            common::warning(sales::kBalanceShort);
            return std::nullopt;
        }
        return Payment::single(QStringLiteral("储值卡"), amount);
    }
    if (cashRadio->isChecked()) {
        if (!xjjzForm->ask(amount)) return std::nullopt;
        return Payment::single(QStringLiteral("现金"), amount);
    }
    for (QRadioButton* r : {creditRadio, wechatRadio, alipayRadio, voucherRadio})
        if (r->isChecked()) return Payment::single(r->text(), amount);
    if (combinedRadio->isChecked()) {
        // The stored value button's enabled state also tells the split window whether the card may
        // take a share, so it must be kept right even when another button is selected.
        return lhjzForm->ask(amount, balance, storedRadio->isEnabled());
    }
    // A held ticket takes no money now, so the payment carries a method but no amount. A held bill
    // passes allowHold as false and cannot be put on hold again.
    if (allowHold && holdRadio->isChecked()) {
        Payment held;
        held.method = QStringLiteral("现金");
        return held;
    }
    return std::nullopt;
}

void TzjhyxfForm::commitClick() {
    if (!dm().ADODS_tmpxfsp.isOpen()) return;
    // Counts the working set itself, not the rows in the grid. The check applies in each mode, so
    // a stored sale without lines cannot be committed from here either.
    if (sales::TicketLines::count() == 0) {
        common::warning(QStringLiteral("请选择消费商品！"));
        return;
    }
    bool done = false;
    // Emptied before the commit, so a notice can only come from the sale booked in this call.
    pendingNotice_ = nullptr;
    switch (mode_) {
    case Mode::NewTicket: done = commitNew(); break;
    case Mode::HeldBill: done = commitHeld(); break;
    case Mode::RemarkOnly: done = commitRemark(); break;
    }
    // Refused input, a cancelled window or a failed booking leaves the ticket open with its lines
    // and boxes as they were.
    if (!done) return;
    // Set before the window closes: the opening method returns it after the modal run, and
    // mayDiscardLines() stops asking once it is true.
    booked_ = true;
    finish();
    closeDatasets();
    accept();
    // The notice goes out once the sale is booked and the ticket closed; it
    // never undoes the sale.
    if (pendingNotice_) std::exchange(pendingNotice_, nullptr)();
}

// Checks date, number, points base, amount and copies before asking for payment, so the cash
// window does not appear for a ticket that would then fail on a box. Booking is the last step that
// can fail the ticket. The member is read again for balance, phone and address, while card, name,
// level and discount method stay those the ticket was opened with.
bool TzjhyxfForm::commitNew() {
    const sales::MemberRow m = sales::MemberRow::read(member_.card);
    const std::optional<QDate> date = data::DateText::parseDate(dateEdit->text().trimmed());
    if (!date) {
        common::warning(QStringLiteral("消费日期不正确，请重新输入！"));
        dateEdit->setFocus();
        return false;
    }
    // Only asks whether the typed date still has a number free; the value is dropped. The number
    // that counts comes back from the booking.
    if (!sales::ConsumptionNumber::next(*date)) {
        common::warning(sales::kDayFull);
        return false;
    }
    const points::PointsSettings settings = points::PointsSettings::load();
    const std::optional<double> base = common::amountOf(pointsBaseEdit, QStringLiteral("积分基数"));
    if (!base) return false;
    // The base is the spending that earns one point, 10 meaning a point for each 10元, so zero
    // makes no sense. It is refused only when this sale earns points; otherwise a zero may stand.
    if (points::PointsAccrual::consumptionEarns(member_.card, settings) && data::Money::toCents(*base) == 0) {
        common::error(QStringLiteral("积分基数不能是零！"));
        pointsBaseEdit->setFocus();
        return false;
    }
    const std::optional<double> amount = common::amountOf(amountEdit, QStringLiteral("消费金额"));
    if (!amount) return false;
    // Stays at 1 when nothing is printed, so a bad entry in the copies box cannot block such a
    // ticket. With printing on, an empty box means one copy and 99 is the most.
    std::optional<double> copies = 1;
    if (printCheck->isChecked()) {
        data::NumberBox rule = data::pointsBox();
        rule.ceiling = 99;
        rule.empty = 1;
        copies = common::quantityOf(copiesEdit, QStringLiteral("打印份数"), rule);
        if (!copies) return false;
    }
    sales::NewTicket t;
    t.card = member_.card;
    t.memberName = member_.name;
    t.discountMethod = member_.discountMethod;
    t.level = member_.level;
    t.date = *date;
    t.amount = *amount;
    t.pointsBase = base.value_or(0);
    t.remark = remarkEdit->text();
    const std::optional<sales::Payment> p = takePayment(*amount, m.balance, true);
    if (!p) return false;
    t.payment = *p;
    // Holding needs the details of who takes the goods on account. Cancelling that window returns
    // to the ticket; otherwise the payment is reset so that it carries only a method.
    if (holdRadio->isChecked()) {
        t.held = gzdForm->ask(member_.card, member_.name, m.phone, m.address, remarkEdit->text().trimmed(), *amount);
        if (!t.held) return false;
        t.payment = {};
        t.payment.method = QStringLiteral("现金");
    }
    sales::Booked b;
    if (!common::runCommand([&] { b = sales::Checkout::commitNew(t, common::currentOperator(), common::clock().now()); }))
        return false;
    // From here on the sale is booked, so nothing below may return false: the ticket would stay
    // open and could be booked a second time. That is why the result of printing is ignored.
    number_ = b.number;
    // A list that is open is read again to show the booking; a closed one stays closed. The member
    // list below is treated the same way.
    if (dm().ADODS_spxx.isOpen()) dm().ADODS_spxx.reopen();
    Q_EMIT memberShown(member_.card, QString::number(b.points) + QStringLiteral("分"), yuan(b.balance), yuan(b.spending),
                       b.newLevel.value_or(QString()));
    if (dm().ADODS_hyxx.isOpen()) dm().ADODS_hyxx.reopen();
    // The bill is printed from the lines still in the working set.
    if (printCheck->isChecked())
        common::runCommand([&] {
            // A held ticket is printed under the name given for the hold and with cash as its
            // method. Other tickets show the member and the method chosen.
            xfdreportForm->preview(sales::billForTicket(t.held ? t.held->name : t.memberName, t.card, common::clock().now(),
                                                        t.amount, t.held ? QStringLiteral("现金") : t.payment.method,
                                                        static_cast<int>(*copies)));
        });
    // The values are captured by copy because the notice runs after this method has returned, when
    // m and t no longer exist.
    pendingNotice_ = [phone = m.phone, name = member_.name, card = member_.card, amount = t.amount] {
        sms::noticeAfterBooking(sms::smsLogin().consumptionNotice, phone, name, card, QStringLiteral("消费"), amount,
                                common::clock().now());
    };
    return true;
}

// Settles a held bill with the payment chosen now. Its lines and amount are those stored with the
// bill; the amount box is disabled but still read here. The member row is fresh, so the balance
// test uses the current figure.
bool TzjhyxfForm::commitHeld() {
    const sales::MemberRow m = sales::MemberRow::read(member_.card);
    const std::optional<double> amount = common::amountOf(amountEdit, QStringLiteral("消费金额"));
    if (!amount) return false;
    const std::optional<sales::Payment> p = takePayment(*amount, m.balance, false);
    if (!p) return false;
    // Money taken from the card asks for a usable card and its password, as a new ticket does.
    if (data::Money::toCents(p->storedValue) != 0 && !cardMayPay(m)) return false;
    double balance = 0;
    if (!common::runCommand([&] { balance = sales::Checkout::settleHeld(number_, member_.card, *p, remarkEdit->text()); }))
        return false;
    // The stored value part is tested, not the method, so a split that takes a share from the card
    // also updates the page. Only the balance has a new figure to show.
    if (data::Money::toCents(p->storedValue) != 0) Q_EMIT memberShown(member_.card, {}, yuan(balance), {}, {});
    return true;
}

// Writes the remark and nothing else. The payment buttons are not read in this mode.
bool TzjhyxfForm::commitRemark() {
    return common::runCommand([&] { sales::Checkout::updateRemark(number_, remarkEdit->text()); });
}

// The lists are refreshed only when the page still shows this member. page_ may be null, as
// attachTo() is what sets it.
void TzjhyxfForm::finish() {
    if (page_ && page_->shownCard() == member_.card) page_->refreshLists();
}

void TzjhyxfForm::attachTo(MemberPage* page) {
    page_ = page;
    // The chosen consumption or bill is the list's data set's row, not the page's grid's.
    auto current = [](data::Dataset& ds, const QString& column) { return common::cursorRecord(ds).value(column).toString(); };
    // The card is asked for when the request arrives, not when the page is attached, so it is the
    // member shown at that moment.
    connect(page, &MemberPage::addConsumptionRequested, this, [this] { openNewTicket(page_->shownCard()); });
    connect(page, &MemberPage::modifyConsumptionRequested, this, [this, current] {
        const QString number = current(dm().ADOQ_xfxx, QStringLiteral("消费编号"));
        if (!number.isEmpty()) openRemarkOnly(page_->shownCard(), number);
    });
    connect(page, &MemberPage::takeHeldBillRequested, this,
            [this, current] { takeHeldBill(page_->shownCard(), current(dm().ADOQ_gzd, QStringLiteral("挂帐单号"))); });
    connect(page, &MemberPage::deleteHeldBillRequested, this,
            [this, current] { deleteHeldBill(page_->shownCard(), current(dm().ADOQ_gzd, QStringLiteral("挂帐单号"))); });
    connect(this, &TzjhyxfForm::memberShown, page,
            [page](const QString& card, const QString& points, const QString& balance, const QString& spending,
                   const QString& level) {
                page->showFigures(card, {points, balance, spending, {}, level});
            });
}

void TzjhyxfForm::closeDatasets() {
    dm().ADODS_spxx1.clearFilter();
    dm().ADODS_spxx1.close();
    dm().ADODS_tmpxfsp.close();
}

// Esc, "关闭返回" and the close box: lines rung up but not booked are not
// thrown away without asking.
bool TzjhyxfForm::mayDiscardLines() {
    data::Dataset& lines = dm().ADODS_tmpxfsp;
    // Only a new ticket has something to lose: the lines of the other modes are already stored. A
    // booked ticket, a closed data set or an empty one passes without a question.
    if (mode_ != Mode::NewTicket || booked_ || !lines.isOpen() || lines.isEmpty()) return true;
    return common::confirm(kDiscardQuestion);
}

void TzjhyxfForm::closeEvent(QCloseEvent* e) {
    if (!mayDiscardLines()) {
        e->ignore();
        return;
    }
    // QDialog's closeEvent() calls reject(), which asks mayDiscardLines() again. With the lines
    // closed first, that second call finds nothing open and the operator is asked only once.
    closeDatasets();
    searchPanel->hide();
    e->accept();
    QDialog::closeEvent(e);
}

// Esc comes straight here without a close event, so the question has to be asked in this method
// too. Returning without calling the base keeps the ticket open.
void TzjhyxfForm::reject() {
    if (!mayDiscardLines()) return;
    closeDatasets();
    QDialog::reject();
}
