/*
 * Edits one member in a single window used both for adding and for modifying. addMember and
 * modifyMember fill the fields, set adding_ and run the window modally; save then gathers the
 * input through fields, has MemberEditor check it and books it as a new or a changed member.
 * adding_ decides which fields are open and what is passed on, and saved_ carries the outcome back
 * to the caller. The reminder, count-card and referrer lists work on shared datasets of the data
 * module, which are closed again when the window is saved or cancelled.
 */
#include "members/hyxx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QAction>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/accessible.h"
#include "common/Clock.h"
#include "common/Command.h"
#include "common/Messages.h"
#include "common/buttonrow.h"
#include "common/editdialog.h"
#include "common/files.h"
#include "common/grid.h"
#include "common/modal.h"
#include "data/DateText.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "members/CardLevels.h"
#include "members/MemberRow.h"
#include "members/photo.h"
#include "prepaid/CountCardItems.h"
#include "prepaid/jcxf.h"
#include "reminders/dqtxsz.h"
#include "sms/MemberNotice.h"
#include "sms/SmsLogin.h"
#include "common/Permission.h"
#include "common/Session.h"

ThyxxForm* hyxxForm = nullptr;

using members::MemberEditor;

namespace {
// Passed to openExpiryList by addMember, where the reminder query needs a card number before one
// has been typed.
const QString kNoCard = QStringLiteral("XXXYYYZZZ");

// The photo area takes the double-click, and its menu opens by the right
// mouse button, the menu key or Shift+F10 once Tab has reached it.
class PhotoArea : public QLabel {
public:
    PhotoArea(ThyxxForm* editor, QWidget* parent) : QLabel(parent), editor_(editor) {
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(QStringLiteral("会员照片"));
        auto* browse = new QAction(QStringLiteral("浏览"), this);
        auto* enlarge = new QAction(QStringLiteral("放大"), this);
        auto* clear = new QAction(QStringLiteral("清除"), this);
        connect(browse, &QAction::triggered, editor, &ThyxxForm::browsePhoto);
        connect(enlarge, &QAction::triggered, editor, &ThyxxForm::enlargePhoto);
        connect(clear, &QAction::triggered, editor, &ThyxxForm::clearPhoto);
        common::commandMenu(this, {browse, enlarge, clear});
    }

protected:
    // Without a photo the double-click lets the user choose one; with a photo it opens the
    // enlarged view.
    void mouseDoubleClickEvent(QMouseEvent*) override {
        if (editor_->photoPath.isEmpty())
            editor_->browsePhoto();
        else
            editor_->enlargePhoto();
    }

private:
    ThyxxForm* editor_;
};

QLabel* captionFor(QWidget* field, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setBuddy(field);
    return l;
}

QString dateBox(const QVariant& stored) { return data::DateText::dateOnly(stored); }

}  // namespace

// buildLayout must come first: connectCommands connects the widgets it creates, and the two common
// helpers are given the window with its fields and captions in place.
ThyxxForm::ThyxxForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("会员基本信息"));
    buildLayout();
    connectCommands();
    common::nameFieldsByCaptions(this);
    common::enterMovesFocus(this);
}

// What each field, list and button does.
void ThyxxForm::connectCommands() {
    // The signal also fires when code changes the level, and levelChosen then overwrites rate and
    // points. Code that fills the list or shows a stored level blocks the signal for that reason.
    connect(levelList, &QComboBox::currentTextChanged, this, &ThyxxForm::levelChosen);
    connect(endDateCheck, &QCheckBox::toggled, endDateEdit, &QWidget::setEnabled);
    // An emptied points box turns into 0 as soon as the user leaves it.
    connect(pointsEdit, &QLineEdit::editingFinished, this, [this] {
        if (pointsEdit->text().trimmed().isEmpty()) pointsEdit->setText(QStringLiteral("0"));
    });
    connect(findReferrerButton, &QPushButton::clicked, this, &ThyxxForm::findReferrer);
    connect(clearReferrerButton, &QPushButton::clicked, referrerEdit, &QLineEdit::clear);
    // Filters the referrer list while typing: a row stays when its card number or its name
    // contains the text. Blank text sets an empty filter.
    connect(searchEdit, &QLineEdit::textChanged, this, [](const QString& text) {
        const QString t = text.trimmed();
        dm().ADODS_jsrxx.setFilter(t.isEmpty() ? data::Filter()
                                               : data::Filter::contains(QStringLiteral("会员卡号"), t) ||
                                                     data::Filter::contains(QStringLiteral("会员姓名"), t));
    });
    connect(searchOkButton, &QPushButton::clicked, this, &ThyxxForm::takeReferrer);
    connect(referrerGrid, &QAbstractItemView::doubleClicked, this, &ThyxxForm::takeReferrer);
    connect(searchCancelButton, &QPushButton::clicked, this, [this] {
        dm().ADODS_jsrxx.close();
        searchPanel->hide();
    });
    connect(addExpiryButton, &QPushButton::clicked, this, &ThyxxForm::addExpiry);
    connect(modifyExpiryButton, &QPushButton::clicked, this, &ThyxxForm::modifyExpiry);
    connect(expiryGrid, &QAbstractItemView::doubleClicked, this, &ThyxxForm::modifyExpiry);
    connect(deleteExpiryButton, &QPushButton::clicked, this, &ThyxxForm::deleteExpiry);
    connect(addItemButton, &QPushButton::clicked, this, &ThyxxForm::addItem);
    connect(deleteItemButton, &QPushButton::clicked, this, &ThyxxForm::deleteItem);
    connect(okButton, &QPushButton::clicked, this, &ThyxxForm::save);
    connect(cancelButton, &QPushButton::clicked, this, &ThyxxForm::reject);
}

// The card fields above the tabs: number, name, level, discount, password,
// points, deposit and payment, state and end date, remark.
QWidget* ThyxxForm::buildCardFields() {
    auto* basic = new QWidget(this);
    auto* g = new QGridLayout(basic);
    cardEdit = new QLineEdit(basic);
    nameEdit = new QLineEdit(basic);
    levelList = new QComboBox(basic);
    discountList = new QComboBox(basic);
    passwordEdit = new QLineEdit(basic);
    passwordEdit->setEchoMode(QLineEdit::Password);
    confirmEdit = new QLineEdit(basic);
    confirmEdit->setEchoMode(QLineEdit::Password);
    pointsEdit = new QLineEdit(basic);
    common::numericBox(pointsEdit, 0, QStringLiteral("0"));
    discountRateEdit = new QLineEdit(basic);
    discountRateEdit->setReadOnly(true);
    depositEdit = new QLineEdit(basic);
    common::numericBox(depositEdit, 2, QStringLiteral("0.00"));
    paymentList = new QComboBox(basic);
    paymentList->addItems({QStringLiteral("现金"), QStringLiteral("微信"), QStringLiteral("支付宝")});
    autoUpgradeCheck = new QCheckBox(QStringLiteral("此卡根据积分自动升级"), basic);
    usableCheck = new QCheckBox(QStringLiteral("会员状态为可用"), basic);
    endDateCheck = new QCheckBox(QStringLiteral("有效日期到"), basic);
    endDateEdit = new QLineEdit(basic);
    endDateEdit->setAccessibleName(QStringLiteral("有效日期到"));
    remarkEdit = new QLineEdit(basic);

    // Puts the caption at the given column and its field in the next one, so column 2 means
    // caption in 2 and field in 3. The label is returned because the payment caption has to be
    // hidden together with its list.
    auto pair = [&](int row, int col, const QString& caption, QWidget* field) {
        QLabel* l = captionFor(field, caption, basic);
        g->addWidget(l, row, col, Qt::AlignRight);
        g->addWidget(field, row, col + 1);
        return l;
    };
    pair(0, 0, QStringLiteral("会员卡号："), cardEdit);
    pair(0, 2, QStringLiteral("会员姓名："), nameEdit);
    pair(1, 0, QStringLiteral("会员等级："), levelList);
    pair(1, 2, QStringLiteral("优惠方式："), discountList);
    pair(2, 0, QStringLiteral("会员密码："), passwordEdit);
    pair(2, 2, QStringLiteral("确认密码："), confirmEdit);
    pair(3, 0, QStringLiteral("会员积分："), pointsEdit);
    pair(3, 2, QStringLiteral("会员折扣："), discountRateEdit);
    pair(4, 0, QStringLiteral("储值金额："), depositEdit);
    paymentLabel = pair(4, 2, QStringLiteral("付款方式："), paymentList);
    g->addWidget(autoUpgradeCheck, 5, 1);
    g->addWidget(usableCheck, 5, 3);
    g->addWidget(endDateCheck, 6, 0, Qt::AlignRight);
    g->addWidget(endDateEdit, 6, 1);
    pair(7, 0, QStringLiteral("备    注："), remarkEdit);
    // Adding the field again takes it out of the single cell pair gave it and lets it span columns
    // 1 to 3, as a layout holds a widget only once. The address and other-information fields on
    // the details tab are widened the same way.
    g->addWidget(remarkEdit, 7, 1, 1, 3);
    return basic;
}

// "详细信息": the member's person, contacts, referrer and photo.
QWidget* ThyxxForm::buildDetailsTab() {
    auto* details = new QWidget(tabs);
    auto* d = new QGridLayout(details);
    sexList = new QComboBox(details);
    sexList->addItems({QStringLiteral("男"), QStringLiteral("女")});
    birthDateEdit = new QLineEdit(details);
    birthDateEdit->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    occupationEdit = new QLineEdit(details);
    phoneEdit = new QLineEdit(details);
    fixedPhoneEdit = new QLineEdit(details);
    emailEdit = new QLineEdit(details);
    documentKindList = new QComboBox(details);
    documentKindList->addItems(
        {QStringLiteral("身份证"), QStringLiteral("学生证"), QStringLiteral("军人证"), QStringLiteral("其它证件")});
    documentNumberEdit = new QLineEdit(details);
    addressEdit = new QLineEdit(details);
    otherEdit = new QLineEdit(details);
    joinDateEdit = new QLineEdit(details);
    joinDateEdit->setReadOnly(true);
    referrerEdit = new QLineEdit(details);
    referrerEdit->setReadOnly(true);
    findReferrerButton = new QPushButton(QStringLiteral("查找"), details);
    clearReferrerButton = new QPushButton(QStringLiteral("清除"), details);
    // Push buttons in a QDialog are auto-default, which lets Enter in a field press one of them.
    // That is switched off here, as it is for the two buttons of the referrer search.
    for (QPushButton* b : {findReferrerButton, clearReferrerButton}) b->setAutoDefault(false);
    auto detail = [&](int row, int col, const QString& caption, QWidget* field) {
        d->addWidget(captionFor(field, caption, details), row, col, Qt::AlignRight);
        d->addWidget(field, row, col + 1);
    };
    detail(0, 0, QStringLiteral("会员性别："), sexList);
    detail(0, 2, QStringLiteral("出生日期："), birthDateEdit);
    detail(1, 0, QStringLiteral("单位职业："), occupationEdit);
    detail(1, 2, QStringLiteral("移动电话："), phoneEdit);
    detail(2, 0, QStringLiteral("固定电话："), fixedPhoneEdit);
    detail(2, 2, QStringLiteral("电子邮件："), emailEdit);
    detail(3, 0, QStringLiteral("证件类型："), documentKindList);
    detail(3, 2, QStringLiteral("证件号码："), documentNumberEdit);
    detail(4, 0, QStringLiteral("联系地址："), addressEdit);
    d->addWidget(addressEdit, 4, 1, 1, 3);
    detail(5, 0, QStringLiteral("其它信息："), otherEdit);
    d->addWidget(otherEdit, 5, 1, 1, 3);
    detail(6, 0, QStringLiteral("加入日期："), joinDateEdit);
    detail(7, 0, QStringLiteral("介 绍 人："), referrerEdit);
    auto* rb = new QHBoxLayout;
    rb->addWidget(findReferrerButton);
    rb->addWidget(clearReferrerButton);
    rb->addWidget(new QLabel(QStringLiteral("请点击下面查找按钮进行确认"), details));
    rb->addStretch();
    d->addLayout(rb, 8, 1, 1, 3);
    auto* photoBox = new QGroupBox(QStringLiteral("会员照片"), details);
    photoArea = new PhotoArea(this, photoBox);
    photoArea->setAlignment(Qt::AlignCenter);
    photoArea->setFixedSize(130, 160);
    // The label must not stretch its picture, since showPhoto already scales it to fit with its
    // proportions kept.
    photoArea->setScaledContents(false);
    auto* pv = new QVBoxLayout(photoBox);
    pv->addWidget(photoArea);
    // The photo box stands to the right of the fields in column 4 and spans rows 0 to 8, down to
    // the referrer buttons.
    d->addWidget(photoBox, 0, 4, 9, 1);
    return details;
}

// "到期提醒": the member's expiry reminders with their commands.
void ThyxxForm::buildExpiryTab() {
    expiryTab = new QWidget(tabs);
    expiryGrid = new common::Grid(expiryTab);
    expiryGrid->setAccessibleName(QStringLiteral("到期提醒"));
    // Binding ties the grid to the dataset without loading a member's reminders; openExpiryList
    // does that once the card is known.
    expiryGrid->bind(dm().ADOQ_hydqtx,
                     {{QStringLiteral("事件名称"), 150}, {QStringLiteral("到期时间"), 100}, {QStringLiteral("备注"), 250}});
    addExpiryButton = new QPushButton(QStringLiteral("添加"), expiryTab);
    modifyExpiryButton = new QPushButton(QStringLiteral("修改"), expiryTab);
    deleteExpiryButton = new QPushButton(QStringLiteral("删除"), expiryTab);
    auto* eb = common::buttonColumn({addExpiryButton, modifyExpiryButton, deleteExpiryButton});
    auto* eh = new QHBoxLayout(expiryTab);
    eh->addWidget(expiryGrid, 1);
    eh->addLayout(eb);
}

// "该会员的计次项目": the count-card items bought with the card.
void ThyxxForm::buildCountCardTab() {
    countCardTab = new QWidget(tabs);
    countCardGrid = new common::Grid(countCardTab);
    countCardGrid->setAccessibleName(QStringLiteral("该会员的计次项目"));
    countCardGrid->bind(dm().ADODS_tmpjccz, {{QStringLiteral("服务名称"), 150}, {QStringLiteral("交费日期"), 140}});
    countCardGrid->datasetModel()->setMoneyColumns({QStringLiteral("本次交费")});
    countCardGrid->setHiddenColumns({QStringLiteral("剩余次数")});
    addItemButton = new QPushButton(QStringLiteral("添加"), countCardTab);
    deleteItemButton = new QPushButton(QStringLiteral("删除"), countCardTab);
    auto* cb = common::buttonColumn({addItemButton, deleteItemButton});
    auto* ch = new QHBoxLayout(countCardTab);
    ch->addWidget(countCardGrid, 1);
    ch->addLayout(cb);
}

// The referrer search under the tabs, hidden until "查找".
void ThyxxForm::buildReferrerSearch() {
    // The panel is a child of the window, not of a tab, so it stays visible below the tabs
    // whichever one is in front.
    searchPanel = new QGroupBox(QStringLiteral("会员查询："), this);
    searchEdit = new QLineEdit(searchPanel);
    searchEdit->setAccessibleName(QStringLiteral("会员查询"));
    referrerGrid = new common::Grid(searchPanel);
    referrerGrid->setAccessibleName(QStringLiteral("会员查询"));
    referrerGrid->bind(dm().ADODS_jsrxx, {{QStringLiteral("会员卡号"), 80},
                                          {QStringLiteral("会员姓名"), 80},
                                          {QStringLiteral("加入日期"), 90},
                                          {QStringLiteral("联系电话"), 100},
                                          {QStringLiteral("联系地址"), 160}});
    searchOkButton = new QPushButton(QStringLiteral("确定"), searchPanel);
    searchCancelButton = new QPushButton(QStringLiteral("取消"), searchPanel);
    for (QPushButton* b : {searchOkButton, searchCancelButton}) b->setAutoDefault(false);
    auto* sh = new QHBoxLayout;
    sh->addWidget(searchEdit, 1);
    sh->addWidget(searchOkButton);
    sh->addWidget(searchCancelButton);
    auto* sv = new QVBoxLayout(searchPanel);
    sv->addLayout(sh);
    sv->addWidget(referrerGrid);
    referrerGrid->setMaximumHeight(130);
    searchPanel->hide();
}

// The tab widget has to exist before the tab builders run, because they use it as the parent of
// their pages. The search panel likewise has to be built before it is added to the main layout.
void ThyxxForm::buildLayout() {
    QWidget* basic = buildCardFields();
    tabs = new QTabWidget(this);
    tabs->addTab(buildDetailsTab(), QStringLiteral("详细信息"));
    buildExpiryTab();
    tabs->addTab(expiryTab, QStringLiteral("到期提醒"));
    buildCountCardTab();
    tabs->addTab(countCardTab, QStringLiteral("该会员的计次项目"));
    buildReferrerSearch();

    okButton = new QPushButton(QStringLiteral("确定"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    auto* buttons = common::buttonRow({okButton, cancelButton});

    auto* v = new QVBoxLayout(this);
    v->addWidget(basic);
    v->addWidget(tabs);
    v->addWidget(searchPanel);
    v->addLayout(buttons);
    setMinimumWidth(720);
}

// Reloads levels and discount methods each time the window is opened, so changes made to them
// meanwhile are offered. Both are read before either box is cleared; if a read throws, the former
// entries remain.
void ThyxxForm::fillLists() {
    common::runCommand([this] {
        // Clearing and refilling changes the current level, and without the block each change
        // would run levelChosen.
        const QSignalBlocker block(levelList);
        const QStringList levels = members::CardLevels::memberLevels();
        const QStringList methods = members::DiscountMethods::names();
        levelList->clear();
        levelList->addItems(levels);
        discountList->clear();
        discountList->addItems(methods);
    });
}

// Copies the service discount and the points figure of the chosen level into the fields, replacing
// what stood there. A level without a row leaves both fields as they are.
void ThyxxForm::levelChosen() {
    common::runCommand([this] {
        if (const auto row = members::CardLevels::row(levelList->currentText())) {
            discountRateEdit->setText(data::Money::shortest(row->value(QStringLiteral("服务折扣")).toDouble()));
            pointsEdit->setText(QString::number(row->value(QStringLiteral("积分区间（上）")).toLongLong()));
        }
    });
}

// Loads the reminders of one card by closing the query, setting its parameter and opening it
// again. Besides filling the tab at the start, it is the callback that refreshes the list from the
// reminder dialog.
void ThyxxForm::openExpiryList(const QString& card) {
    common::runCommand([&] {
        auto& q = dm().ADOQ_hydqtx;
        q.close();
        q.setParam(QStringLiteral("hykh"), card);
        q.open();
    });
    expiryGrid->applyLayout();
}

// Opens the window with the defaults for a new member and returns true only when the member was
// booked. Missing permission returns false before anything in the window is touched.
bool ThyxxForm::addMember() {
    if (!common::CheckPermission(QStringLiteral("添加会员"))) return false;
    fillLists();
    // Empties the line edits of the whole window, including the search box and the read-only
    // fields. This must come before the level is chosen, because choosing it fills rate and
    // points.
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->clear();
    sexList->setCurrentIndex(0);
    // fillLists may already have left the first level current while signals were blocked, and
    // setting index 0 again would then emit nothing. Going through -1 makes the next line a real
    // change that runs levelChosen. With no levels the index stays at -1.
    levelList->setCurrentIndex(-1);
    levelList->setCurrentIndex(levelList->count() > 0 ? 0 : -1);  // sets rate and points from the level
    discountList->setCurrentIndex(discountList->findText(members::kNoDiscount));
    documentKindList->setCurrentIndex(0);
    const QDate today = common::clock().today();
    // The default end date is filled in at once, but the box stays disabled until the end date is
    // ticked.
    endDateEdit->setText(MemberEditor::defaultEndDate(today));
    joinDateEdit->setText(today.toString(QStringLiteral("yyyy-MM-dd")));
    endDateCheck->setChecked(false);
    endDateEdit->setEnabled(false);
    autoUpgradeCheck->setChecked(true);
    usableCheck->setChecked(true);
    openExpiryList(kNoCard);
    // The count-card items are emptied for each new member. Items left from an earlier entry would
    // otherwise be listed here and counted by totalPaid when this member is saved.
    common::runCommand([] {
        prepaid::CountCardItems::clear();
        dm().ADODS_tmpjccz.reopen();
    });
    countCardGrid->applyLayout();
    cardEdit->setEnabled(true);
    discountList->setEnabled(true);
    depositEdit->setEnabled(true);
    depositEdit->setText(QStringLiteral("0.00"));
    paymentLabel->show();
    paymentList->show();
    paymentList->setCurrentIndex(0);
    // Also drops the path left by the member shown before, which fields would otherwise hand over
    // as the new member's photo.
    clearPhoto();
    searchPanel->hide();
    adding_ = true;
    tabs->setTabVisible(tabs->indexOf(countCardTab), true);
    tabs->setCurrentIndex(0);
    cardEdit->setFocus();
    // Reset before each run, as the window is reused and a cancelled run would otherwise return
    // the result of the one before.
    saved_ = false;
    common::runModal(*this);
    return saved_;
}

// Loads a stored member and opens the window with card number, discount method and deposit locked.
// It returns false without opening when permission is missing, the card is empty or the walk-in
// card, the read fails, or no such member exists.
bool ThyxxForm::modifyMember(const QString& card) {
    if (!common::CheckPermission(QStringLiteral("修改会员"))) return false;
    if (card.isEmpty()) return false;  // the member list is closed or empty
    if (card == members::kWalkInCard) {
        common::warning(QStringLiteral("0000会员为默认会员，不能修改！"));
        return false;
    }
    fillLists();
    bool found = false;
    if (!common::runCommand([&] {
            const std::optional<QVariantMap> row = members::MemberRow::fields(card);
            found = row.has_value();
            // Returning here ends the command without an error, so found is what tells a missing
            // member from a failed read.
            if (!found) return;
            auto text = [&](const char* column) { return row->value(QString::fromUtf8(column)).toString(); };
            // Showing the stored level would otherwise run levelChosen and replace the member's
            // own rate and points, set a few lines below, with those of the level.
            const QSignalBlocker block(levelList);
            cardEdit->setText(text("会员卡号"));
            nameEdit->setText(text("会员姓名"));
            passwordEdit->clear();
            confirmEdit->clear();
            discountRateEdit->setText(data::Money::shortest(row->value(QStringLiteral("会员折扣")).toDouble()));
            // The points are remembered as they were loaded, so that fields can hand over the
            // shown figure next to the one in the box.
            pointsShown_ = row->value(QStringLiteral("会员积分")).toLongLong();
            pointsEdit->setText(QString::number(*pointsShown_));
            remarkEdit->setText(text("备注"));
            // The stored text 未填 means no occupation was entered and is shown as an empty box.
            occupationEdit->setText(text("单位职业") == QStringLiteral("未填") ? QString() : text("单位职业"));
            phoneEdit->setText(text("联系电话"));
            fixedPhoneEdit->setText(text("固定电话"));
            emailEdit->setText(text("电子邮件"));
            documentNumberEdit->setText(text("证件号码"));
            addressEdit->setText(text("联系地址"));
            otherEdit->setText(text("其它信息"));
            referrerEdit->setText(text("介绍人"));
            // A stored text that is not in the list gives -1, which leaves the list without a
            // choice instead of showing a wrong one. The same holds for the lists below.
            sexList->setCurrentIndex(sexList->findText(text("性别")));
            levelList->setCurrentIndex(levelList->findText(text("会员卡等级")));
            discountList->setCurrentIndex(discountList->findText(text("优惠方式")));
            documentKindList->setCurrentIndex(documentKindList->findText(text("证件类型")));
            endDateEdit->setText(dateBox(row->value(QStringLiteral("有效日期"))));
            birthDateEdit->setText(dateBox(row->value(QStringLiteral("出生日期"))));
            joinDateEdit->setText(dateBox(row->value(QStringLiteral("加入日期"))));
            endDateCheck->setChecked(row->value(QStringLiteral("是否永久")).toBool());
            // Set directly as well, because toggled does not fire when the tick already had this
            // state from the member shown before.
            endDateEdit->setEnabled(endDateCheck->isChecked());
            autoUpgradeCheck->setChecked(row->value(QStringLiteral("自动升级")).toBool());
            usableCheck->setChecked(text("当前状态") == QStringLiteral("可用"));
            photoPath = text("会员照片");
            // For an existing member this box shows the card balance for information; it is
            // disabled below, and fields passes an empty deposit.
            depositEdit->setText(data::Money::fixed2(row->value(QStringLiteral("卡内余额")).toDouble()));
        }))
        return false;
    if (!found) return false;
    showPhoto();
    openExpiryList(card);
    searchEdit->clear();
    cardEdit->setEnabled(false);
    discountList->setEnabled(false);
    depositEdit->setEnabled(false);
    paymentLabel->hide();
    paymentList->hide();
    adding_ = false;
    searchPanel->hide();
    // Count-card items are entered here only along with a new card, so the tab is hidden for an
    // existing member, and save does not ask for their total either.
    tabs->setTabVisible(tabs->indexOf(countCardTab), false);
    tabs->setCurrentIndex(0);
    nameEdit->setFocus();
    saved_ = false;
    common::runModal(*this);
    return saved_;
}

// Gathers the input as it stands, mostly as raw text, without checking it; save leaves that to
// MemberEditor::validate. It reads adding_, so the mode must be set before the window runs.
members::MemberFields ThyxxForm::fields() const {
    members::MemberFields f;
    f.card = cardEdit->text();
    f.name = nameEdit->text();
    f.level = levelList->currentText();
    f.password = passwordEdit->text();
    f.confirmation = confirmEdit->text();
    f.discountMethod = discountList->currentText();
    f.points = pointsEdit->text();
    // Left unset for a new member, because pointsShown_ may still hold the figure of a member
    // modified earlier.
    if (!adding_) f.pointsShown = pointsShown_;
    f.discountRate = discountRateEdit->text();
    // The deposit counts only for a new card; when modifying, the box holds the current balance,
    // which must not be taken for a payment.
    f.deposit = adding_ ? depositEdit->text() : QString();
    f.paymentMethod = paymentList->currentText();
    f.autoUpgrade = autoUpgradeCheck->isChecked();
    f.hasEndDate = endDateCheck->isChecked();
    f.endDate = endDateEdit->text();
    f.usable = usableCheck->isChecked();
    f.remark = remarkEdit->text();
    f.sex = sexList->currentText();
    f.birthDate = birthDateEdit->text();
    f.occupation = occupationEdit->text();
    f.phone = phoneEdit->text();
    f.fixedPhone = fixedPhoneEdit->text();
    f.email = emailEdit->text();
    f.documentKind = documentKindList->currentText();
    f.documentNumber = documentNumberEdit->text();
    f.address = addressEdit->text();
    f.other = otherEdit->text();
    f.referrer = referrerEdit->text();
    f.photo = photoPath;
    return f;
}

// Validates the input, for a new member also settles the payment question, then books. A refusal,
// a declined payment or a failed booking returns with the window open and the input kept.
void ThyxxForm::save() {
    members::MemberFields f = fields();
    common::Check refusal;
    if (!common::runCommand([&] { refusal = MemberEditor::validate(f, adding_); })) return;
    // The birth date sits on the details tab, which may be behind another one, so that tab is
    // brought forward before the refusal is shown at its field.
    if (refusal && refusal->field == MemberEditor::BirthDate) tabs->setCurrentIndex(0);
    // In the order of MemberEditor::Field.
    if (common::refused(refusal, {cardEdit, nameEdit, passwordEdit, levelList, discountList, pointsEdit, depositEdit,
                                  endDateEdit, birthDateEdit, discountRateEdit}))
        return;
    // Stays 0 when modifying, so no payment is asked for in that case.
    double amount = 0;
    if (adding_) {
        // The opening amount is worked out from the entered fields and the total paid for the
        // count-card items added in this window.
        amount = MemberEditor::openingAmount(f, prepaid::CountCardItems::totalPaid());
        if (common::refused(MemberEditor::smsCheck(amount))) return;
        // Comparing in whole cents keeps tiny fractions of a double from counting as a payment. An
        // amount of 0 gives 0 cents, and the question is skipped.
        if (data::Money::toCents(amount) != 0 && !common::confirm(MemberEditor::paymentQuestion(f.paymentMethod, amount)))
            return;
    }
    if (discountRateEdit->text().trimmed().isEmpty()) discountRateEdit->setText(QStringLiteral("1"));
    if (pointsEdit->text().trimmed().isEmpty()) pointsEdit->setText(QStringLiteral("0"));
    if (occupationEdit->text().trimmed().isEmpty()) occupationEdit->setText(QStringLiteral("未填"));

    // The member list is closed while the booking runs and reopened afterwards even if it failed,
    // so the list behind the window does not stay closed. The outcome is held in ok because
    // reopening is a command of its own.
    dm().ADODS_hyxx.close();
    const bool ok = common::runCommand([&] {
        if (adding_)
            MemberEditor::add(f, common::clock().now(), common::currentOperator());
        else
            MemberEditor::modify(f);
    });
    common::runCommand([] { dm().ADODS_hyxx.reopen(); });
    if (!ok) return;
    // Set only after a successful booking; addMember and modifyMember return it once the modal run
    // has ended.
    saved_ = true;
    closeLists();
    accept();
    // The member is booked and the editor closed before the gateway is asked.
    if (adding_)
        sms::noticeAfterBooking(sms::smsLogin().rechargeNotice && data::Money::toCents(amount) != 0, f.phone,
                                f.name.trimmed(), f.card.trimmed(), QStringLiteral("充值"), amount, common::clock().now());
}

// Closes the three datasets the window works with; save and reject both call it, so neither way
// out leaves one open.
void ThyxxForm::closeLists() {
    dm().ADODS_jsrxx.close();
    dm().ADOQ_hydqtx.close();
    dm().ADODS_tmpjccz.close();
}

// Cancel, Esc and the window's close button all arrive here, and saved_ stays false.
void ThyxxForm::reject() {
    closeLists();
    QDialog::reject();
}

// A reminder is stored under a card number, so one must be typed first, even for a member not yet
// saved. The callback holds its own copy of the number and reloads the list for that card.
void ThyxxForm::addExpiry() {
    const QString card = cardEdit->text().trimmed();
    if (card.isEmpty()) {
        common::error(QStringLiteral("会员卡号不能为空！"));
        return;
    }
    dqtxszForm->prepareAdd(card, [this, card] { openExpiryList(card); });
    common::runModal(*dqtxszForm);
}

void ThyxxForm::modifyExpiry() {
    auto& q = dm().ADOQ_hydqtx;
    const QString card = cardEdit->text().trimmed();
    if (!q.isOpen() || q.isEmpty() || card.isEmpty()) return;
    // Without a current row the grid gives -1, which becomes the first row. The query has to stand
    // on the row before its fields are read for the dialog.
    q.moveTo(std::max(0, expiryGrid->currentRow()));
    dqtxszForm->prepareModify(card, q.field(QStringLiteral("编号")).toLongLong(),
                              q.field(QStringLiteral("事件名称")).toString(), dateBox(q.field(QStringLiteral("到期时间"))),
                              q.field(QStringLiteral("备注")).toString(), [this, card] { openExpiryList(card); });
    common::runModal(*dqtxszForm);
}

void ThyxxForm::deleteExpiry() { common::deleteCurrentRow(dm().ADOQ_hydqtx, expiryGrid); }

void ThyxxForm::addItem() {
    jcxfForm->prepareNewItem();
    common::runModal(*jcxfForm);
    // Reloaded whether or not an item was added, since the dialog's result is not looked at.
    common::runCommand([] { dm().ADODS_tmpjccz.reopen(); });
    countCardGrid->applyLayout();
}

void ThyxxForm::deleteItem() { common::deleteCurrentRow(dm().ADODS_tmpjccz, countCardGrid); }

// Starts each search from a fresh, unfiltered list. If it cannot be loaded, the search panel is
// not shown.
void ThyxxForm::findReferrer() {
    auto& ds = dm().ADODS_jsrxx;
    ds.clearFilter();
    if (!common::runCommand([&] { ds.reopen(); })) return;
    referrerGrid->applyLayout();
    searchEdit->clear();
    searchPanel->show();
    searchEdit->setFocus();
}

// Writes the card number of the chosen row into the read-only referrer field; with no current row
// the first one is taken. The number has to be read before the dataset is closed.
void ThyxxForm::takeReferrer() {
    auto& ds = dm().ADODS_jsrxx;
    if (!ds.isOpen() || ds.isEmpty()) return;
    ds.moveTo(std::max(0, referrerGrid->currentRow()));
    if (ds.eof()) return;
    referrerEdit->setText(ds.field(QStringLiteral("会员卡号")).toString());
    ds.close();
    searchPanel->hide();
}

// Draws the photo from photoPath, or the hint text when the path is empty or the file cannot be
// read as a picture. The path itself is kept in that case, so an unreadable file does not erase
// what is stored.
void ThyxxForm::showPhoto() {
    const QPixmap pix(photoPath);
    if (photoPath.isEmpty() || pix.isNull()) {
        photoArea->setPixmap(QPixmap());
        photoArea->setText(QStringLiteral("双击添加照片或\n右击进行其它操作"));
        return;
    }
    // Fits the picture into the 130 by 160 area with its proportions kept: 600 by 800 becomes 120
    // by 160.
    photoArea->setPixmap(pix.scaled(photoArea->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void ThyxxForm::browsePhoto() {
    const QString file = common::files().openFile(QStringLiteral("选择会员照片"),
                                                  QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                                  QStringLiteral("图片文件 (*.bmp *.jpg *.jpeg *.png *.gif)"));
    // Cancelling the file choice keeps the present photo. Otherwise only the path is taken over,
    // and it reaches the member when the window is saved.
    if (file.isEmpty()) return;
    photoPath = file;
    showPhoto();
}

// Loads the file again in full size, as the label holds just the scaled copy. The picture window
// is given the geometry of the parent's window, or of this one when there is no parent.
void ThyxxForm::enlargePhoto() {
    const QPixmap pix(photoPath);
    if (photoPath.isEmpty() || !QFileInfo::exists(photoPath) || pix.isNull()) {
        common::warning(QStringLiteral("会员照片不存在！"));
        return;
    }
    photoForm->showPicture(pix, parentWidget() ? parentWidget()->window()->geometry() : geometry());
}

// Forgets the path and shows the hint again; the picture file itself is not touched.
void ThyxxForm::clearPhoto() {
    photoPath.clear();
    showPhoto();
}
