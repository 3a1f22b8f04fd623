/*
 * Shows the members in one grid and starts the searches and member commands from buttons, a
 * double-click and a card menu. The grid, the filter and the current card all rest on one shared
 * dataset: searches change its filter, and reopen() runs it again with that filter still set.
 * Commands on a member take the card number from currentCard(). Loss, card change, transfer and
 * card details then read the member afresh through rowNow() instead of relying on the values in
 * the list.
 */
#include "members/memberlist.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Command.h"
#include "common/accessible.h"
#include "common/Messages.h"
#include "common/grid.h"
#include "data/GlossdeskDM.h"
#include "members/CardLevels.h"
#include "members/CardOperations.h"
#include "members/MemberEditor.h"
#include "members/MemberQuery.h"
#include "members/drhyxx.h"
#include "members/gjcx.h"
#include "members/hyhk.h"
#include "members/hykxx.h"
#include "members/hykzz.h"
#include "members/hymm.h"
#include "members/hyxx.h"
#include "common/Permission.h"
#include "prepaid/hyjccz.h"
#include "prepaid/hyxf.h"

MemberListPage* memberListPage = nullptr;

// The order matters: buildCardMenu() uses the card menu button and the grid, and connectCommands()
// uses the search and command buttons, so these must exist first.
MemberListPage::MemberListPage(QWidget* parent) : QWidget(parent) {
    auto* v = new QVBoxLayout(this);
    v->addLayout(buildSearchRow());
    v->addLayout(buildCommandRow());
    v->addWidget(buildGrid(), 1);
    buildCardMenu();
    connectCommands();
}

QHBoxLayout* MemberListPage::buildSearchRow() {
    searchEdit = new QLineEdit(this);
    auto* caption = new QLabel(QStringLiteral("输入会员卡号或姓名："), this);
    // The caption has no shortcut letter, so the buddy link serves to give the edit box its
    // accessible name.
    caption->setBuddy(searchEdit);
    searchButton = new QPushButton(QStringLiteral("查询"), this);
    advancedButton = new QPushButton(QStringLiteral("高级查询"), this);
    importButton = new QPushButton(QStringLiteral("导入会员"), this);
    auto* top = new QHBoxLayout;
    top->addWidget(caption);
    top->addWidget(searchEdit);
    for (QPushButton* b : {searchButton, advancedButton, importButton}) top->addWidget(b);
    top->addStretch();
    return top;
}

QHBoxLayout* MemberListPage::buildCommandRow() {
    auto button = [this](const QString& text) { return new QPushButton(text, this); };
    addButton = button(QStringLiteral("添加会员"));
    modifyButton = button(QStringLiteral("修改信息"));
    deleteButton = button(QStringLiteral("删除会员"));
    rechargeButton = button(QStringLiteral("会员续费"));
    cardMenuButton = button(QStringLiteral("其它操作"));
    countCardButton = button(QStringLiteral("计次卡续费"));
    smsButton = button(QStringLiteral("短信群发"));
    // Commands whose windows come with their own subsystems.
    smsButton->setEnabled(false);
    auto* commands = new QHBoxLayout;
    for (QPushButton* b : {addButton, modifyButton, deleteButton, rechargeButton, cardMenuButton, countCardButton, smsButton})
        commands->addWidget(b);
    commands->addStretch();
    return commands;
}

common::Grid* MemberListPage::buildGrid() {
    grid = new common::Grid(this);
    grid->setAccessibleName(QStringLiteral("会员列表"));
    grid->bind(dm().ADODS_hyxx, {{QStringLiteral("会员卡号"), 70},
                                 {QStringLiteral("加入日期"), 80},
                                 {QStringLiteral("会员姓名"), 70},
                                 {QStringLiteral("性别"), 50},
                                 {QStringLiteral("会员卡等级"), 80},
                                 {QStringLiteral("会员积分"), 65},
                                 {QStringLiteral("累计消费"), 65},
                                 {QStringLiteral("卡内余额"), 65},
                                 {QStringLiteral("剩余次数"), 65},
                                 {QStringLiteral("联系地址"), 100},
                                 {QStringLiteral("其它信息"), 150},
                                 {QStringLiteral("联系电话"), 90},
                                 {QStringLiteral("证件号码"), 100},
                                 {QStringLiteral("出生日期"), 80},
                                 {QStringLiteral("单位职业"), 70},
                                 {QStringLiteral("电子邮件"), 100}});
    // None of these three fields is in the column list above. They are matched by field name, so a
    // renamed field has to be changed here too.
    grid->setHiddenColumns({QStringLiteral("优惠方式"), QStringLiteral("证件类型"), QStringLiteral("当前状态")});
    return grid;
}

// The card menu of "其它操作" and of the list's own context menu.
void MemberListPage::buildCardMenu() {
    cardMenu = new QMenu(this);
    lossAction = cardMenu->addAction(QStringLiteral("会员卡挂失"));
    cancelLossAction = cardMenu->addAction(QStringLiteral("取消挂失"));
    changeCardAction = cardMenu->addAction(QStringLiteral("会员换卡"));
    transferAction = cardMenu->addAction(QStringLiteral("会员卡转帐"));
    cardInfoAction = cardMenu->addAction(QStringLiteral("查看会员卡信息"));
    // One handler serves both actions: true reports a loss, false cancels it.
    connect(lossAction, &QAction::triggered, this, [this] { reportLoss(true); });
    connect(cancelLossAction, &QAction::triggered, this, [this] { reportLoss(false); });
    connect(changeCardAction, &QAction::triggered, this, &MemberListPage::changeCard);
    connect(transferAction, &QAction::triggered, this, &MemberListPage::transfer);
    connect(cardInfoAction, &QAction::triggered, this, &MemberListPage::showCardInfo);
    // The card commands act on the current member: greyed, with the reason,
    // while the list shows none.
    cardMenu->setToolTipsVisible(true);
    // Rows can arrive with a reset or be appended later, so both signals refresh the actions.
    // Opening the menu refreshes them once more.
    connect(&dm().ADODS_hyxx, &data::Dataset::reset, this, &MemberListPage::updateCardCommands);
    connect(&dm().ADODS_hyxx, &data::Dataset::rowsAppended, this, &MemberListPage::updateCardCommands);
    connect(cardMenu, &QMenu::aboutToShow, this, &MemberListPage::updateCardCommands);
    // Sets the starting state, since no signal has reached the page yet.
    updateCardCommands();
    // The point is the button's lower left corner, so the menu drops below it. A button at screen
    // position (200, 100) with height 28 puts the menu at (200, 128).
    connect(cardMenuButton, &QPushButton::clicked, this,
            [this] { openCardMenu(cardMenuButton->mapToGlobal(QPoint(0, cardMenuButton->height()))); });
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates. Mapping it through the grid
    // itself would shift the menu by the size of the headers and frame.
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { openCardMenu(grid->viewport()->mapToGlobal(p)); });
    common::menuKeyOpensContextMenu(grid);
}

void MemberListPage::connectCommands() {
    connect(searchButton, &QPushButton::clicked, this, &MemberListPage::quickSearch);
    connect(searchEdit, &QLineEdit::returnPressed, this, &MemberListPage::quickSearch);
    connect(advancedButton, &QPushButton::clicked, this, &MemberListPage::advancedQuery);
    connect(importButton, &QPushButton::clicked, this, &MemberListPage::importMembers);
    connect(addButton, &QPushButton::clicked, this, &MemberListPage::addMember);
    connect(modifyButton, &QPushButton::clicked, this, &MemberListPage::modifyMember);
    connect(grid, &QAbstractItemView::doubleClicked, this, &MemberListPage::modifyMember);
    connect(deleteButton, &QPushButton::clicked, this, &MemberListPage::deleteMember);
    connect(rechargeButton, &QPushButton::clicked, this, &MemberListPage::recharge);
    connect(countCardButton, &QPushButton::clicked, this, &MemberListPage::rechargeCountCard);
    // This forwards one signal to another, so the page does no work for the button. A disabled
    // button does not emit clicked, so nothing is sent until enableSms(true).
    connect(smsButton, &QPushButton::clicked, this, &MemberListPage::smsRequested);
}

void MemberListPage::enableSms(bool enabled) { smsButton->setEnabled(enabled); }

void MemberListPage::updateCardCommands() {
    data::Dataset& ds = dm().ADODS_hyxx;
    // Whether the dataset is open is tested first, so a closed one is not asked for its rows. The
    // reason is cleared again as soon as there are members.
    const bool member = ds.isOpen() && !ds.isEmpty();
    const QString why = member ? QString() : QStringLiteral("请先选择会员");
    for (QAction* a : {lossAction, cancelLossAction, changeCardAction, transferAction, cardInfoAction}) {
        a->setEnabled(member);
        a->setToolTip(why);
    }
}

void MemberListPage::load() {
    // Clearing the box starts no search, because only Enter and the button do. The filter goes
    // before reopen() so that the list opens unfiltered.
    searchEdit->clear();
    dm().ADODS_hyxx.clearFilter();
    reopen();
}

void MemberListPage::reopen() {
    common::runCommand([] { dm().ADODS_hyxx.reopen(); });
    grid->applyLayout();
}

// Although const, this moves the shared dataset's cursor to the grid's row. With no row chosen the
// first member counts as current: a row of -1 becomes 0. If the cursor ends up past the last
// record, the result is empty, as for a closed or empty list.
QString MemberListPage::currentCard() const {
    auto& ds = dm().ADODS_hyxx;
    if (!ds.isOpen() || ds.isEmpty()) return {};
    ds.moveTo(std::max(0, grid->currentRow()));
    return ds.eof() ? QString() : ds.field(QStringLiteral("会员卡号")).toString();
}

void MemberListPage::quickSearch() {
    // The new filter replaces the previous one and stays until another search or load() changes
    // it. Empty text takes the same path.
    common::runCommand([this] { dm().ADODS_hyxx.setFilter(members::MemberQuery::quick(searchEdit->text())); });
}

void MemberListPage::advancedQuery() { gjcxForm->openFor(TgjcxForm::MemberListMode); }

void MemberListPage::addMember() { hyxxForm->addMember(); }

// The gate comes first, even over an empty list.
void MemberListPage::modifyMember() { hyxxForm->modifyMember(currentCard()); }

// Importing adds members, so it asks the right to add them.
void MemberListPage::importMembers() {
    if (!common::CheckPermission(QStringLiteral("添加会员"))) return;
    // The list is read again only when the import dialog returns true.
    if (drhyxxForm->run()) reopen();
}

void MemberListPage::deleteMember() {
    if (!common::CheckPermission(QStringLiteral("删除会员"))) return;
    // The rule and the removal both get the card number through this helper, from the row they are
    // handed. They capture it by reference, so they may be called only while deleteMember() is
    // running.
    auto card = [](const QVariantMap& r) { return r.value(QStringLiteral("会员卡号")).toString(); };
    common::removeCurrentRecord(
        grid, [&](const QVariantMap& r) { return members::MemberEditor::refusalToRemove(card(r)); },
        [&](const QVariantMap& r) {
            // The list reopens after the removal; if remove() throws, the reopening is skipped.
            members::MemberEditor::remove(card(r));
            reopen();
        },
        QStringLiteral("该会员的充值记录、消费记录等所有信息会被删除，是否要删除当前会员？"), common::NoneChosen::FirstRow);
}

// The dialog reports the change; the list and the page reopen on it.
void MemberListPage::recharge() { hyxfForm->recharge(currentCard(), prepaid::RechargeMode::MemberList); }

// With an empty list the dialog is still called, with an empty card number.
void MemberListPage::rechargeCountCard() { hyjcczForm->recharge(currentCard()); }

void MemberListPage::openCardMenu(const QPoint& at) {
    // The right is asked here for both the button and the right-click; the menu's own handlers do
    // not ask again. popup() returns at once, and the chosen action arrives later through its
    // triggered signal.
    if (!common::CheckPermission(QStringLiteral("其它操作"))) return;
    cardMenu->popup(at);
}

namespace {

// The member of the list's current row as it is now; not found when the
// list is empty or the row is gone.
members::CardRow rowNow(const QString& card) {
    members::CardRow r;
    // Without a card nothing is read and the row keeps its initial state, so callers must test
    // found before using it.
    if (!card.isEmpty()) common::runCommand([&] { r = members::CardRow::read(card); });
    return r;
}

}  // namespace

void MemberListPage::reportLoss(bool report) {
    const members::CardRow r = rowNow(currentCard());
    if (!r.found) return;
    // A returned value is the refusal to show, and an empty one lets the command go on. Testing
    // before the dialog opens spares the user a prompt for a command that would be refused.
    if (const common::Check refused = members::CardOperations::lossMayStart(r, report)) {
        common::show(*refused);
        return;
    }
    // The mode follows the direction: reporting passes 2, cancelling passes 3. The list reopens
    // only if the dialog returns true.
    if (hymmForm->ask(r.card, r.name, report ? 2 : 3)) reopen();
}

void MemberListPage::changeCard() {
    const members::CardRow r = rowNow(currentCard());
    if (!r.found) return;
    if (const common::Check refused = members::CardOperations::changeMayStart(r)) {
        common::show(*refused);
        return;
    }
    // The dialog gets the same freshly read row that the rule was tested on, not just the card
    // number.
    if (hyhkForm->changeCard(r)) reopen();
}

void MemberListPage::transfer() {
    // The current member is the giving side of the transfer. A row that is no longer there ends
    // the command without a message from this method.
    const members::CardRow r = rowNow(currentCard());
    if (!r.found) return;
    if (const common::Check refused = members::CardOperations::transferMayStart(r)) {
        common::show(*refused);
        return;
    }
    if (hykzzForm->transferFrom(r)) reopen();
}

void MemberListPage::showCardInfo() {
    const members::CardRow r = rowNow(currentCard());
    // Viewing changes no data, so there is no rule to test and no reopening afterwards.
    if (r.found) hykxxForm->showCard(r);
}
