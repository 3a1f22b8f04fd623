/*
 * Shows the reminder switches with their two numbers and writes them back. load copies the stored
 * settings into the boxes, and save goes the other way: it reads both numbers first, gives up if
 * either is refused, and then stores the five values in one call. The values set in the
 * constructor are just what the boxes hold until load runs.
 */
#include "reminders/remindersettings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Command.h"
#include "common/Messages.h"
#include "common/editdialog.h"
#include "data/Amount.h"
#include "data/Money.h"
#include "reminders/ReminderSettings.h"

ReminderSettingsGroup::ReminderSettingsGroup(QWidget* parent) : QGroupBox(QStringLiteral("提醒设置："), parent) {
    birthdayBox = new QCheckBox(QStringLiteral("启用生日提前提醒"), this);
    daysEdit = new QLineEdit(QStringLiteral("6"), this);
    daysEdit->setFixedWidth(50);
    // Three characters match the ceiling of 999 that save sets for the days.
    daysEdit->setMaxLength(3);
    common::numericBox(daysEdit, 0, QStringLiteral("0"));
    balanceBox = new QCheckBox(QStringLiteral("会员卡余额不足提醒"), this);
    amountEdit = new QLineEdit(QStringLiteral("0.00"), this);
    amountEdit->setFixedWidth(90);
    amountEdit->setAlignment(Qt::AlignRight);
    common::numericBox(amountEdit, 2, QStringLiteral("0.00"));
    dailyBox = new QCheckBox(QStringLiteral("系统运行时显示每日提醒窗口"), this);
    okButton = new QPushButton(QStringLiteral("确定"), this);

    auto* daysBefore = new QLabel(QStringLiteral("生日提前"), this);
    daysBefore->setBuddy(daysEdit);
    daysEdit->setAccessibleName(QStringLiteral("生日提前天数"));
    auto* amountBefore = new QLabel(QStringLiteral("可用余额少于"), this);
    amountBefore->setBuddy(amountEdit);
    amountEdit->setAccessibleName(QStringLiteral("可用余额少于"));

    auto* g = new QGridLayout(this);
    g->addWidget(birthdayBox, 0, 0, 1, 4);
    auto* daysRow = new QHBoxLayout;
    daysRow->addWidget(daysBefore);
    daysRow->addWidget(daysEdit);
    daysRow->addWidget(new QLabel(QStringLiteral("天提醒"), this));
    daysRow->addWidget(new QLabel(QStringLiteral("（如果要在生日当天提醒就输入提前0天提醒）"), this));
    daysRow->addStretch();
    g->addLayout(daysRow, 1, 0, 1, 4);
    g->addWidget(balanceBox, 2, 0, 1, 4);
    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(amountBefore);
    amountRow->addWidget(amountEdit);
    amountRow->addWidget(new QLabel(QStringLiteral("元提醒"), this));
    amountRow->addStretch();
    g->addLayout(amountRow, 3, 0, 1, 4);
    g->addWidget(dailyBox, 4, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(okButton);
    buttons->addStretch();
    g->addLayout(buttons, 5, 0, 1, 4);

    connect(okButton, &QPushButton::clicked, this, &ReminderSettingsGroup::save);
}

// The settings are read whole before the first box is touched, so a read that fails leaves the
// boxes as they were.
void ReminderSettingsGroup::load() {
    common::runCommand([this] {
        const reminders::ReminderSettings s = reminders::readReminderSettings();
        birthdayBox->setChecked(s.birthday);
        balanceBox->setChecked(s.balance);
        dailyBox->setChecked(s.daily);
        daysEdit->setText(QString::number(s.daysAhead));
        amountEdit->setText(data::Money::fixed2(s.threshold));
    });
}

void ReminderSettingsGroup::save() {
    // An empty box counts as 0 days, which the label beside it explains as a reminder on the
    // birthday itself.
    if (daysEdit->text().trimmed().isEmpty()) daysEdit->setText(QStringLiteral("0"));
    data::NumberBox dayBox;
    dayBox.decimals = 0;
    dayBox.ceiling = 999;
    dayBox.kind = QStringLiteral("天数");
    // Both numbers are read even when their check boxes are unticked, so a number that is refused
    // stops the save of the switches too. Nothing has been stored at that point.
    const std::optional<double> days = common::amountOf(daysEdit, QStringLiteral("生日提前天数"), dayBox);
    if (!days) return;
    const std::optional<double> amount = common::amountOf(amountEdit, QStringLiteral("余额提醒金额"));
    if (!amount) return;
    reminders::ReminderSettings s;
    s.birthday = birthdayBox->isChecked();
    // The box asks for 0 decimals, so the cast is meant for a whole number: 6.0 becomes 6.
    s.daysAhead = static_cast<int>(*days);
    s.balance = balanceBox->isChecked();
    s.threshold = data::Money::cents(*amount);
    s.daily = dailyBox->isChecked();
    // When storing fails, the success message is skipped and the entries stay in the boxes for
    // another try.
    if (!common::runCommand([&] { reminders::saveReminderSettings(s); })) return;
    common::warning(QStringLiteral("信息保存成功！"));
}
