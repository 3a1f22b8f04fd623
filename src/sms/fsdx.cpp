/*
 * Builds and runs the SMS window, turning its buttons into calls on SmsAccount and showing what
 * comes back. Each opening goes through prepare, which refills the fields from the shared login
 * record and reopens the member list, then through run, and ends in done, which closes the list
 * and keeps the signature. Numbers reach the number page from the filtered member list or from the
 * caller. Commands that yield an SmsOutcome hand it to tell, and those that may change the record
 * call showStatus afterwards.
 */
#include "sms/fsdx.h"

#include <QCheckBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QVBoxLayout>

#include "common/Clock.h"
#include "common/Command.h"
#include "common/Messages.h"
#include "common/grid.h"
#include "common/modal.h"
#include "data/GlossdeskDM.h"
#include "members/MemberQuery.h"
#include "members/gjcx.h"
#include "sms/SmsAccount.h"
#include "sms/SmsLogin.h"

// Null until a window is created and assigned here.
TfsdxForm* fsdxForm = nullptr;

using sms::SmsAccount;
using sms::SmsOutcome;

namespace {

QLabel* tip(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: rgb(0, 0, 160);"));
    return l;
}

}  // namespace

// The pages and the status bar must be built before connectCommands, which dereferences their
// widgets.
TfsdxForm::TfsdxForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("发送短信"));
    resize(820, 560);
    tabs = new QTabWidget(this);
    tabs->setAccessibleName(QStringLiteral("发送短信"));
    // The tabs are added in the order of the Page enum, because its values are used directly as
    // tab indexes: MemberPage is 0, NumberPage 1 and AccountPage 2.
    tabs->addTab(buildMemberPage(), QStringLiteral("给会员发送短信"));
    tabs->addTab(buildNumberPage(), QStringLiteral("自定义号码发送短信"));
    tabs->addTab(buildAccountPage(), QStringLiteral("用户管理"));
    buildStatusBar();

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 0);
    v->addWidget(tabs, 1);
    v->addWidget(statusBar);
    connectCommands();
    // Enter in a line box never closes the window.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
}

QWidget* TfsdxForm::buildMemberPage() {
    auto* members = new QWidget(tabs);
    searchEdit = new QLineEdit(members);
    auto* searchCaption = new QLabel(QStringLiteral("请输入会员卡号或姓名："), members);
    searchCaption->setBuddy(searchEdit);
    queryButton = new QPushButton(QStringLiteral("查询"), members);
    advancedButton = new QPushButton(QStringLiteral("高级查询"), members);
    takeNumbersButton = new QPushButton(QStringLiteral("发送短信"), members);
    // The menu belongs to the dialog and is only filled here; connectCommands decides where it
    // pops up.
    advancedMenu = new QMenu(this);
    advancedMenu->addAction(QStringLiteral("显示所有有手机号的会员"), this, &TfsdxForm::showWithPhone);
    advancedMenu->addAction(QStringLiteral("显示当天生日的会员"), this, &TfsdxForm::showBirthdays);
    advancedMenu->addSeparator();
    advancedMenu->addAction(QStringLiteral("综合查询"), this, &TfsdxForm::advancedQuery);
    memberGrid = new common::Grid(members);
    memberGrid->setAccessibleName(QStringLiteral("会员列表"));
    // The grid is bound to the same dataset the filters and takeNumbers work on, so the numbers
    // taken are those of the members listed at that moment.
    memberGrid->bind(dm().ADODS_dxhy, {{QStringLiteral("会员卡号"), 70},
                                       {QStringLiteral("加入日期"), 80},
                                       {QStringLiteral("会员姓名"), 70},
                                       {QStringLiteral("性别"), 40},
                                       {QStringLiteral("优惠方式"), 70},
                                       {QStringLiteral("会员卡等级"), 75},
                                       {QStringLiteral("会员积分"), 60},
                                       {QStringLiteral("累计消费"), 65},
                                       {QStringLiteral("卡内余额"), 65},
                                       {QStringLiteral("出生日期"), 80},
                                       {QStringLiteral("联系电话"), 95},
                                       {QStringLiteral("联系地址"), 120},
                                       {QStringLiteral("其它信息"), 120}});
    // [生日格式] is kept out of sight but must stay in the dataset, since the birthday filter compares
    // against it.
    memberGrid->setHiddenColumns({QStringLiteral("证件类型"), QStringLiteral("证件号码"), QStringLiteral("当前状态"),
                                  QStringLiteral("单位职业"), QStringLiteral("电子邮件"), QStringLiteral("生日格式")});
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchCaption);
    searchRow->addWidget(searchEdit);
    for (QPushButton* b : {queryButton, advancedButton, takeNumbersButton}) searchRow->addWidget(b);
    searchRow->addStretch();
    auto* mv = new QVBoxLayout(members);
    mv->addLayout(searchRow);
    mv->addWidget(memberGrid, 1);
    return members;
}

QWidget* TfsdxForm::buildNumberPage() {
    auto* numbers = new QWidget(tabs);
    auto* numberGroup = new QGroupBox(QStringLiteral("输入要发送的手机号码"), numbers);
    numbersEdit = new QPlainTextEdit(numberGroup);
    numbersEdit->setAccessibleName(QStringLiteral("输入要发送的手机号码"));
    // Tab moves the focus on instead of typing a tab character, which would make a number fail the
    // eleven-digit check.
    numbersEdit->setTabChangesFocus(true);
    checkButton = new QPushButton(QStringLiteral("检查手机号"), numberGroup);
    checkButton->setFlat(true);
    checkButton->setCursor(Qt::PointingHandCursor);
    checkButton->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255); text-decoration: underline;"));
    auto* nv = new QVBoxLayout(numberGroup);
    nv->addWidget(numbersEdit, 1);
    nv->addWidget(tip(QStringLiteral("提示：一个手机号一行，手机号前请不要加0，否则发送不成功。"), numberGroup));
    nv->addWidget(checkButton, 0, Qt::AlignLeft);
    auto* contentGroup = new QGroupBox(QStringLiteral("发送内容"), numbers);
    contentEdit = new QPlainTextEdit(contentGroup);
    contentEdit->setAccessibleName(QStringLiteral("发送内容"));
    contentEdit->setTabChangesFocus(true);
    signEdit = new QLineEdit(contentGroup);
    auto* signCaption = new QLabel(QStringLiteral("设置签名："), contentGroup);
    signCaption->setBuddy(signEdit);
    sendButton = new QPushButton(QStringLiteral("发送短信"), contentGroup);
    auto* signRow = new QHBoxLayout;
    signRow->addWidget(signCaption);
    signRow->addWidget(signEdit);
    signRow->addStretch();
    signRow->addWidget(sendButton);
    auto* cv = new QVBoxLayout(contentGroup);
    cv->addWidget(contentEdit, 1);
    cv->addLayout(signRow);
    cv->addWidget(tip(
        QStringLiteral(
            "提示：1、短信内容以签名为结束，如“【禾朗软件】”，不加签名，短信将发送不成功；短信最多输入70个文字（含签名，括号也算）；"),
        contentGroup));
    cv->addWidget(tip(
        QStringLiteral(
            "2、此平台仅用于发送通知、提醒、物流、验证码等信息，杜绝发送一切商业广告。以免您误发广告给您关停帐号，带来金额损失。"),
        contentGroup));
    auto* nh = new QHBoxLayout(numbers);
    // The stretch factors share the width 2 to 3, leaving more room for the message than for the
    // numbers.
    nh->addWidget(numberGroup, 2);
    nh->addWidget(contentGroup, 3);
    return numbers;
}

QWidget* TfsdxForm::buildAccountPage() {
    auto* account = new QWidget(tabs);
    auto* loginGroup = new QGroupBox(QStringLiteral("用户登录"), account);
    accountEdit = new QLineEdit(loginGroup);
    passwordEdit = new QLineEdit(loginGroup);
    // Only the display is masked; text() still returns the typed password, which login reads.
    passwordEdit->setEchoMode(QLineEdit::Password);
    auto* accountCaption = new QLabel(QStringLiteral("用户帐号："), loginGroup);
    accountCaption->setBuddy(accountEdit);
    auto* passwordCaption = new QLabel(QStringLiteral("用户密码："), loginGroup);
    passwordCaption->setBuddy(passwordEdit);
    loginButton = new QPushButton(QStringLiteral("登录"), loginGroup);
    logoutButton = new QPushButton(QStringLiteral("注销"), loginGroup);
    // Empty until tell writes an outcome marked onResultLine into it; prepare clears it at each
    // opening.
    resultLabel = new QLabel(loginGroup);
    resultLabel->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    auto* lg = new QGridLayout(loginGroup);
    lg->addWidget(accountCaption, 0, 0);
    lg->addWidget(accountEdit, 0, 1, 1, 2);
    lg->addWidget(passwordCaption, 1, 0);
    lg->addWidget(passwordEdit, 1, 1, 1, 2);
    lg->addWidget(loginButton, 2, 1);
    lg->addWidget(logoutButton, 2, 2);
    lg->addWidget(resultLabel, 3, 0, 1, 3);
    auto* infoGroup = new QGroupBox(QStringLiteral("如何获得短信帐号"), account);
    infoLabel = new QLabel(QStringLiteral("短信通过短信平台发送，使用前需要向短信服务商开通短信帐号并充值短信条数。\n"
                                          "开通后，用服务商提供的帐号和密码在左边登录，登录成功后即可发送短信；"
                                          "剩余条数显示在窗口下方。\n"
                                          "短信平台的地址在程序目录下INI文件的url项中设置，请向服务商索取。\n"
                                          "短信帐号的密码只在本次运行中使用，不会被保存，每次启动程序后需要重新登录。"),
                           infoGroup);
    infoLabel->setWordWrap(true);
    (new QVBoxLayout(infoGroup))->addWidget(infoLabel);
    auto* switchGroup = new QGroupBox(QStringLiteral("短信发送设置"), account);
    consumptionCheck = new QCheckBox(QStringLiteral("会员消费后给会员发送短信通知"), switchGroup);
    rechargeCheck = new QCheckBox(QStringLiteral("会员充值后给会员发送短信通知"), switchGroup);
    saveButton = new QPushButton(QStringLiteral("保存"), switchGroup);
    auto* sv = new QVBoxLayout(switchGroup);
    sv->addWidget(consumptionCheck);
    sv->addWidget(rechargeCheck);
    sv->addWidget(saveButton, 0, Qt::AlignLeft);
    auto* ag = new QGridLayout(account);
    ag->addWidget(loginGroup, 0, 0);
    ag->addWidget(infoGroup, 0, 1);
    ag->addWidget(switchGroup, 1, 0, 1, 2);
    // Row 2 holds no widget and takes up the spare height, which keeps the groups at the top of
    // the page.
    ag->setRowStretch(2, 1);
    ag->setColumnStretch(1, 1);
    return account;
}

// QDialog has no status bar of its own, so this one is an ordinary child widget that the
// constructor puts at the bottom of the layout.
void TfsdxForm::buildStatusBar() {
    statusBar = new QStatusBar(this);
    statusBar->setSizeGripEnabled(false);
    statePanel = new QLabel(statusBar);
    accountPanel = new QLabel(statusBar);
    remainingPanel = new QLabel(statusBar);
    auto* emptyPanel = new QLabel(statusBar);
    for (QLabel* p : {statePanel, accountPanel, remainingPanel}) {
        p->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
        p->setMinimumWidth(180);
        statusBar->addWidget(p);
    }
    // The empty panel has the only stretch, so it takes the remaining width and the three text
    // panels stay together on the left.
    statusBar->addWidget(emptyPanel, 1);
}

void TfsdxForm::connectCommands() {
    connect(queryButton, &QPushButton::clicked, this, &TfsdxForm::quickSearch);
    // Enter in the search box does the same as the query button, and Enter in the password box the
    // same as the login button. Both need their own connection because the buttons are not
    // auto-default.
    connect(searchEdit, &QLineEdit::returnPressed, this, &TfsdxForm::quickSearch);
    // rect() is in the button's own coordinates while the cursor position is global, so the
    // position is mapped before the test. popup needs a global point again, which is why the
    // corner is mapped back.
    connect(advancedButton, &QPushButton::clicked, this, [this] {
        // At the mouse when clicked, under the button when pressed by keyboard.
        const QPoint at = advancedButton->rect().contains(advancedButton->mapFromGlobal(QCursor::pos()))
                            ? QCursor::pos()
                            : advancedButton->mapToGlobal(advancedButton->rect().bottomLeft());
        advancedMenu->popup(at);
    });
    connect(takeNumbersButton, &QPushButton::clicked, this, &TfsdxForm::takeNumbers);
    connect(checkButton, &QPushButton::clicked, this, &TfsdxForm::checkNumbers);
    connect(sendButton, &QPushButton::clicked, this, &TfsdxForm::send);
    connect(loginButton, &QPushButton::clicked, this, &TfsdxForm::login);
    connect(passwordEdit, &QLineEdit::returnPressed, this, &TfsdxForm::login);
    connect(logoutButton, &QPushButton::clicked, this, &TfsdxForm::logout);
    connect(saveButton, &QPushButton::clicked, this, &TfsdxForm::saveSwitches);
}

// The same widgets serve every opening, so whatever the last one left in them is replaced or
// cleared here. Account and password come back from the record, so a login made earlier in the run
// need not be typed again.
void TfsdxForm::prepare() {
    const sms::SmsLogin& s = sms::smsLogin();
    accountEdit->setText(s.account);
    passwordEdit->setText(s.password);
    signEdit->setText(s.sign);
    searchEdit->clear();
    numbersEdit->clear();
    // The text starts with the signature in its brackets, and these count towards the limit: a
    // signature of four characters takes 6 of the 70 and leaves 64.
    contentEdit->setPlainText(QStringLiteral("【") + s.sign + QStringLiteral("】"));
    consumptionCheck->setChecked(s.consumptionNotice);
    rechargeCheck->setChecked(s.rechargeNotice);
    resultLabel->clear();
    showStatus();
    // The filter goes before the reopening, so the list starts with all members and not with the
    // last search.
    common::runCommand([] {
        dm().ADODS_dxhy.clearFilter();
        dm().ADODS_dxhy.reopen();
    });
    memberGrid->applyLayout();
}

void TfsdxForm::run(Page page) {
    // The tab is chosen before the modal run starts, so the window comes up on the right page.
    tabs->setCurrentIndex(page);
    common::runModal(*this);
}

void TfsdxForm::openFromMain() {
    prepare();
    run(AccountPage);
}

void TfsdxForm::openWithNumbers(const QStringList& numbers) {
    prepare();
    // This has to follow prepare, which clears the number box and would wipe the numbers out
    // again.
    numbersEdit->setPlainText(numbers.join(QChar(u'\n')));
    run(NumberPage);
}

// Reads the shared record and not the input fields, so it must be called after each change to the
// record for the panels to follow.
void TfsdxForm::showStatus() {
    const sms::SmsLogin& s = sms::smsLogin();
    statePanel->setText(SmsAccount::statePanel(s));
    accountPanel->setText(SmsAccount::accountPanel(s));
    remainingPanel->setText(SmsAccount::remainingPanel(s));
}

// The order matters: the page is switched first, because a field on a hidden tab cannot show the
// focus, and the focus is set last, after the message box has been shown. Field::None leaves the
// focus where it is.
void TfsdxForm::tell(const SmsOutcome& o) {
    if (o.toLoginPage) tabs->setCurrentIndex(AccountPage);
    if (o.onResultLine)
        resultLabel->setText(o.text);
    else
        common::messages().show(common::kCaption, o.text, o.icon, false);
    QWidget* target = nullptr;
    switch (o.field) {
    case SmsOutcome::Field::Account: target = accountEdit; break;
    case SmsOutcome::Field::Password: target = passwordEdit; break;
    case SmsOutcome::Field::Numbers: target = numbersEdit; break;
    case SmsOutcome::Field::Content: target = contentEdit; break;
    case SmsOutcome::Field::None: break;
    }
    if (target) target->setFocus();
}

void TfsdxForm::quickSearch() {
    // The text is handed over as typed; MemberQuery::quick alone decides how card number and name
    // are matched.
    common::runCommand([this] { dm().ADODS_dxhy.setFilter(members::MemberQuery::quick(searchEdit->text())); });
}

void TfsdxForm::showWithPhone() {
    common::runCommand([] { dm().ADODS_dxhy.setFilter(SmsAccount::withPhone()); });
}

void TfsdxForm::showBirthdays() {
    // The date comes from common::clock() at the moment of the command, so a window left open past
    // midnight filters by the new day the next time this is chosen.
    common::runCommand([] { dm().ADODS_dxhy.setFilter(SmsAccount::birthdayOn(common::clock().today())); });
}

void TfsdxForm::advancedQuery() {
    // The quick filters are dropped first, so the advanced query starts from the full member list.
    // gjcxForm must have been created before this command is used.
    common::runCommand([] { dm().ADODS_dxhy.clearFilter(); });
    gjcxForm->openFor(TgjcxForm::SmsMode);
}

void TfsdxForm::takeNumbers() {
    QStringList phones;
    // If reading the list fails, the window stays on this page and the number box is left
    // untouched.
    if (!common::runCommand([&] { phones = SmsAccount::listedPhones(dm().ADODS_dxhy); })) return;
    // Numbers already in the box are kept and repeats are not removed, so taking the same list
    // twice enters each number twice.
    numbersEdit->setPlainText(SmsAccount::appendLines(numbersEdit->toPlainText(), phones));
    tabs->setCurrentIndex(NumberPage);
}

void TfsdxForm::checkNumbers() {
    const SmsOutcome o = SmsAccount::checkNumbers(numbersEdit->toPlainText());
    tell(o);
    // badLine is null when the refusal concerns the whole list, as with an empty box, and then
    // there is no line to select.
    if (o.ok || o.badLine.isNull()) return;
    // The offending line is selected where it first stands, with its line break.
    const QString text = numbersEdit->toPlainText();
    // toPlainText gives one '\n' for each paragraph break, so an index into the text is also a
    // position in the document.
    const qsizetype at = text.indexOf(o.badLine);
    if (at < 0) return;
    QTextCursor c(numbersEdit->document());
    c.setPosition(static_cast<int>(at));
    // KeepAnchor turns the move into a selection. The end is capped because the last line may have
    // no break: with an eleven-digit line before it, "12x" starts at 12 and would end at 16, but
    // the text ends at 15.
    c.setPosition(static_cast<int>(std::min<qsizetype>(at + o.badLine.size() + 1, text.size())), QTextCursor::KeepAnchor);
    // The cursor built from the document is separate from the editor's own, so the selection
    // appears only once it is handed over.
    numbersEdit->setTextCursor(c);
}

// The number check is a command of its own and is not run here. timeoutMs applies to the send
// request and again to the balance query after it, so the two waits can add up.
void TfsdxForm::send() {
    const SmsOutcome o = SmsAccount::send(sms::smsLogin(), numbersEdit->toPlainText(), contentEdit->toPlainText(), timeoutMs);
    tell(o);
    showStatus();
}

void TfsdxForm::login() {
    // The record keeps the trimmed values while the fields stay as typed, so the trimmed form
    // shows at the next opening.
    const SmsOutcome o = SmsAccount::login(sms::smsLogin(), accountEdit->text(), passwordEdit->text(), timeoutMs);
    tell(o);
    showStatus();
}

void TfsdxForm::logout() {
    tell(SmsAccount::logout(sms::smsLogin()));
    // The record has lost its login by now; clearing the fields keeps the old password from
    // staying on the page.
    accountEdit->clear();
    passwordEdit->clear();
    showStatus();
}

void TfsdxForm::saveSwitches() {
    const bool saved = common::runCommand(
        [this] { SmsAccount::saveSwitches(sms::smsLogin(), consumptionCheck->isChecked(), rechargeCheck->isChecked()); });
    // Shown only when the command went through; on failure runCommand returns false and no success
    // text appears.
    if (saved) common::warning(QStringLiteral("短信设置保存成功！"));
}

// QDialog leads accept, reject, Escape and the close button through done, so overriding it covers
// each of these ways out. The signature is kept whichever was used, while the message text and the
// number list are not stored.
void TfsdxForm::done(int r) {
    common::runCommand([] {
        dm().ADODS_dxhy.clearFilter();
        dm().ADODS_dxhy.close();
    });
    sms::keepSign(signEdit->text().trimmed());
    QDialog::done(r);
}
