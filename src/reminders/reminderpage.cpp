/*
 * Shows the event reminder rules in a grid and runs the commands on them. The list is worked out
 * in two steps: a build function prepares the rules due today or all of them, then reopenList
 * reopens the data set the grid is bound to. mode_ remembers which of the two was asked for last,
 * so rebuild can repeat it after an edit. stale_ puts the work off while the page is hidden, and
 * showEvent catches up.
 */
#include "reminders/reminderpage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Clock.h"
#include "common/Command.h"
#include "common/Messages.h"
#include "common/Permission.h"
#include "common/grid.h"
#include "common/modal.h"
#include "data/GlossdeskDM.h"
#include "reminders/EventRemindersToday.h"
#include "reminders/EventRules.h"
#include "reminders/txnr.h"
#include "reminders/txnrgl.h"

namespace {

QPushButton* button(QHBoxLayout* row, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    // An auto-default button can be pressed by Enter inside a dialog. Here Enter in the search box
    // has its own connection, so no button should claim it.
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

// Empty text gives an empty filter; otherwise a row passes if either its card number or its member
// name contains the text.
data::Filter searchFilter(const QString& text) {
    if (text.isEmpty()) return {};
    return data::Filter::contains(QStringLiteral("会员卡号"), text) ||
           data::Filter::contains(QStringLiteral("会员姓名"), text);
}

}  // namespace

ReminderPage::ReminderPage(QWidget* parent) : QWidget(parent) {
    auto* top = new QHBoxLayout;
    auto* searchLabel = new QLabel(QStringLiteral("输入会员卡号或姓名："), this);
    searchEdit = new QLineEdit(this);
    // Narrower on a 1024-pixel screen, so the row of commands keeps its room.
    searchEdit->setMinimumWidth(100);
    searchEdit->setMaximumWidth(160);
    searchLabel->setBuddy(searchEdit);
    top->addWidget(searchLabel);
    top->addWidget(searchEdit);
    queryButton = button(top, QStringLiteral("查询"), this);
    allButton = button(top, QStringLiteral("全部"), this);
    top->addSpacing(8);
    addButton = button(top, QStringLiteral("添加提醒内容"), this);
    modifyButton = button(top, QStringLiteral("修改提醒内容"), this);
    deleteButton = button(top, QStringLiteral("删除提醒内容"), this);
    filterButton = button(top, QStringLiteral("提醒内容过滤"), this);
    top->addStretch();

    grid = new common::Grid(this);
    grid->setAccessibleName(QStringLiteral("事件提醒"));
    grid->bind(dm().ADODS_tmpsjtx, {{QStringLiteral("会员卡号"), 80},
                                    {QStringLiteral("会员姓名"), 80},
                                    {QStringLiteral("提醒状态"), 80},
                                    {QStringLiteral("提醒方式"), 90},
                                    {QStringLiteral("提醒时间"), 100},
                                    {QStringLiteral("提醒内容"), 220},
                                    {QStringLiteral("联系结果"), 180}});
    grid->setHiddenColumns({QStringLiteral("提醒格式")});

    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(grid, 1);

    // Nothing in this constructor builds the list; stale_ starts true, so the first showEvent
    // does.
    connect(queryButton, &QPushButton::clicked, this, &ReminderPage::showDueToday);
    connect(searchEdit, &QLineEdit::returnPressed, this, &ReminderPage::showDueToday);
    connect(allButton, &QPushButton::clicked, this, &ReminderPage::showAll);
    connect(addButton, &QPushButton::clicked, this, &ReminderPage::addRule);
    connect(modifyButton, &QPushButton::clicked, this, &ReminderPage::modifyRule);
    connect(grid, &QAbstractItemView::doubleClicked, this, &ReminderPage::modifyRule);
    connect(deleteButton, &QPushButton::clicked, this, &ReminderPage::deleteRule);
    connect(filterButton, &QPushButton::clicked, this, &ReminderPage::filterRules);
}

// The final step of every path that changes the list. Callers build or filter first, so that the
// rows are read afresh afterwards. If a build throws, this is not reached and a set stale_ stays
// set, so the next show tries again.
void ReminderPage::reopenList() {
    stale_ = false;
    data::Dataset& ds = dm().ADODS_tmpsjtx;
    ds.close();
    ds.open();
}

void ReminderPage::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (stale_) common::runCommand([this] { rebuild(); });
}

// The flag is set before the visibility test, so a hidden page keeps it for showEvent. A visible
// page rebuilds at once, and reopenList clears the flag.
void ReminderPage::refreshWhenShown() {
    stale_ = true;
    if (isVisible()) common::runCommand([this] { rebuild(); });
}

void ReminderPage::showDueToday() {
    mode_ = Mode::DueToday;
    const QString text = searchEdit->text().trimmed();
    common::runCommand([&] {
        // The build comes first, then the filter, then the reopening, so the rows read are today's
        // and already narrowed by the search text.
        reminders::buildEventRemindersDueOn(common::clock().today());
        dm().ADODS_tmpsjtx.setFilter(searchFilter(text));
        reopenList();
    });
}

void ReminderPage::showAll() {
    mode_ = Mode::All;
    common::runCommand([this] {
        reminders::buildAllEventReminders();
        // Drops the filter an earlier search left on the data set; the text in the search box
        // stays but isn't used.
        dm().ADODS_tmpsjtx.clearFilter();
        reopenList();
    });
}

// Sets or clears no filter itself, unlike showDueToday and showAll. It has no runCommand of its
// own either: the callers in this class supply one, and so does TtxnrForm::save when it runs this
// as the refresh callback.
void ReminderPage::rebuild() {
    if (mode_ == Mode::All) {
        reminders::buildAllEventReminders();
    } else {
        reminders::buildEventRemindersDueOn(common::clock().today());
    }
    reopenList();
}

void ReminderPage::addRule() {
    if (!common::CheckPermission(QStringLiteral("添加提醒"))) return;
    txnrForm->prepareAdd([this] { rebuild(); });
    common::runModal(*txnrForm);
}

void ReminderPage::modifyRule() {
    // The check sits here and not on the button because a double-click on the grid leads here too.
    if (!common::CheckPermission(QStringLiteral("修改提醒"))) return;
    const QVariantMap row = common::currentRecord(grid);
    if (row.isEmpty()) return;
    txnrForm->prepareModify(row.value(QStringLiteral("编号")).toLongLong(), reminders::EventRule::fromRow(row),
                            [this] { rebuild(); });
    common::runModal(*txnrForm);
}

void ReminderPage::deleteRule() {
    if (!common::CheckPermission(QStringLiteral("删除提醒"))) return;
    common::removeCurrentRecord(grid, [this](const QVariantMap& r) {
        reminders::EventRules::remove(r.value(QStringLiteral("编号")).toLongLong());
        // Only reopens the data set; the rules are not worked out again for the current mode.
        reopenList();
    });
}

void ReminderPage::filterRules() {
    txnrglForm->prepare();
    // Leaving the dialog in any way other than accepting it keeps the present list and its filter.
    if (common::runModal(*txnrglForm) != QDialog::Accepted) return;
    common::runCommand([this] {
        dm().ADODS_tmpsjtx.clearFilter();  // the dialog's choice is the list
        reopenList();
    });
}
