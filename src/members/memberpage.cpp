/*
 * Serves a customer at the counter: finds a member by card number, shows the details, photo and
 * notes, and keeps the lists of consumptions, goods, reminders, exchanges and held bills on that
 * card. A lookup, a search pick, the walk-in button and the clear button all end in showMember
 * followed by refreshLists. The text of the card label is the page's only record of who is shown,
 * so the label has to be written before the lists are reopened. The grids are bound once to data
 * sets of the shared data module, and later changes reach them by closing and reopening those
 * sets. Commands that belong to other windows are not carried out here: a button or menu entry
 * passes a permission check and then emits a signal.
 */
#include "members/memberpage.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QKeyEvent>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/Clock.h"
#include "common/Command.h"
#include "common/Messages.h"
#include "common/accessible.h"
#include "common/functionkeys.h"
#include "common/grid.h"
#include "data/GlossdeskDM.h"
#include "members/MemberLookup.h"
#include "members/hyxx.h"
#include "members/photo.h"
#include "common/Permission.h"


// The constructor does not set this pointer; the destructor resets it when the page being
// destroyed is the one it names.
MemberPage* memberPage = nullptr;

namespace {

// Size of the photo area, of the default picture and of the box that photos are scaled into.
// drawDefaultPhoto uses fixed coordinates made for it, for example a caption ending at y 156 of
// 160, so a new size needs a new drawing.
constexpr QSize kPhotoSize(130, 160);

// The member editor in add mode; false when nothing was saved.
bool addMemberInEditor() { return hyxxForm && hyxxForm->addMember(); }

// The picture shown while a member has no photo: a grey head-and-shoulders
// outline with the photo area's caption.
QPixmap drawDefaultPhoto() {
    QPixmap pm(kPhotoSize);
    pm.fill(QColor(236, 240, 245));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(180, 190, 205));
    // With a width of 130 the centre is 65, so the head spans x 39 to 91 and the shoulders x 15 to
    // 115.
    const int cx = pm.width() / 2;
    p.drawEllipse(QPoint(cx, 55), 26, 30);
    QPainterPath body;
    body.moveTo(cx - 50, 125);
    body.cubicTo(cx - 48, 92, cx - 20, 88, cx, 88);
    body.cubicTo(cx + 20, 88, cx + 48, 92, cx + 50, 125);
    // Closes the two shoulder curves with a straight base line at y 125, just above the caption
    // that starts at 128.
    body.closeSubpath();
    p.drawPath(body);
    p.setPen(QColor(110, 120, 135));
    p.drawText(QRect(0, 128, pm.width(), 28), Qt::AlignCenter, QStringLiteral("（会员照片）"));
    p.setPen(QColor(160, 170, 185));
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so without
    // the adjustment the right and bottom edges would fall outside the pixmap.
    p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    return pm;
}

// Bold label for one shown value. Its text can be marked with the mouse, so a card or phone number
// can be copied from the page.
QLabel* valueLabel(QWidget* parent) {
    auto* l = new common::ValueLabel(parent);
    l->setMinimumWidth(90);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Runs a query again for another key: the parameter is set while the data set is closed and takes
// effect on opening. One parameter is set here, so a query with a second one, such as "rq" of
// ADOQ_xfdqtx, must be given that before the call.
void openFor(data::Dataset& ds, const QString& param, const QString& value) {
    ds.close();
    ds.setParam(param, value);
    ds.open();
}

// With no card shown the lists are opened with a key that matches no rows, so they stay open and
// empty instead of being closed.
QString keyOr(const QString& card) { return card.isEmpty() ? members::kNoKey : card; }

// Buttons stand in the row in the order of the calls.
QPushButton* addButton(QBoxLayout* row, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    row->addWidget(b);
    return b;
}

}  // namespace

// The page receives keys that the focused child has not used, which is how F2 pressed in the card
// box arrives here. A key that keys_ does not take goes to QWidget, so it can travel on to the
// parent.
void MemberPage::keyPressEvent(QKeyEvent* e) {
    if (keys_->press(e))
        e->accept();
    else
        QWidget::keyPressEvent(e);
}

// The build methods come first because they create the widgets and actions that the connections
// below use. The photo and the lists are set last, once the photo label and the grids exist.
MemberPage::MemberPage(QWidget* parent) : QWidget(parent) {
    auto* root = new QVBoxLayout(this);
    root->addWidget(buildHeader());
    tabs = new QTabWidget(this);
    // The order of these calls fixes the tab indexes. The exchange tab must stay third, because
    // exchangeTabAction selects it by index 2.
    tabs->addTab(buildConsumptionTab(), QStringLiteral("会员消费"));
    tabs->addTab(buildReminderTab(), QStringLiteral("提醒记录"));
    tabs->addTab(buildExchangeTab(), QStringLiteral("兑换商品"));
    tabs->addTab(buildBillTab(), QStringLiteral("挂帐单据"));
    tabs->addTab(buildNotesTab(), QStringLiteral("备注信息"));
    root->addWidget(tabs, 1);
    buildSearchPanel();

    // A button and a menu entry for the same command are separate objects, so each gets its own
    // guard, with the same permission name and the same signal. Changing one without the other
    // would let the two ways in differ.
    guard(addConsumptionButton, QStringLiteral("增加消费"), &MemberPage::addConsumptionRequested);
    guard(countConsumptionButton, QStringLiteral("计次消费"), &MemberPage::countConsumptionRequested);
    guard(addConsumptionAction, QStringLiteral("增加消费"), &MemberPage::addConsumptionRequested);
    guard(countConsumptionAction, QStringLiteral("计次消费"), &MemberPage::countConsumptionRequested);
    guard(deleteConsumptionAction, QStringLiteral("删除消费"), &MemberPage::deleteConsumptionRequested);
    // An empty name means that no permission is asked for here and the signal is emitted at once;
    // printing the bill works the same way.
    guard(modifyConsumptionAction, {}, &MemberPage::modifyConsumptionRequested);
    guard(returnAction, QStringLiteral("会员退货"), &MemberPage::returnRequested);
    guard(printBillAction, {}, &MemberPage::printBillRequested);
    // The permission name need not match the caption: this button reads "增加提醒" but is checked as
    // "添加提醒". Changing a caption must not change the name given here.
    guard(addReminderButton, QStringLiteral("添加提醒"), &MemberPage::addReminderRequested);
    guard(modifyReminderButton, QStringLiteral("修改提醒"), &MemberPage::modifyReminderRequested);
    guard(deleteReminderButton, QStringLiteral("删除提醒"), &MemberPage::deleteReminderRequested);
    guard(addExchangeButton, QStringLiteral("增加兑换商品"), &MemberPage::addExchangeRequested);
    guard(modifyExchangeButton, QStringLiteral("修改兑换商品"), &MemberPage::modifyExchangeRequested);
    guard(deleteExchangeButton, QStringLiteral("删除兑换商品"), &MemberPage::deleteExchangeRequested);
    guard(takeBillButton, QStringLiteral("挂帐取单"), &MemberPage::takeHeldBillRequested);
    guard(deleteBillButton, QStringLiteral("挂帐删除"), &MemberPage::deleteHeldBillRequested);
    // Double clicks go through the action or button instead of emitting the signal themselves, so
    // they pass the same permission check as an ordinary click.
    connect(consumptionGrid, &QAbstractItemView::doubleClicked, modifyConsumptionAction, &QAction::trigger);
    connect(billGrid, &QAbstractItemView::doubleClicked, takeBillButton, &QPushButton::click);
    connect(exchangeGrid, &QAbstractItemView::doubleClicked, modifyExchangeButton, &QPushButton::click);
    connect(exchangeTabAction, &QAction::triggered, this, [this] { tabs->setCurrentIndex(2); });
    for (common::Grid* g : {expiryGrid, eventGrid})
        connect(g, &QAbstractItemView::doubleClicked, modifyReminderButton, &QPushButton::click);

    // The sale starts from the card box with one key, as the ticket goes on.
    keys_ = new common::FunctionKeys(this);
    keys_->add(Qt::Key_F2, addConsumptionButton);

    connect(cardBox, &QLineEdit::returnPressed, this, [this] { lookUp(cardBox->text()); });
    connect(browseButton, &QPushButton::clicked, this, [this] { common::runCommand([this] { openSearch(); }); });
    connect(walkInButton, &QPushButton::clicked, this, &MemberPage::showWalkIn);
    connect(clearButton, &QPushButton::clicked, this, [this] { common::runCommand([this] { clearPage(); }); });
    connect(addMemberButton, &QPushButton::clicked, this, [] {
        if (common::CheckPermission(QStringLiteral("添加会员"))) addMemberInEditor();
    });
    connect(saveNotesButton, &QPushButton::clicked, this, &MemberPage::saveNotes);
    connect(consumptionGrid, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { common::runCommand([this, i] { showGoodsOf(i.row()); }); });
    // Only a choice made by the operator lists anew; with no member shown the
    // list stays as it is.
    for (QRadioButton* choice : {expiryChoice, eventChoice})
        connect(choice, &QRadioButton::clicked, this, [this] {
            // The grid is switched here as well as in refreshReminders, because with no member
            // shown refreshReminders is not called and the chosen grid must still come to the
            // front.
            reminderStack->setCurrentWidget(expiryChoice->isChecked() ? expiryGrid : eventGrid);
            if (!shownCard().isEmpty()) common::runCommand([this] { refreshReminders(); });
        });

    // The page starts empty, its lists open with no rows.
    TglossdeskDMForm& d = dm();
    showDefaultPhoto();
    // ADODS_tmpgrtx, behind the event reminders, is not opened here; refreshReminders opens it
    // when the event kind is chosen.
    openFor(d.ADOQ_xfxx, QStringLiteral("hykh"), members::kNoKey);
    openFor(d.ADOQ_xfspxx, QStringLiteral("xfbh"), members::kNoKey);
    openFor(d.ADOQ_jfhsp, QStringLiteral("hykh"), members::kNoKey);
    openFor(d.ADOQ_gzd, QStringLiteral("hykh"), members::kNoKey);
    // The date has to be set before openFor, which opens the query straight after setting the
    // card.
    d.ADOQ_xfdqtx.setParam(QStringLiteral("rq"), common::clock().today());
    openFor(d.ADOQ_xfdqtx, QStringLiteral("hykh"), members::kNoKey);
    tabs->setCurrentIndex(0);
}

// The comparison keeps the pointer intact when it names another page than the one being destroyed.
MemberPage::~MemberPage() {
    if (memberPage == this) memberPage = nullptr;
}

// Builds the top box: the entry row above the grid of values on the left, and the photo on the
// right, which keeps its fixed size while the left side takes the spare width.
QWidget* MemberPage::buildHeader() {
    auto* box = new QGroupBox(QStringLiteral("会员信息"), this);
    auto* outer = new QHBoxLayout(box);
    auto* left = new QVBoxLayout;
    outer->addLayout(left, 1);

    auto* entry = new QHBoxLayout;
    auto* cardCaption = new QLabel(QStringLiteral("输入会员卡号："), box);
    cardBox = new QLineEdit(box);
    cardBox->setPlaceholderText(QStringLiteral("回车键确认会员卡号"));
    cardBox->setToolTip(QStringLiteral("回车键确认会员卡号"));
    cardBox->setMinimumWidth(160);
    cardCaption->setBuddy(cardBox);
    entry->addWidget(cardCaption);
    entry->addWidget(cardBox);
    browseButton = addButton(entry, QStringLiteral("浏览会员"), box);
    walkInButton = addButton(entry, QStringLiteral("散客消费"), box);
    clearButton = addButton(entry, QStringLiteral("清除信息"), box);
    addMemberButton = addButton(entry, QStringLiteral("添加会员"), box);
    entry->addStretch();
    left->addLayout(entry);

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    int row = 0, col = 0;
    // Puts a caption and its value in the next free cell. A row holds three pairs in six grid
    // columns, captions in the even and values in the odd ones. After ten single pairs the address
    // stands at row 3, col 1: with span 2 its caption is in column 2 and its value covers columns
    // 3 to 5.
    auto place = [&](const QString& caption, QLabel*& value, int span = 1) {
        auto* c = new QLabel(caption, box);
        c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value = valueLabel(box);
        c->setBuddy(value);
        g->addWidget(c, row, col * 2);
        g->addWidget(value, row, col * 2 + 1, 1, span * 2 - 1);
        col += span;
        // The row changes only after a pair has been placed, so a span must fit into what is left
        // of the current row; the full-width line with span 3 has to start at col 0.
        if (col >= 3) {
            col = 0;
            ++row;
        }
    };
    place(QStringLiteral("会员卡号："), cardLabel);
    place(QStringLiteral("会员姓名："), nameLabel);
    place(QStringLiteral("会员卡状态："), statusLabel);
    place(QStringLiteral("优惠的方式："), discountLabel);
    place(QStringLiteral("会员卡的级别："), levelLabel);
    place(QStringLiteral("会员积分："), pointsLabel);
    place(QStringLiteral("卡内余额："), balanceLabel);
    place(QStringLiteral("卡内剩余次数："), remainingLabel);
    place(QStringLiteral("累计消费："), spendingLabel);
    place(QStringLiteral("联系电话："), phoneLabel);
    place(QStringLiteral("会员联系地址："), addressLabel, 2);
    place(QStringLiteral("其它信息："), otherLabel, 3);
    // Columns 1, 3 and 5 hold the values and share the spare width; the captions keep their
    // natural size.
    for (int c = 1; c < 6; c += 2) g->setColumnStretch(c, 1);
    left->addLayout(g);

    photoLabel = new QLabel(box);
    photoLabel->setFixedSize(kPhotoSize);
    photoLabel->setAlignment(Qt::AlignCenter);
    photoLabel->setToolTip(QStringLiteral("双击放大照片"));
    photoLabel->setAccessibleName(QStringLiteral("会员照片"));
    // A QLabel has no double-click signal, so the page watches the label's events and opens the
    // enlarged photo from eventFilter.
    photoLabel->installEventFilter(this);
    outer->addWidget(photoLabel, 0, Qt::AlignTop);
    return box;
}

QWidget* MemberPage::buildConsumptionTab() {
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    auto* buttons = new QHBoxLayout;
    addConsumptionButton = addButton(buttons, QStringLiteral("增加消费"), w);
    countConsumptionButton = addButton(buttons, QStringLiteral("计次消费"), w);
    buttons->addStretch();
    v->addLayout(buttons);

    auto* split = new QSplitter(Qt::Horizontal, w);
    auto* listBox = new QGroupBox(QStringLiteral("会员消费详细列表"), split);
    auto* goodsBox = new QGroupBox(QStringLiteral("会员消费商品详细列表"), split);
    consumptionGrid = new common::Grid(listBox);
    consumptionGrid->setAccessibleName(QStringLiteral("会员消费详细列表"));
    goodsGrid = new common::Grid(goodsBox);
    goodsGrid->setAccessibleName(QStringLiteral("会员消费商品详细列表"));
    (new QVBoxLayout(listBox))->addWidget(consumptionGrid);
    (new QVBoxLayout(goodsBox))->addWidget(goodsGrid);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 1);
    split->setSizes({560, 280});
    v->addWidget(split, 1);

    TglossdeskDMForm& d = dm();
    consumptionGrid->bind(d.ADOQ_xfxx, {{QStringLiteral("消费日期"), 140},
                                        {QStringLiteral("付款方式"), 70},
                                        {QStringLiteral("消费金额"), 70},
                                        {QStringLiteral("消费次数"), 60},
                                        {QStringLiteral("现金"), 60},
                                        {QStringLiteral("储值卡"), 60},
                                        {QStringLiteral("微信"), 60},
                                        {QStringLiteral("支付宝"), 60},
                                        {QStringLiteral("信用卡"), 60},
                                        {QStringLiteral("代金券"), 60},
                                        {QStringLiteral("消费备注"), 140}});
    // The consumption number is hidden from the operator but must stay in the data set:
    // showGoodsOf reads it to find the goods of a row.
    consumptionGrid->setHiddenColumns({QStringLiteral("消费编号"), QStringLiteral("所得积分")});
    consumptionGrid->datasetModel()->setMoneyColumns(
        {QStringLiteral("消费金额"), QStringLiteral("现金"), QStringLiteral("储值卡"), QStringLiteral("微信"),
         QStringLiteral("支付宝"), QStringLiteral("信用卡"), QStringLiteral("代金券")});
    goodsGrid->bind(d.ADOQ_xfspxx, {{QStringLiteral("商品名称"), 100},
                                    {QStringLiteral("单价"), 60},
                                    {QStringLiteral("数量"), 45},
                                    {QStringLiteral("合计金额"), 70}});
    goodsGrid->datasetModel()->setMoneyColumns({QStringLiteral("单价"), QStringLiteral("合计金额")});

    // These actions are only created here; the constructor connects them after the tabs are built.
    addConsumptionAction = new QAction(QStringLiteral("增加消费"), this);
    countConsumptionAction = new QAction(QStringLiteral("计次消费"), this);
    deleteConsumptionAction = new QAction(QStringLiteral("删除当前消费"), this);
    modifyConsumptionAction = new QAction(QStringLiteral("修改消费"), this);
    returnAction = new QAction(QStringLiteral("会员退货"), this);
    printBillAction = new QAction(QStringLiteral("打印小票"), this);
    exchangeTabAction = new QAction(QStringLiteral("兑换商品"), this);
    common::commandMenu(consumptionGrid, {addConsumptionAction, countConsumptionAction, deleteConsumptionAction,
                                          modifyConsumptionAction, returnAction, printBillAction, exchangeTabAction});
    return w;
}

QWidget* MemberPage::buildReminderTab() {
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    auto* top = new QHBoxLayout;
    // Both radio buttons have the same parent, which makes them exclude each other. They need to
    // stay children of one widget, with no other radio buttons beside them.
    expiryChoice = new QRadioButton(QStringLiteral("到期提醒"), w);
    eventChoice = new QRadioButton(QStringLiteral("事件提醒"), w);
    expiryChoice->setChecked(true);
    top->addWidget(expiryChoice);
    top->addWidget(eventChoice);
    top->addSpacing(24);
    addReminderButton = addButton(top, QStringLiteral("增加提醒"), w);
    modifyReminderButton = addButton(top, QStringLiteral("修改提醒"), w);
    deleteReminderButton = addButton(top, QStringLiteral("删除提醒"), w);
    top->addStretch();
    v->addLayout(top);

    reminderStack = new QStackedWidget(w);
    expiryGrid = new common::Grid(reminderStack);
    expiryGrid->setAccessibleName(QStringLiteral("到期提醒"));
    eventGrid = new common::Grid(reminderStack);
    eventGrid->setAccessibleName(QStringLiteral("事件提醒"));
    // The first widget added to a stack becomes the current one, so the expiry grid goes in first
    // to agree with the choice checked above.
    reminderStack->addWidget(expiryGrid);
    reminderStack->addWidget(eventGrid);
    v->addWidget(reminderStack, 1);

    TglossdeskDMForm& d = dm();
    expiryGrid->bind(d.ADOQ_xfdqtx, {{QStringLiteral("提醒时间"), 90},
                                     {QStringLiteral("会员姓名"), 80},
                                     {QStringLiteral("提醒名称"), 120},
                                     {QStringLiteral("联系电话"), 100},
                                     {QStringLiteral("联系地址"), 170},
                                     {QStringLiteral("提醒备注"), 170}});
    eventGrid->bind(d.ADODS_tmpgrtx, {{QStringLiteral("提醒时间"), 90},
                                      {QStringLiteral("会员姓名"), 80},
                                      {QStringLiteral("提醒状态"), 80},
                                      {QStringLiteral("提醒方式"), 90},
                                      {QStringLiteral("提醒内容"), 220},
                                      {QStringLiteral("联系结果"), 160}});
    eventGrid->setHiddenColumns({QStringLiteral("提醒格式")});
    return w;
}

// Common frame of the exchange and held-bill tabs: a row of buttons above one grid. The caller
// hands over the addresses of its button members and a reference to its grid member, and these are
// filled in here. The widths are looked up by column name; a QHash keeps no order, so the order in
// which callers write them has no meaning.
QWidget* MemberPage::buildListTab(const QList<std::pair<QString, QPushButton**>>& buttons, common::Grid*& grid,
                                  data::Dataset& ds, const QHash<QString, int>& widths, const QString& caption) {
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    auto* top = new QHBoxLayout;
    // Inside this loop caption is the button's text and hides the parameter of the same name; the
    // accessible name set below uses the parameter, which is the title of the list.
    for (const auto& [caption, button] : buttons) *button = addButton(top, caption, w);
    top->addStretch();
    v->addLayout(top);
    grid = new common::Grid(w);
    grid->setAccessibleName(caption);
    grid->bind(ds, widths);
    v->addWidget(grid, 1);
    return w;
}

QWidget* MemberPage::buildExchangeTab() {
    return buildListTab({{QStringLiteral("增加商品"), &addExchangeButton},
                         {QStringLiteral("修改商品"), &modifyExchangeButton},
                         {QStringLiteral("删除商品"), &deleteExchangeButton}},
                        exchangeGrid, dm().ADOQ_jfhsp,
                        {{QStringLiteral("兑换日期"), 140},
                         {QStringLiteral("商品编号"), 90},
                         {QStringLiteral("商品名称"), 150},
                         {QStringLiteral("兑换数量"), 70},
                         {QStringLiteral("兑换分数"), 70},
                         {QStringLiteral("剩余积分"), 70}},
                        QStringLiteral("兑换商品"));
}

QWidget* MemberPage::buildBillTab() {
    QWidget* w = buildListTab({{QStringLiteral("取单"), &takeBillButton}, {QStringLiteral("删除"), &deleteBillButton}},
                              billGrid, dm().ADOQ_gzd,
                              {{QStringLiteral("挂帐单号"), 110},
                               {QStringLiteral("挂帐时间"), 140},
                               {QStringLiteral("挂帐金额"), 80},
                               {QStringLiteral("会员卡号"), 80},
                               {QStringLiteral("会员姓名"), 80},
                               {QStringLiteral("联系电话"), 100},
                               {QStringLiteral("联系地址"), 150},
                               {QStringLiteral("备注信息"), 150}},
                              QStringLiteral("挂帐单据"));
    // The grid exists and is bound only after buildListTab has returned, so its money columns are
    // set here.
    billGrid->datasetModel()->setMoneyColumns({QStringLiteral("挂帐金额")});
    return w;
}

QWidget* MemberPage::buildNotesTab() {
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    auto* caption = new QLabel(QStringLiteral("备注信息："), w);
    notesBox = new QPlainTextEdit(w);
    // Tab moves on to the save button instead of putting a tab character into the notes.
    notesBox->setTabChangesFocus(true);
    caption->setBuddy(notesBox);
    v->addWidget(caption);
    v->addWidget(notesBox, 1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    saveNotesButton = addButton(row, QStringLiteral("保存备注"), w);
    v->addLayout(row);
    return w;
}

// Builds the search panel as a child of the page outside its layout, so it can lie over the tabs.
// Its position therefore comes from placeSearchPanel.
void MemberPage::buildSearchPanel() {
    searchPanel = new QFrame(this);
    searchPanel->setFrameShape(QFrame::StyledPanel);
    searchPanel->setFrameShadow(QFrame::Raised);
    searchPanel->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(searchPanel);
    auto* top = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("会员查询："), searchPanel);
    searchBox = new QLineEdit(searchPanel);
    caption->setBuddy(searchBox);
    top->addWidget(caption);
    top->addWidget(searchBox, 1);
    v->addLayout(top);
    searchGrid = new common::Grid(searchPanel);
    searchGrid->setAccessibleName(QStringLiteral("会员查询"));
    searchGrid->bind(dm().ADODS_xfhy, {{QStringLiteral("会员卡号"), 90},
                                       {QStringLiteral("会员姓名"), 90},
                                       {QStringLiteral("会员等级"), 90},
                                       {QStringLiteral("联系电话"), 110},
                                       {QStringLiteral("联系地址"), 200}});
    v->addWidget(searchGrid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    searchOkButton = addButton(buttons, QStringLiteral("确定"), searchPanel);
    searchCancelButton = addButton(buttons, QStringLiteral("取消"), searchPanel);
    v->addLayout(buttons);
    // Hidden explicitly, because a child widget would otherwise appear together with the page.
    searchPanel->hide();

    connect(searchBox, &QLineEdit::textChanged, this, &MemberPage::searchTextChanged);
    // Enter in the search box and a double click on a row both press the OK button, so there is
    // one path for picking a member.
    connect(searchBox, &QLineEdit::returnPressed, searchOkButton, &QPushButton::click);
    connect(searchOkButton, &QPushButton::clicked, this, [this] { common::runCommand([this] { pickSearchedMember(); }); });
    connect(searchGrid, &QAbstractItemView::doubleClicked, searchOkButton, &QPushButton::click);
    connect(searchCancelButton, &QPushButton::clicked, this, &MemberPage::closeSearch);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), searchPanel);
    // Escape counts only while the focus is inside the panel; elsewhere in the window the key
    // keeps its other uses.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, searchCancelButton, &QPushButton::click);
}

// The permission is asked for at each click, not when connecting, so the button stays enabled and
// a change of rights takes effect at the next click. The signal is passed as a member pointer,
// which lets one method serve the whole set of commands.
void MemberPage::guard(QPushButton* button, const QString& function, void (MemberPage::*signal)()) {
    connect(button, &QPushButton::clicked, this, [this, function, signal] {
        if (function.isEmpty() || common::CheckPermission(function)) Q_EMIT(this->*signal)();
    });
}

// The same gate for menu actions, which send triggered where a button sends clicked. Keep the
// condition equal to the one for buttons.
void MemberPage::guard(QAction* action, const QString& function, void (MemberPage::*signal)()) {
    connect(action, &QAction::triggered, this, [this, function, signal] {
        if (function.isEmpty() || common::CheckPermission(function)) Q_EMIT(this->*signal)();
    });
}

// Returns the label's text, which is empty when no member is shown. Reminders, notes, figures and
// lists all take their card from here.
QString MemberPage::shownCard() const { return cardLabel->text(); }

// An empty result means the command may go on. The test is on the exact status text shown, so an
// empty status, as on a freshly built page, is refused as well.
common::Check MemberPage::refusalUnlessUsable(const QString& text) const {
    if (statusLabel->text() == QStringLiteral("可用")) return std::nullopt;
    return common::refuse(text, -1, common::MsgIcon::Warning);
}

// Blank input returns false without a message. Otherwise "  0012 " is looked up as "0012". The
// result starts as false, so it stays false if the command ends before fillPage returns, and the
// typed text is kept for correction.
bool MemberPage::lookUp(const QString& card) {
    const QString c = card.trimmed();
    if (c.isEmpty()) return false;
    bool found = false;
    common::runCommand([&] { found = fillPage(c, true); });
    if (found) cardBox->clear();
    return found;
}

// Loads one member and fills the page. With reportUnknown false a card that is not found gives no
// message; the search panel uses it that way, while typed cards are reported.
bool MemberPage::fillPage(const QString& card, bool reportUnknown) {
    showDefaultPhoto();
    const auto m = members::MemberLookup::find(card);
    if (!m) {
        if (reportUnknown) common::warning(QStringLiteral("会员卡号不存在！"));
        return false;
    }
    // A path whose file is gone or cannot be read as a picture leaves the default photo in place.
    // photoPath_ is set only after a successful load, so a path is kept only for a picture that is
    // shown.
    if (!m->photo.isEmpty() && QFileInfo::exists(m->photo)) {
        const QPixmap pic(m->photo);
        if (!pic.isNull()) {
            // The picture keeps its proportions: one of 1300 by 800 becomes 130 by 80 and is
            // centred in the label.
            photoLabel->setPixmap(pic.scaled(kPhotoSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            photoPath_ = m->photo;
        }
    }
    // Must come before refreshLists, which takes the card from the label written here; the other
    // way round the lists would belong to the previous member.
    showMember(*m);
    refreshLists();
    return true;
}

// Uses the ready-made walk-in record, so no card is searched for, and then reloads the lists like
// any other member.
void MemberPage::showWalkIn() {
    common::runCommand([this] {
        showDefaultPhoto();
        showMember(members::MemberLookup::walkIn());
        refreshLists();
    });
}

// Overwrites the labels and the notes box with the given record. Because text being typed in the
// notes is replaced too, updates after a booking go through showFigures instead.
void MemberPage::showMember(const members::ShownMember& m) {
    cardLabel->setText(m.card);
    nameLabel->setText(m.name);
    discountLabel->setText(m.discountMethod);
    levelLabel->setText(m.level);
    pointsLabel->setText(m.points);
    balanceLabel->setText(m.balance);
    remainingLabel->setText(m.remaining);
    statusLabel->setText(m.status);
    QPalette p = statusLabel->palette();
    // A QLabel paints its text in the WindowText colour: blue for a usable card, red for any other
    // state.
    p.setColor(QPalette::WindowText, m.usable() ? QColor(Qt::blue) : QColor(Qt::red));
    statusLabel->setPalette(p);
    phoneLabel->setText(m.phone);
    addressLabel->setText(m.address);
    otherLabel->setText(m.otherInfo);
    spendingLabel->setText(m.spending);
    notesBox->setPlainText(m.notes);
}

// Cards are compared without regard to case here but exactly in showFigures, so the shown spelling
// is passed on. For a change reported for "a01" while "A01" is shown, passing "a01" would update
// nothing.
void MemberPage::memberChanged(const QString& card) {
    if (card.isEmpty() || shownCard().compare(card, Qt::CaseInsensitive) != 0) return;
    common::runCommand([&] {
        const auto m = members::MemberLookup::find(card);
        if (!m) return;
        showFigures(shownCard(), {m->points, m->balance, m->spending, m->remaining, m->level});
    });
}

void MemberPage::showDefaultPhoto() {
    photoPath_.clear();
    // Drawn once per page; every member without a photo shows the same picture.
    if (defaultPhoto_.isNull()) defaultPhoto_ = drawDefaultPhoto();
    // Copies of a pixmap share their cache key, so equal keys mean that the label already shows
    // the default picture and need not be set again.
    if (photoLabel->pixmap().cacheKey() != defaultPhoto_.cacheKey()) photoLabel->setPixmap(defaultPhoto_);
}

// An empty record empties the card label, and refreshLists then reopens the lists with the key
// that matches nothing.
void MemberPage::clearPage() {
    showDefaultPhoto();
    cardBox->clear();
    notesBox->clear();
    showMember(members::ShownMember{});
    refreshLists();
}

void MemberPage::refreshLists() {
    TglossdeskDMForm& d = dm();
    const QString key = keyOr(shownCard());
    refreshConsumptions();
    refreshReminders();
    openFor(d.ADOQ_jfhsp, QStringLiteral("hykh"), key);
    openFor(d.ADOQ_gzd, QStringLiteral("hykh"), key);
}

// Goods are loaded explicitly because selecting a row in code does not send the clicked signal
// that loads them for the operator. With an empty list showGoodsOf falls back to the no-match key
// and no row is selected.
void MemberPage::refreshConsumptions() {
    openFor(dm().ADOQ_xfxx, QStringLiteral("hykh"), keyOr(shownCard()));
    showGoodsOf(0);
    if (consumptionGrid->datasetModel()->rowCount() > 0) consumptionGrid->selectRow(0);
}

// Works on the list as it is open now and does not reload it. Row 7 of a list with 5 records
// becomes row 4; an empty or closed list gives -1, which empties the goods and selects nothing.
void MemberPage::selectConsumption(int row) {
    data::Dataset& list = dm().ADOQ_xfxx;
    const int r = list.isOpen() ? qMin(row, list.recordCount() - 1) : -1;
    showGoodsOf(r);
    if (r >= 0) consumptionGrid->selectRow(r);
}

// The card must match the shown text exactly, including case. A text of "0" is not empty and is
// written; an empty one keeps the old figure.
void MemberPage::showFigures(const QString& card, const Figures& f) {
    if (card != shownCard()) return;
    const std::pair<QLabel*, QString> labels[] = {{pointsLabel, f.points},
                                                  {balanceLabel, f.balance},
                                                  {spendingLabel, f.spending},
                                                  {remainingLabel, f.remaining},
                                                  {levelLabel, f.level}};
    for (const auto& [label, text] : labels)
        if (!text.isEmpty()) label->setText(text);
}

// Opens the goods of one consumption by the number found in that row of the data set. A row
// outside the list, or a closed list, leads to the no-match key, so goods of an earlier
// consumption do not stay on view.
void MemberPage::showGoodsOf(int row) {
    data::Dataset& list = dm().ADOQ_xfxx;
    QString number = members::kNoKey;
    if (list.isOpen() && row >= 0 && row < list.recordCount())
        number = list.value(row, list.columnIndex(QStringLiteral("消费编号"))).toString();
    openFor(dm().ADOQ_xfspxx, QStringLiteral("xfbh"), number);
}

bool MemberPage::showsExpiryReminders() const { return expiryChoice->isChecked(); }

// The two kinds come from different sources. Expiry reminders are a query by date and card, while
// event reminders are first prepared by MemberLookup for the card and then read.
void MemberPage::refreshReminders() {
    TglossdeskDMForm& d = dm();
    const QString card = shownCard();
    if (expiryChoice->isChecked()) {
        reminderStack->setCurrentWidget(expiryGrid);
        // The date is set again at each refresh, since the page can stay open past midnight.
        d.ADOQ_xfdqtx.setParam(QStringLiteral("rq"), common::clock().today());
        openFor(d.ADOQ_xfdqtx, QStringLiteral("hykh"), keyOr(card));
        return;
    }
    reminderStack->setCurrentWidget(eventGrid);
    // Closed before the reminders are cleared or filled and opened afterwards, so the grid reads
    // the new rows. An empty card goes to the clearing branch and needs no substitute key.
    d.ADODS_tmpgrtx.close();
    if (card.isEmpty())
        members::MemberLookup::clearPersonalReminders();
    else
        members::MemberLookup::fillPersonalReminders(card, common::clock().today());
    d.ADODS_tmpgrtx.open();
}

// Reads the member list afresh each time the panel opens. The filter is cleared explicitly because
// clearing a search box that is already empty sends no textChanged.
void MemberPage::openSearch() {
    data::Dataset& ds = dm().ADODS_xfhy;
    ds.clearFilter();
    ds.close();
    ds.open();
    searchBox->clear();
    // Placed before it is shown, because resizeEvent leaves a hidden panel alone and the page may
    // have changed size since the last search.
    placeSearchPanel();
    searchPanel->show();
    searchPanel->raise();
    searchBox->setFocus();
}

// Runs at each change of the search text. A row stays when the text occurs in at least one of the
// four columns, so "138" can match inside a card number as well as a phone number. Text made of
// blanks counts as empty and lifts the filter.
void MemberPage::searchTextChanged(const QString& text) {
    const QString t = text.trimmed();
    data::Dataset& ds = dm().ADODS_xfhy;
    if (t.isEmpty()) {
        ds.clearFilter();
        return;
    }
    using data::Filter;
    ds.setFilter(Filter::contains(QStringLiteral("会员卡号"), t) || Filter::contains(QStringLiteral("会员姓名"), t) ||
                 Filter::contains(QStringLiteral("联系电话"), t) || Filter::contains(QStringLiteral("联系地址"), t));
}

void MemberPage::pickSearchedMember() {
    data::Dataset& ds = dm().ADODS_xfhy;
    // With no match the panel stays open, so the operator can change the search text.
    if (!ds.isOpen() || ds.isEmpty()) return;
    // Without a current row the grid gives a negative number, and the first row is taken; typing a
    // few characters and pressing Enter is then enough.
    const int row = qMax(0, searchGrid->currentRow());
    // The card is copied out before closeSearch closes the data set it comes from.
    const QString card = ds.value(row, ds.columnIndex(QStringLiteral("会员卡号"))).toString();
    fillPage(card, false);
    closeSearch();
}

// Ends a search for both the pick and the cancel path. The filter is removed here as well, so it
// does not remain on the shared data set.
void MemberPage::closeSearch() {
    data::Dataset& ds = dm().ADODS_xfhy;
    ds.clearFilter();
    ds.close();
    searchPanel->hide();
}

// Saves the notes under the card shown on the page, not under text waiting in the card box. The
// success message depends on the result of runCommand, so it does not follow a failed save.
void MemberPage::saveNotes() {
    const QString card = shownCard();
    if (card.isEmpty()) {
        common::warning(QStringLiteral("不能保存，请首先选择会员！"));
        return;
    }
    if (common::runCommand([&] { members::MemberLookup::saveNotes(card, notesBox->toPlainText()); }))
        common::warning(QStringLiteral("备注信息保存成功！"));
}

void MemberPage::enlargePhoto() {
    // The file is checked again because it may have been removed since the member was shown.
    if (photoPath_.isEmpty() || !QFileInfo::exists(photoPath_)) {
        common::warning(QStringLiteral("该会员照片不存在！"));
        return;
    }
    // Loaded from the file once more, since the label holds only the copy reduced to the photo
    // area.
    const QPixmap pic(photoPath_);
    // The window is created on first need and used again for later photos.
    if (!photoForm) photoForm = new TphotoForm(window());
    photoForm->showPicture(pic, window()->geometry());
}

// Returning true ends the handling of the double click; other events of the label go on as usual.
bool MemberPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == photoLabel && event->type() == QEvent::MouseButtonDblClick) {
        enlargePhoto();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Centres the panel, at most 640 by 420 and otherwise 20 smaller than the page each way. A page of
// 1000 by 700 puts it at (180, 140); one of 500 by 300 gives a panel of 480 by 280 at (10, 10).
void MemberPage::placeSearchPanel() {
    const QSize s(qMin(width() - 20, 640), qMin(height() - 20, 420));
    searchPanel->setGeometry(QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s));
}

// The panel is in no layout, so an open one has to be moved by hand when the page changes size.
void MemberPage::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (searchPanel->isVisible()) placeSearchPanel();
}
