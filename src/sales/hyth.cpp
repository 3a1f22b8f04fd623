/*
 * Books the goods a member brings back. openFor checks the card and its password, loads the rates,
 * empties the ticket's working set and runs the window modally. barcodeEnter and searchOk both end
 * in addLine, which stores a line, while deleteClick takes one out; each keeps totals_ in step
 * with the stored lines. commitClick gathers a ReturnTicket, books it through MemberReturn::commit
 * and refreshes the member page. booked_ carries the outcome back to openFor's caller.
 */
#include "sales/hyth.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "common/Clock.h"
#include "common/Command.h"
#include "common/Messages.h"
#include "common/Session.h"
#include "common/buttonrow.h"
#include "common/editdialog.h"
#include "common/formkeys.h"
#include "common/grid.h"
#include "common/modal.h"
#include "data/Amount.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "members/MemberLookup.h"
#include "members/hymm.h"
#include "members/memberpage.h"
#include "points/PointsAccrual.h"
#include "sales/Checkout.h"
#include "sales/ConsumptionNumber.h"
#include "sales/MemberReturn.h"
#include "sales/xztkfs.h"
#include "sms/MemberNotice.h"
#include "sms/SmsLogin.h"

using data::Money::fixed2;
using data::Money::shortest;
using data::Money::yuan;

ThythForm* hythForm = nullptr;

ThythForm::ThythForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("会员退货"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(buildMemberBox());
    v->addWidget(buildLinesBox(), 1);
    v->addWidget(buildMoneyBox());
    resize(760, 560);
    // Must follow the three build calls, which create the buttons. An auto-default button would be
    // pressed by Enter in the barcode box, on top of barcodeEnter.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    connectCommands();
}

QGroupBox* ThythForm::buildMemberBox() {
    auto* memberBox = new QGroupBox(QStringLiteral("会员信息"), this);
    auto* mg = new QGridLayout(memberBox);
    // Pairs each caption with the address of the member that is to hold its label, so the loop can
    // both create the label and store it.
    const std::pair<const char*, QLabel**> header[] = {{"会员卡号：", &cardLabel},     {"会员姓名：", &nameLabel},
                                                       {"会员级别：", &levelLabel},    {"会员积分：", &pointsLabel},
                                                       {"累计消费：", &spendingLabel}, {"卡内余额：", &balanceLabel}};
    int i = 0;
    for (const auto& [caption, label] : header) {
        *label = new QLabel(memberBox);
        (*label)->setMinimumWidth(110);
        auto* c = new QLabel(QString::fromUtf8(caption), memberBox);
        c->setBuddy(*label);
        // Three caption and label pairs to a row, two grid columns to a pair: i = 4 lands in row
        // 1, with the caption in column 2 and the label in column 3.
        mg->addWidget(c, i / 3, (i % 3) * 2);
        mg->addWidget(*label, i / 3, (i % 3) * 2 + 1);
        ++i;
    }
    return memberBox;
}

QGroupBox* ThythForm::buildLinesBox() {
    auto* linesBox = new QGroupBox(QStringLiteral("添加详细退货项目"), this);
    barcodeEdit = new QLineEdit(linesBox);
    auto* barcodeCaption = new QLabel(QStringLiteral("请输入商品编码或名称："), linesBox);
    barcodeCaption->setBuddy(barcodeEdit);
    queryButton = new QPushButton(QStringLiteral("查询"), linesBox);
    deleteButton = new QPushButton(QStringLiteral("删除"), linesBox);
    lineGrid = new common::Grid(linesBox);
    lineGrid->setAccessibleName(QStringLiteral("退货商品"));
    // The line's key [编号] is not among the columns; deleteClick takes it from the record.
    lineGrid->bind(dm().ADODS_tmpxfsp, {{QStringLiteral("商品编号"), 80},
                                        {QStringLiteral("商品名称"), 160},
                                        {QStringLiteral("单价"), 70},
                                        {QStringLiteral("打折率"), 60},
                                        {QStringLiteral("数量"), 60},
                                        {QStringLiteral("折后单价"), 70},
                                        {QStringLiteral("合计金额"), 80}});
    lineGrid->datasetModel()->setMoneyColumns(
        {QStringLiteral("单价"), QStringLiteral("折后单价"), QStringLiteral("合计金额")});
    goodsTotalLabel = new QLabel(linesBox);
    goodsTotalLabel->setMinimumWidth(110);
    auto* totalCaption = new QLabel(QStringLiteral("商品金额合计："), linesBox);
    totalCaption->setBuddy(goodsTotalLabel);
    // Creates searchPanel, so it has to run before the panel goes into the layout below.
    buildSearchPanel(linesBox);

    auto* lineTop = new QHBoxLayout;
    lineTop->addWidget(barcodeCaption);
    lineTop->addWidget(barcodeEdit, 1);
    lineTop->addWidget(queryButton);
    lineTop->addWidget(deleteButton);
    auto* lineBottom = new QHBoxLayout;
    lineBottom->addStretch();
    lineBottom->addWidget(totalCaption);
    lineBottom->addWidget(goodsTotalLabel);
    auto* lv = new QVBoxLayout(linesBox);
    lv->addLayout(lineTop);
    // The panel and the line grid take turns in this space: queryClick shows the one and hides the
    // other, and hideSearch swaps them back.
    lv->addWidget(searchPanel);
    lv->addWidget(lineGrid, 1);
    lv->addLayout(lineBottom);
    return linesBox;
}

// Hidden until "查询"; the barcode box above it is its search box.
void ThythForm::buildSearchPanel(QWidget* linesBox) {
    searchPanel = new QGroupBox(linesBox);
    searchGrid = new common::Grid(searchPanel);
    searchGrid->setAccessibleName(QStringLiteral("商品查询"));
    searchGrid->bind(dm().ADODS_spxx1, {{QStringLiteral("商品编号"), 80},
                                        {QStringLiteral("商品名称"), 180},
                                        {QStringLiteral("单价"), 70},
                                        {QStringLiteral("数量"), 60},
                                        {QStringLiteral("最低折扣"), 70}});
    searchQuantityEdit = new QLineEdit(searchPanel);
    // Digits, "-" and "." are taken: a negative quantity books a positive line.
    searchQuantityEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*(\\.[0-9]*)?")), searchQuantityEdit));
    // Shows the same 1 that searchOk assumes for an empty box. The validator lets a lone "-"
    // through, so the number itself is checked in searchOk.
    common::onLeave(searchQuantityEdit, [this] {
        if (searchQuantityEdit->text().trimmed().isEmpty()) searchQuantityEdit->setText(QStringLiteral("1"));
    });
    auto* qtyCaption = new QLabel(QStringLiteral("消费数目："), searchPanel);
    qtyCaption->setBuddy(searchQuantityEdit);
    searchOkButton = new QPushButton(QStringLiteral("确定"), searchPanel);
    searchCancelButton = new QPushButton(QStringLiteral("取消"), searchPanel);
    auto* sp = new QVBoxLayout(searchPanel);
    sp->addWidget(searchGrid);
    auto* spRow = new QHBoxLayout;
    spRow->addWidget(qtyCaption);
    spRow->addWidget(searchQuantityEdit);
    spRow->addStretch();
    spRow->addWidget(searchOkButton);
    spRow->addWidget(searchCancelButton);
    sp->addLayout(spRow);
    searchPanel->hide();
}

QGroupBox* ThythForm::buildMoneyBox() {
    auto* moneyBox = new QGroupBox(QStringLiteral("退货金额"), this);
    amountEdit = common::moneyEdit(moneyBox, false, QStringLiteral("0"));
    amountEdit->setMaximumWidth(110);
    auto* amountCaption = new QLabel(QStringLiteral("此次退货金额共计："), moneyBox);
    amountCaption->setBuddy(amountEdit);
    // Yuan per point. openFor fills in the configured base, and the operator may change it for
    // this return.
    pointsBaseEdit = common::moneyEdit(moneyBox);
    pointsBaseEdit->setMaximumWidth(70);
    auto* baseCaption = new QLabel(QStringLiteral("退货"), moneyBox);
    baseCaption->setBuddy(pointsBaseEdit);
    remarkEdit = new QLineEdit(moneyBox);
    auto* remarkCaption = new QLabel(QStringLiteral("消费备注："), moneyBox);
    remarkCaption->setBuddy(remarkEdit);
    okButton = new QPushButton(QStringLiteral("确定"), moneyBox);
    cancelButton = new QPushButton(QStringLiteral("取消"), moneyBox);
    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(amountCaption);
    amountRow->addWidget(amountEdit);
    amountRow->addWidget(new QLabel(QStringLiteral("元"), moneyBox));
    amountRow->addSpacing(20);
    amountRow->addWidget(baseCaption);
    amountRow->addWidget(pointsBaseEdit);
    amountRow->addWidget(new QLabel(QStringLiteral("元积一分"), moneyBox));
    amountRow->addStretch();
    auto* remarkRow = new QHBoxLayout;
    remarkRow->addWidget(remarkCaption);
    remarkRow->addWidget(remarkEdit, 1);
    remarkRow->addLayout(common::buttonRow({okButton, cancelButton}));
    auto* mv = new QVBoxLayout(moneyBox);
    mv->addLayout(amountRow);
    mv->addLayout(remarkRow);
    return moneyBox;
}

void ThythForm::connectCommands() {
    connect(barcodeEdit, &QLineEdit::returnPressed, this, &ThythForm::barcodeEnter);
    connect(queryButton, &QPushButton::clicked, this, &ThythForm::queryClick);
    connect(searchOkButton, &QPushButton::clicked, this, &ThythForm::searchOk);
    connect(searchGrid, &QAbstractItemView::doubleClicked, this, &ThythForm::searchOk);
    connect(searchCancelButton, &QPushButton::clicked, this, &ThythForm::hideSearch);
    connect(deleteButton, &QPushButton::clicked, this, &ThythForm::deleteClick);
    connect(okButton, &QPushButton::clicked, this, &ThythForm::commitClick);
    connect(cancelButton, &QPushButton::clicked, this, &ThythForm::reject);
}

void ThythForm::attachTo(MemberPage* page) {
    // Naming this as the context ends the connection when either the page or this window is
    // destroyed.
    connect(page, &MemberPage::returnRequested, this, [this, page] { openFor(page); });
}

// Returns true only when a return was booked. The working set is emptied only after every check
// and the password have passed, so a refused opening leaves the lines in it untouched.
bool ThythForm::openFor(MemberPage* page) {
    page_ = page;
    const QString card = page->shownCard();
    if (card.isEmpty()) {
        common::warning(QStringLiteral("不能进行会员退货，请选择会员！"));
        return false;
    }
    if (common::refused(page->refusalUnlessUsable(sales::kCannotReturnLostCard))) return false;
    // The member is read from its row, not from the page's labels.
    sales::MemberRow m;
    std::optional<members::ShownMember> shown;
    // Two reads of the same card: m supplies the password and the name for the prompt, shown
    // supplies what the window displays and the notice uses.
    if (!common::runCommand([&] {
            m = sales::MemberRow::read(card);
            shown = members::MemberLookup::shown(card);
        }))
        return false;
    if (!shown) {
        // Deleted since the page showed it.
        common::warning(QStringLiteral("会员卡号不存在！"));
        return false;
    }
    // A member without a password is let through with no prompt.
    if (!m.password.isEmpty() && !hymmForm->ask(card, m.name, 1)) {
        common::warning(QStringLiteral("密码错误，请重新输入！"));
        return false;
    }
    bool ready = common::runCommand([&] {
        // Empty when no number can be given. It is not passed on in the ticket; commitClick
        // replaces it with the number actually booked.
        number_ = sales::ConsumptionNumber::next(common::clock().today()).value_or(QString());
        // Read once for each opening, so every line of the return is priced with the same pair of
        // rates.
        rates_ = sales::Rates::forLevel(shown->level);
        pointsBaseEdit->setText(fixed2(points::PointsSettings::load().base));
        // Clearing comes before the reopen; otherwise the grid would load the lines of an earlier
        // ticket.
        sales::TicketLines::clear();
        dm().ADODS_tmpxfsp.reopen();
    });
    if (!ready) return false;
    barcodeEdit->clear();
    remarkEdit->clear();
    // Goes with the emptied working set: totals_ is never recomputed from the stored lines, so
    // both must start from nothing together.
    totals_ = {};
    booked_ = false;
    amountEdit->setText(QStringLiteral("0"));
    goodsTotalLabel->setText(QStringLiteral("0.00元"));
    cardLabel->setText(card);
    member_ = *shown;
    nameLabel->setText(member_.name);
    // Shows the product rate only, for example "(0.9折)"; a service line may still get the other
    // rate in addLine.
    levelLabel->setText(member_.level + QStringLiteral("(") + shortest(rates_.product) + QStringLiteral("折)"));
    pointsLabel->setText(member_.points);
    spendingLabel->setText(member_.spending);
    balanceLabel->setText(member_.balance);
    lineGrid->applyLayout();
    hideSearch();
    barcodeEdit->setFocus();
    common::runModal(*this);
    // Read after the modal loop has ended; it is still false unless commitClick got through.
    return booked_;
}

// Also overwrites an amount typed by hand. With lines worth 50.00 and 45 typed over it, adding a
// line of 10.00 puts 60.00 in the box, so a manual amount should be entered last.
void ThythForm::showTotal() {
    goodsTotalLabel->setText(fixed2(totals_.amount) + QStringLiteral("元"));
    amountEdit->setText(fixed2(totals_.amount));
}

// Prices one item and stores it as a line. A level rate of 0.8 on an item with a minimum discount
// of 0.9 becomes 0.9; at a list price of 20.00 and a quantity of 3 that makes 18.00 a unit and
// 54.00 in total.
void ThythForm::addLine(const sales::Goods& g, double quantity) {
    const double rate = sales::lineRate(g, rates_);
    const sales::LineAmounts a = sales::LineAmounts::atRate(g.price, rate, quantity);
    // Stored first and counted after: if the append fails, the totals and the boxes stay as they
    // were.
    if (!common::runCommand([&] { sales::TicketLines::append(g.number, g.name, g.price, rate, quantity, a); })) return;
    totals_.add(quantity, a.total);
    showTotal();
    dm().ADODS_tmpxfsp.reopen();
    lineGrid->applyLayout();
}

// A known barcode adds one unit at once. Empty or unknown text falls through to the search, which
// filters by that same text, so the box is cleared only after a hit. A failed lookup stops here
// and opens no search.
void ThythForm::barcodeEnter() {
    const QString text = barcodeEdit->text().trimmed();
    std::optional<sales::Goods> g;
    if (!text.isEmpty() && !common::runCommand([&] { g = sales::Goods::byBarcode(text); })) return;
    if (!g) {
        queryClick();
        return;
    }
    addLine(*g, 1);
    barcodeEdit->clear();
    barcodeEdit->setFocus();
}

void ThythForm::queryClick() {
    data::Dataset& ds = dm().ADODS_spxx1;
    const QString text = barcodeEdit->text().trimmed();
    // The filter of an earlier search is dropped before the reload, so the new one starts from the
    // full list. With no text, that full list is what the operator sees.
    if (!common::runCommand([&] {
            ds.clearFilter();
            ds.reopen();
        }))
        return;
    if (!text.isEmpty())
        ds.setFilter(data::Filter::contains(QStringLiteral("商品编号"), text) ||
                     data::Filter::contains(QStringLiteral("商品名称"), text));
    searchGrid->applyLayout();
    searchQuantityEdit->setText(QStringLiteral("1"));
    searchPanel->show();
    lineGrid->hide();
}

void ThythForm::searchOk() {
    data::Dataset& ds = dm().ADODS_spxx1;
    if (!ds.isOpen() || ds.isEmpty()) return;
    data::NumberBox box = data::quantityBox(2);
    box.negative = true;
    // An emptied box counts as one unit; input that quantityOf does not accept ends the method
    // with the panel still open.
    box.empty = 1;
    const std::optional<double> quantity = common::quantityOf(searchQuantityEdit, QStringLiteral("消费数目"), box);
    if (!quantity) return;
    // The fields are read from the data set's current record, so it must first be moved to the
    // grid's row. With no row chosen the grid gives a negative index and the first row is taken.
    ds.moveTo(qMax(0, searchGrid->currentRow()));
    // Copied out now because hideSearch closes the data set.
    const QString number = ds.field(QStringLiteral("商品编号")).toString();
    std::optional<sales::Goods> g;
    // Reads the item afresh instead of using the listed row. If it is gone by now, the panel
    // closes without adding a line; if the read fails, the panel stays open.
    if (!common::runCommand([&] { g = sales::Goods::byNumber(number); })) return;
    hideSearch();
    if (g) addLine(*g, *quantity);
    barcodeEdit->clear();
    barcodeEdit->setFocus();
}

// openFor calls this as well, so that the window starts with the line grid in view whatever state
// it was left in.
void ThythForm::hideSearch() {
    dm().ADODS_spxx1.clearFilter();
    dm().ADODS_spxx1.close();
    searchPanel->hide();
    lineGrid->show();
}

void ThythForm::deleteClick() {
    double lineQuantity = 0, lineTotal = 0;
    // The callback notes the line's quantity and total before removing it, as the record is gone
    // afterwards. The totals change only when the removal is reported as done.
    if (!common::removeCurrentRecord(
            lineGrid,
            [&](const QVariantMap& r) {
                lineQuantity = r.value(QStringLiteral("数量")).toDouble();
                lineTotal = r.value(QStringLiteral("合计金额")).toDouble();
                sales::TicketLines::remove(r.value(QStringLiteral("编号")).toLongLong());
            },
            QStringLiteral("是否要删除该商品？"), common::NoneChosen::FirstRow))
        return;
    totals_.remove(lineQuantity, lineTotal);
    showTotal();
    dm().ADODS_tmpxfsp.reopen();
    lineGrid->applyLayout();
}

// Checks the ticket, asks for the refund way, books, then updates the page. Each exit before the
// booking leaves the window open with its lines, so the operator can correct the entry and try
// again.
void ThythForm::commitClick() {
    if (!dm().ADODS_tmpxfsp.isOpen()) return;
    int lines = 0;
    // Counts the stored lines and does not look at totals_: quantities may be negative, so lines
    // of 2 and -2 add up to zero although there are two of them.
    if (!common::runCommand([&] { lines = sales::TicketLines::count(); })) return;
    if (lines == 0) {
        common::warning(QStringLiteral("请选择退货商品！"));
        return;
    }
    const QString card = cardLabel->text();
    bool earns = false;
    if (!common::runCommand([&] { earns = sales::MemberReturn::pointsApply(card); })) return;
    data::NumberBox baseBox;
    baseBox.empty = 0;
    const data::Typed base = data::parseAmount(pointsBaseEdit->text(), QStringLiteral("积分基数"), baseBox);
    // The base matters only where points apply: 100 yuan at a base of 10 stand for 10 points, and
    // a base of 0 has no meaning. An empty box reads as 0 and is refused too. Where no points
    // apply, an unreadable base is passed on as 0.
    if (earns && (!base || data::Money::toCents(*base) == 0)) {
        common::error(sales::kPointsBaseZero);
        pointsBaseEdit->setFocus();
        return;
    }
    // The box decides and not totals_, so an amount changed by hand is the one refunded.
    const std::optional<double> amount = common::amountOf(amountEdit, QStringLiteral("退货金额"));
    if (!amount) return;
    sales::ReturnTicket t;
    t.card = card;
    t.memberName = nameLabel->text();
    t.discountMethod = member_.discountMethod;
    t.level = member_.level;
    t.amount = *amount;
    t.pointsBase = base ? *base : 0;
    t.remark = remarkEdit->text();
    // The walk-in card is not asked and keeps the ticket's preset refund way. For other cards,
    // cancelling the question calls off the booking.
    if (card != sales::kWalkInCard) {
        const auto way = xztkfsForm->ask();
        if (!way) return;
        t.way = *way;
    }
    sales::Returned r;
    if (!common::runCommand([&] { r = sales::MemberReturn::commit(t, common::currentOperator(), common::clock().now()); }))
        return;
    // Set as soon as the booking succeeds; a failing refresh below must not make openFor report
    // that nothing was booked.
    booked_ = true;
    number_ = r.number;
    if (page_) {
        MemberPage::Figures f;
        f.points = QString::number(r.points) + QStringLiteral("分");
        f.spending = yuan(r.spending);
        // The balance is passed on only if the refund went to stored value or cash back of at
        // least a cent was taken.
        if (t.way == sales::RefundWay::StoredValue || data::Money::toCents(r.cashBackTaken) != 0) f.balance = yuan(r.balance);
        page_->showFigures(card, f);
        // Only lists that are already open are reloaded. An error here is not acted on, as the
        // return stands either way.
        common::runCommand([this] {
            if (dm().ADODS_spxx.isOpen()) dm().ADODS_spxx.reopen();
            if (dm().ADODS_hyxx.isOpen()) dm().ADODS_hyxx.reopen();
            page_->refreshConsumptions();
        });
    }
    // Needed here because accept does not pass through reject, the other place that closes the
    // data sets.
    closeDatasets();
    accept();
    // The return is booked and the window closed before the gateway is asked.
    noticeAfterReturn(t.amount);
}

// Uses the phone and name read when the window opened, and the card still on its label; both
// outlast accept and are replaced at the next opening.
void ThythForm::noticeAfterReturn(double amount) {
    sms::noticeAfterBooking(sms::smsLogin().consumptionNotice, member_.phone, member_.name, cardLabel->text(),
                            QStringLiteral("退货"), amount, common::clock().now());
}

// Closes the data sets but deletes no rows; openFor empties the working set before the next
// return.
void ThythForm::closeDatasets() {
    dm().ADODS_spxx1.clearFilter();
    dm().ADODS_spxx1.close();
    dm().ADODS_tmpxfsp.close();
}

// Cancel, Esc and the window's close button all arrive here. Nothing is booked, and hideSearch
// puts the line grid back in view.
void ThythForm::reject() {
    closeDatasets();
    hideSearch();
    QDialog::reject();
}
