/*
 * Shows the expiry reminders that fall due within a chosen number of days and prints what is
 * listed. The grid is bound to the shared query ADOQ_dqtx, so view only sets the filter and
 * reopens the query, and print reads its report from the same rows. openForToday resets the inputs
 * and loads the list before the window appears. Closing the window clears the filter and closes
 * the query, so the next opening starts fresh.
 */
#include "reminders/dqtx.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/Clock.h"
#include "common/Command.h"
#include "common/Messages.h"
#include "common/editdialog.h"
#include "common/grid.h"
#include "common/modal.h"
#include "data/Amount.h"
#include "data/GlossdeskDM.h"
#include "reminders/ExpiryReminders.h"
#include "reports/preview.h"

TdqtxForm* dqtxForm = nullptr;

using reminders::ExpiryReminders;

// Builds the controls and binds the grid but loads nothing; rows arrive with the first call of
// view.
TdqtxForm::TdqtxForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("到期提醒查看"));
    todayChoice = new QRadioButton(QStringLiteral("当天到期提醒"), this);
    rangeChoice = new QRadioButton(QStringLiteral("查询"), this);
    todayChoice->setChecked(true);
    daysEdit = new QLineEdit(QStringLiteral("1"), this);
    daysEdit->setFixedWidth(50);
    daysEdit->setMaxLength(5);
    daysEdit->setAccessibleName(QStringLiteral("天内到期的提醒"));
    common::numericBox(daysEdit, 0, QStringLiteral("0"));
    auto* daysLabel = new QLabel(QStringLiteral("天内到期的提醒"), this);
    nameEdit = new QLineEdit(this);
    auto* nameLabel = new QLabel(QStringLiteral("会员卡号或会员姓名："), this);
    nameLabel->setBuddy(nameEdit);
    viewButton = new QPushButton(QStringLiteral("查看"), this);
    printButton = new QPushButton(QStringLiteral("打印"), this);
    grid = new common::Grid(this);
    grid->setAccessibleName(QStringLiteral("到期提醒"));
    grid->bind(dm().ADOQ_dqtx, {{QStringLiteral("会员卡号"), 80},
                                {QStringLiteral("会员姓名"), 80},
                                {QStringLiteral("提醒名称"), 120},
                                {QStringLiteral("提醒时间"), 90},
                                {QStringLiteral("联系电话"), 100},
                                {QStringLiteral("联系地址"), 160},
                                {QStringLiteral("提醒备注"), 150}});

    auto* top = new QHBoxLayout;
    top->addWidget(todayChoice);
    top->addSpacing(12);
    top->addWidget(rangeChoice);
    top->addWidget(daysEdit);
    top->addWidget(daysLabel);
    top->addSpacing(12);
    top->addWidget(nameLabel);
    top->addWidget(nameEdit, 1);
    top->addWidget(viewButton);
    top->addWidget(printButton);
    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(grid, 1);
    resize(820, 480);

    // clicked is emitted for a user's click but not for setChecked, which is why openForToday sets
    // the days box itself. Choosing today forces 0 days and locks the box.
    connect(todayChoice, &QRadioButton::clicked, this, [this] {
        daysEdit->setText(QStringLiteral("0"));
        daysEdit->setEnabled(false);
    });
    // Only unlocks the box; the number in it stays until the user types another.
    connect(rangeChoice, &QRadioButton::clicked, this, [this] { daysEdit->setEnabled(true); });
    connect(viewButton, &QPushButton::clicked, this, &TdqtxForm::view);
    connect(printButton, &QPushButton::clicked, this, &TdqtxForm::print);
    connect(nameEdit, &QLineEdit::returnPressed, this, &TdqtxForm::view);
}

// Puts the window back to today's list whatever was left from its last use. The inputs are set
// before view, which reads them, and view runs before runModal so that the list is already filled
// when the window shows.
void TdqtxForm::openForToday() {
    todayChoice->setChecked(true);
    daysEdit->setText(QStringLiteral("0"));
    daysEdit->setEnabled(false);
    nameEdit->clear();
    view();
    common::runModal(*this);
}

void TdqtxForm::view() {
    // A blank box counts as 0 days, and the 0 is written back so that the user sees which span was
    // used.
    if (daysEdit->text().trimmed().isEmpty()) daysEdit->setText(QStringLiteral("0"));
    data::NumberBox dayBox;
    dayBox.decimals = 0;
    dayBox.ceiling = 99999;
    dayBox.kind = QStringLiteral("天数");
    // An entry that gives no number ends here, leaving the current filter and list untouched.
    const std::optional<double> days = common::amountOf(daysEdit, QStringLiteral("到期天数"), dayBox);
    if (!days) return;
    const QString text = nameEdit->text().trimmed();
    common::runCommand([&] {
        data::Query& q = dm().ADOQ_dqtx;
        // One search text is looked for anywhere in the card number or the name, and a match in
        // either keeps the row. Empty text sets an empty filter, which also removes the one from
        // an earlier search.
        q.setFilter(text.isEmpty() ? data::Filter()
                                   : data::Filter::contains(QStringLiteral("会员卡号"), text) ||
                                         data::Filter::contains(QStringLiteral("会员姓名"), text));
        ExpiryReminders::openDueWithin(common::clock().today(), static_cast<int>(*days));
    });
}

// Prints the list as last loaded, not the inputs as they now stand: a number of days typed without
// pressing 查看 has no effect on the report.
void TdqtxForm::print() {
    data::Query& q = dm().ADOQ_dqtx;
    if (!q.isOpen()) return;
    reports::ReportDocument doc;
    // The document is built inside the command and shown only if that succeeded, so a failure
    // never opens a preview of a half-filled report.
    if (!common::runCommand([&] { doc = reminders::expiryReport(q, common::clock().now()); })) return;
    reports::showReport(doc);
}

// Accepting, rejecting and closing a QDialog all end in done, so the shared query is released
// whichever way the window is left.
void TdqtxForm::done(int r) {
    // Closing drops the name filter and the list.
    dm().ADOQ_dqtx.clearFilter();
    dm().ADOQ_dqtx.close();
    QDialog::done(r);
}
