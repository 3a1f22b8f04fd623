/*
 * Edits one event reminder rule: whose it is, its status and text, and the method that decides
 * when it falls due. One dialog object serves every use, so a prepare function must run before
 * each showing; each of them starts with reset and then fills in its own case. The position in
 * methodList ties the dialog together, since it selects the page, the group title and the way save
 * builds the timing. save validates, builds the timing, stores the rule, runs the caller's refresh
 * callback and closes. The member search works on a data set of its own, which done closes.
 */
#include "reminders/txnr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/Clock.h"
#include "common/Command.h"
#include "common/Messages.h"
#include "common/buttonrow.h"
#include "common/editdialog.h"
#include "common/grid.h"
#include "data/DateText.h"
#include "data/GlossdeskDM.h"
#include "reminders/ReminderDueOn.h"

TtxnrForm* txnrForm = nullptr;

using reminders::EventRules;

namespace {

// The order matters: the digit before the colon is the list position plus one, which is how
// positionOf finds the entry again, and save stores the whole text as the method. The pages in
// buildMethodGroup and the switches in prepareModify and save count on the same order.
const QStringList kMethods = {QStringLiteral("1:一次性"), QStringLiteral("2:每周"), QStringLiteral("3:每月"),
                              QStringLiteral("4:每年"), QStringLiteral("5:生日提醒")};
// Titles for the method group, matched to kMethods by position.
const QStringList kGroupCaptions = {QStringLiteral("一次性提醒"), QStringLiteral("每周提醒"), QStringLiteral("每月提醒"),
                                    QStringLiteral("每年提醒"), QStringLiteral("生日提醒")};

// Numbers from 1 to last, padded to two digits, so 3 becomes "03". The value is always the list
// index plus one, and the fixed width lets prepareModify find a piece of a stored format by its
// text.
QStringList twoDigitTexts(int last) {
    QStringList out;
    for (int i = 1; i <= last; ++i) out << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return out;
}

QComboBox* namedList(QWidget* parent, const QString& name, const QStringList& items) {
    auto* c = new QComboBox(parent);
    c->addItems(items);
    c->setAccessibleName(name);
    return c;
}

// The position of a code in its list: its first digit less one.
int positionOf(const QString& code) { return !code.isEmpty() && code.at(0).isDigit() ? code.at(0).digitValue() - 1 : -1; }

}  // namespace

TtxnrForm::TtxnrForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("添加提醒内容"));
    // Built in tab order: member fields, the method's controls, the buttons,
    // then the search panel.
    buildRuleFields();
    buildMethodGroup();
    okButton = new QPushButton(QStringLiteral("确定"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    buildSearchPanel();
    // layOut and connectCommands use the widgets made above, so they can't run any earlier.
    layOut();
    connectCommands();
    common::enterMovesFocus(this);
    // Gives the group its first title; later changes of method come through the same function.
    showMethod(0);
}

void TtxnrForm::buildRuleFields() {
    searchEdit = new QLineEdit(this);
    searchButton = new QPushButton(QStringLiteral("查询"), this);
    cardLabel = new QLabel(this);
    nameLabel = new QLabel(this);
    for (QLabel* l : {cardLabel, nameLabel}) {
        l->setStyleSheet(QStringLiteral("color: red;"));
        l->setMinimumWidth(120);
    }
    cardLabel->setAccessibleName(QStringLiteral("会员卡号"));
    nameLabel->setAccessibleName(QStringLiteral("会员姓名"));
    // The leading digits work as in kMethods: position 0 is code 1, position 1 is code 2.
    statusList = namedList(this, QStringLiteral("提醒状态"), {QStringLiteral("1:未联系"), QStringLiteral("2:已联系")});
    contentEdit = new QLineEdit(this);
    resultEdit = new QLineEdit(this);
    methodList = namedList(this, QStringLiteral("提醒方式"), kMethods);
}

// One page a method, in the order of the method codes.
void TtxnrForm::buildMethodGroup() {
    methodGroup = new QGroupBox(this);
    methodPages = new QStackedWidget(methodGroup);
    methodPages->addWidget(buildOncePage());
    methodPages->addWidget(buildWeeklyPage());
    methodPages->addWidget(buildMonthlyPage());
    methodPages->addWidget(buildYearlyPage());
    methodPages->addWidget(buildBirthdayPage());
    auto* gv = new QVBoxLayout(methodGroup);
    gv->addWidget(methodPages);
}

QWidget* TtxnrForm::buildOncePage() {
    auto* once = new QWidget(methodPages);
    auto* h = new QHBoxLayout(once);
    auto* l = new QLabel(QStringLiteral("提醒时间："), once);
    onceDateEdit = new QLineEdit(once);
    onceDateEdit->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    onceDateEdit->setFixedWidth(110);
    l->setBuddy(onceDateEdit);
    h->addWidget(l);
    h->addWidget(onceDateEdit);
    h->addWidget(new QLabel(QStringLiteral("日提醒会员"), once));
    h->addStretch();
    return once;
}

QWidget* TtxnrForm::buildWeeklyPage() {
    auto* weekly = new QWidget(methodPages);
    auto* g = new QGridLayout(weekly);
    // Monday comes first. Position i here is character i of a stored weekly format and element i
    // of the array save hands to weeklyTiming, so the order can't change alone.
    const QStringList days = {QStringLiteral("星期一"), QStringLiteral("星期二"), QStringLiteral("星期三"),
                              QStringLiteral("星期四"), QStringLiteral("星期五"), QStringLiteral("星期六"),
                              QStringLiteral("星期日")};
    for (int i = 0; i < 7; ++i) {
        weekdayBoxes[i] = new QCheckBox(days[i], weekly);
        // Four boxes fill the first row and three the second; Saturday, with i = 5, lands in row
        // 1, column 1.
        g->addWidget(weekdayBoxes[i], i / 4, i % 4);
    }
    return weekly;
}

QWidget* TtxnrForm::buildMonthlyPage() {
    auto* monthly = new QWidget(methodPages);
    auto* h = new QHBoxLayout(monthly);
    // Offers 31 days whatever the month; the list index plus one is the day that save passes on.
    monthDayList = namedList(monthly, QStringLiteral("每月的"), twoDigitTexts(31));
    h->addWidget(new QLabel(QStringLiteral("每月的"), monthly));
    h->addWidget(monthDayList);
    h->addWidget(new QLabel(QStringLiteral("号提醒会员"), monthly));
    h->addStretch();
    return monthly;
}

QWidget* TtxnrForm::buildYearlyPage() {
    auto* yearly = new QWidget(methodPages);
    auto* h = new QHBoxLayout(yearly);
    yearMonthList = namedList(yearly, QStringLiteral("每年的"), twoDigitTexts(12));
    yearDayList = namedList(yearly, QStringLiteral("月"), twoDigitTexts(31));
    h->addWidget(new QLabel(QStringLiteral("每年的"), yearly));
    h->addWidget(yearMonthList);
    h->addWidget(new QLabel(QStringLiteral("月"), yearly));
    h->addWidget(yearDayList);
    h->addWidget(new QLabel(QStringLiteral("号提醒会员"), yearly));
    h->addStretch();
    return yearly;
}

QWidget* TtxnrForm::buildBirthdayPage() {
    auto* birthday = new QWidget(methodPages);
    auto* h = new QHBoxLayout(birthday);
    birthdayEdit = new QLineEdit(birthday);
    birthdayEdit->setAccessibleName(QStringLiteral("生日提醒"));
    birthdayEdit->setFixedWidth(110);
    // For display only. save takes a birthday rule's timing from birthdayTiming_ and never reads
    // this box.
    birthdayEdit->setEnabled(false);
    h->addWidget(birthdayEdit);
    h->addStretch();
    return birthday;
}

// Hidden until "查询" lists the members found.
void TtxnrForm::buildSearchPanel() {
    searchPanel = new QFrame(this);
    searchPanel->setFrameShape(QFrame::StyledPanel);
    memberGrid = new common::Grid(searchPanel);
    memberGrid->setAccessibleName(QStringLiteral("会员列表"));
    // The rows appear once searchMembers opens this data set.
    memberGrid->bind(dm().ADODS_txhy, {{QStringLiteral("会员卡号"), 80},
                                       {QStringLiteral("会员姓名"), 80},
                                       {QStringLiteral("联系电话"), 100},
                                       {QStringLiteral("联系地址"), 150}});
    pickButton = new QPushButton(QStringLiteral("确定"), searchPanel);
    closeSearchButton = new QPushButton(QStringLiteral("取消"), searchPanel);
    auto* pv = new QVBoxLayout(searchPanel);
    pv->addWidget(memberGrid);
    pv->addLayout(common::buttonRow({pickButton, closeSearchButton}));
    searchPanel->setMinimumHeight(180);
    searchPanel->hide();
}

void TtxnrForm::layOut() {
    auto* searchRow = new QHBoxLayout;
    auto* searchLabel = new QLabel(QStringLiteral("请输入会员卡号或姓名："), this);
    searchLabel->setBuddy(searchEdit);
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(searchEdit, 1);
    searchRow->addWidget(searchButton);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("会员卡号："), cardLabel);
    form->addRow(QStringLiteral("会员姓名："), nameLabel);
    form->addRow(QStringLiteral("提醒状态："), statusList);
    form->addRow(QStringLiteral("提醒内容："), contentEdit);
    form->addRow(QStringLiteral("联系结果："), resultEdit);
    form->addRow(QStringLiteral("提醒方式："), methodList);
    auto* v = new QVBoxLayout(this);
    v->addLayout(searchRow);
    // Created last for the tab order but placed right under the search row. While hidden it takes
    // no room in the layout.
    v->addWidget(searchPanel);
    v->addLayout(form);
    v->addWidget(methodGroup);
    v->addLayout(common::buttonRow({okButton, cancelButton}));
    setMinimumWidth(460);
}

void TtxnrForm::connectCommands() {
    // activated fires when the user picks an entry, not on setCurrentIndex. That lets
    // prepareModify select the birthday method without the warning in methodChosen, and it is why
    // code that sets the index also calls showMethod.
    connect(methodList, &QComboBox::activated, this, &TtxnrForm::methodChosen);
    connect(searchButton, &QPushButton::clicked, this, &TtxnrForm::searchMembers);
    connect(pickButton, &QPushButton::clicked, this, &TtxnrForm::pickMember);
    connect(memberGrid, &QAbstractItemView::doubleClicked, this, &TtxnrForm::pickMember);
    // Closes the panel only; the member already shown in the labels stays.
    connect(closeSearchButton, &QPushButton::clicked, searchPanel, &QWidget::hide);
    connect(okButton, &QPushButton::clicked, this, &TtxnrForm::save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Clears whatever the previous use left, including locked controls, so it must come first in each
// prepare function: run later, it would wipe the key and the fields just set.
void TtxnrForm::reset() {
    const QDate today = common::clock().today();
    searchEdit->clear();
    searchEdit->setEnabled(true);
    searchButton->setEnabled(true);
    searchPanel->hide();
    setMember({}, {});
    contentEdit->clear();
    resultEdit->clear();
    statusList->setCurrentIndex(0);
    methodList->setEnabled(true);
    methodList->setCurrentIndex(0);
    showMethod(0);
    onceDateEdit->setText(today.toString(QStringLiteral("yyyy-MM-dd")));
    for (QCheckBox* b : weekdayBoxes) b->setChecked(false);
    // List positions start at 0, so on the 15th index 14 is chosen, which reads "15". The month
    // below works the same way.
    monthDayList->setCurrentIndex(today.day() - 1);
    yearMonthList->setCurrentIndex(today.month() - 1);
    yearDayList->setCurrentIndex(today.day() - 1);
    birthdayEdit->clear();
    // The key save passes on when no existing rule is being modified; prepareModify replaces it.
    key_ = -1;
    birthdayTiming_ = {};
}

void TtxnrForm::prepareAdd(std::function<void()> refresh) {
    reset();
    refresh_ = std::move(refresh);
    searchEdit->setFocus();
}

void TtxnrForm::prepareAddFor(const QString& card, const QString& name, std::function<void()> refresh) {
    reset();
    setMember(card, name);
    // The member is given by the caller, so the search is locked. save also looks at this enabled
    // state to decide where the focus goes after a refusal.
    searchEdit->setEnabled(false);
    searchButton->setEnabled(false);
    refresh_ = std::move(refresh);
    statusList->setFocus();
}

// Fills the dialog from a stored rule by taking its timing apart according to the method, the
// reverse of what save does. Controls of the other methods keep the defaults from reset.
void TtxnrForm::prepareModify(qint64 key, const reminders::EventRule& rule, std::function<void()> refresh) {
    reset();
    key_ = key;
    refresh_ = std::move(refresh);
    setMember(rule.card, rule.name);
    contentEdit->setText(rule.content);
    resultEdit->setText(rule.result);
    // "2:已联系" gives position 1. A status without a leading digit gives -1, which max turns into
    // the first entry.
    statusList->setCurrentIndex(std::max(0, positionOf(rule.status)));
    const int method = positionOf(rule.method);
    // The list needs an index from 0 to 4, but the switch below uses the unclamped value. An empty
    // method gives -1: the list shows the first entry, no case matches, and the date stays today's
    // from reset.
    methodList->setCurrentIndex(std::clamp(method, 0, 4));
    showMethod(methodList->currentIndex());
    const QString& f = rule.timing.format;
    switch (method) {
    case 0: onceDateEdit->setText(data::DateText::dateOnly(rule.timing.time)); break;
    case 1:
        // Character i is the tick for day i, so "1010000" ticks Monday and Wednesday. mid returns
        // an empty string past the end, so a short format leaves the remaining days unticked.
        for (int i = 0; i < 7; ++i) weekdayBoxes[i]->setChecked(f.mid(i, 1) == QStringLiteral("1"));
        break;
    case 2: monthDayList->setCurrentIndex(monthDayList->findText(f)); break;
    case 3:
        // Month and day sit in one four-character text: "0315" selects "03" and "15".
        yearMonthList->setCurrentIndex(yearMonthList->findText(f.left(2)));
        yearDayList->setCurrentIndex(yearDayList->findText(f.mid(2, 2)));
        break;
    case 4: {
        // Method, format and display text stay as the member editor wrote them.
        birthdayTiming_ = rule.timing;
        // The format holds month and day only, so "0315" is turned into a date with month 3 and
        // day 15 in the current year. A format of another length, or a date that isn't valid,
        // leaves the box empty.
        const QDate b = f.size() == 4
                          ? reminders::birthdayIn(common::clock().today().year(), f.left(2).toInt(), f.mid(2, 2).toInt())
                          : QDate();
        birthdayEdit->setText(b.isValid() ? b.toString(QStringLiteral("yyyy-MM-dd")) : QString());
        // Locked so that the rule stays a birthday rule and save reaches the branch that returns
        // the kept timing.
        methodList->setEnabled(false);
        break;
    }
    default: break;
    }
    statusList->setFocus();
}

void TtxnrForm::showMethod(int index) {
    methodPages->setCurrentIndex(index);
    // value gives an empty title for an index outside the list, where at would assert.
    methodGroup->setTitle(kGroupCaptions.value(index));
}

void TtxnrForm::methodChosen(int index) {
    if (index == 4) {
        // Birthday rules come from the member's birth date only.
        common::warning(QStringLiteral("生日提醒由系统通过会员信息自动生成，无需用户建立！"));
        // Falls back to the yearly method. Setting the index in code doesn't fire activated, so
        // this function isn't entered again, and index is changed by hand for the showMethod call
        // below.
        methodList->setCurrentIndex(3);
        index = 3;
    }
    showMethod(index);
}

void TtxnrForm::setMember(const QString& card, const QString& name) {
    cardLabel->setText(card);
    nameLabel->setText(name);
}

void TtxnrForm::searchMembers() {
    const QString text = searchEdit->text().trimmed();
    common::runCommand([&] {
        data::Dataset& ds = dm().ADODS_txhy;
        // Empty text means no filter, so the search then lists members without narrowing.
        ds.setFilter(text.isEmpty() ? data::Filter()
                                    : data::Filter::contains(QStringLiteral("会员卡号"), text) ||
                                          data::Filter::contains(QStringLiteral("会员姓名"), text));
        ds.reopen();
        // done closes this data set, so a search may start with it closed; the check opens it if
        // reopen has left it that way.
        if (!ds.isOpen()) ds.open();
    });
    // Runs whether or not the command above succeeded, since its result isn't tested.
    searchPanel->show();
    memberGrid->setFocus();
}

void TtxnrForm::pickMember() {
    data::Dataset& ds = dm().ADODS_txhy;
    // A double-click or the button can arrive with no result to pick; the labels are then left
    // alone.
    if (!ds.isOpen() || ds.isEmpty() || memberGrid->currentRow() < 0) return;
    setMember(memberGrid->currentValue(QStringLiteral("会员卡号")).toString(),
              memberGrid->currentValue(QStringLiteral("会员姓名")).toString());
    searchPanel->hide();
    statusList->setFocus();
}

void TtxnrForm::save() {
    reminders::EventRule r;
    r.card = cardLabel->text();
    r.name = nameLabel->text();
    r.status = statusList->currentText();
    r.method = methodList->currentText();
    r.content = contentEdit->text();
    r.result = resultEdit->text();
    // The timing isn't filled in yet at this point, so validate can judge only the fields set
    // above. The once date gets its own check further down.
    if (const auto refusal = EventRules::validate(r)) {
        common::show(*refusal);
        // With the search locked by prepareAddFor the member can't be changed here, so the focus
        // goes to the status list instead.
        searchEdit->isEnabled() ? searchEdit->setFocus() : statusList->setFocus();
        return;
    }
    switch (methodList->currentIndex()) {
    case 0: {
        const auto day = data::DateText::parseDate(onceDateEdit->text().trimmed());
        if (!day) {
            common::error(QStringLiteral("提醒时间不是有效的日期！"));
            onceDateEdit->setFocus();
            // Nothing has been stored yet; the dialog stays open with the text as typed.
            return;
        }
        r.timing = reminders::onceTiming(*day);
        break;
    }
    case 1: {
        std::array<bool, 7> ticked{};
        for (int i = 0; i < 7; ++i) ticked[i] = weekdayBoxes[i]->isChecked();
        r.timing = reminders::weeklyTiming(ticked);
        break;
    }
    // Index 14 is day 15; the yearly case below converts its month and day in the same way.
    case 2: r.timing = reminders::monthlyTiming(monthDayList->currentIndex() + 1); break;
    case 3: r.timing = reminders::yearlyTiming(yearMonthList->currentIndex() + 1, yearDayList->currentIndex() + 1); break;
    // The birthday method. methodChosen turns a user's pick of it away, so it is reached through
    // prepareModify, and the stored timing goes back unchanged.
    default: r.timing = birthdayTiming_; break;
    }
    // On failure the dialog stays open with the entries, ready for another try.
    if (!common::runCommand([&] { EventRules::save(r, key_); })) return;
    // Runs as a command of its own, with its result ignored: the rule is already stored, so the
    // dialog closes even if the caller's list can't be refreshed.
    if (refresh_) common::runCommand(refresh_);
    accept();
}

// accept and reject both end here, so the search is put away however the dialog closes, and its
// filter doesn't carry over to the next use.
void TtxnrForm::done(int r) {
    searchPanel->hide();
    dm().ADODS_txhy.clearFilter();
    dm().ADODS_txhy.close();
    QDialog::done(r);
}
