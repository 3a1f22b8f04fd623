/*
 * Collects a range of days, a status and a method, and rebuilds the reminder list from them.
 * prepare() resets the fields for a new use; apply() checks the two dates, packs the four inputs
 * into a RuleFilter and hands it to the list builder through runCommand(). The dialog is accepted
 * only when that call returns true, so a bad date or a failed command leaves it open with the
 * input intact.
 */
#include "reminders/txnrgl.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "common/Clock.h"
#include "common/Command.h"
#include "common/Messages.h"
#include "common/dialoglayout.h"
#include "common/editdialog.h"
#include "data/DateText.h"
#include "reminders/EventRemindersToday.h"

TtxnrglForm* txnrglForm = nullptr;

TtxnrglForm::TtxnrglForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("提醒内容过滤"));
    fromEdit = new QLineEdit(this);
    toEdit = new QLineEdit(this);
    for (QLineEdit* e : {fromEdit, toEdit}) e->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    fromEdit->setAccessibleName(QStringLiteral("起始日期"));
    toEdit->setAccessibleName(QStringLiteral("截止日期"));
    statusList = new QComboBox(this);
    // The filter receives an entry's position, not its text: 0 is 全部, 1 is 未联系, 2 is 已联系.
    // Reordering the entries here changes what the filter asks for; the same holds for the methods
    // below.
    statusList->addItems({QStringLiteral("全部"), QStringLiteral("未联系"), QStringLiteral("已联系")});
    statusList->setAccessibleName(QStringLiteral("提醒状态"));
    methodList = new QComboBox(this);
    methodList->addItems({QStringLiteral("全部"), QStringLiteral("一次性"), QStringLiteral("每周"), QStringLiteral("每月"),
                          QStringLiteral("每年"), QStringLiteral("生日提醒")});
    methodList->setAccessibleName(QStringLiteral("提醒方式"));
    okButton = new QPushButton(QStringLiteral("确定"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("起始日期："), fromEdit);
    form->addRow(QStringLiteral("截止日期："), toEdit);
    form->addRow(QStringLiteral("提醒状态："), statusList);
    form->addRow(QStringLiteral("提醒方式："), methodList);
    common::layOutFormDialog(this, form, {okButton, cancelButton});
    connect(okButton, &QPushButton::clicked, this, &TtxnrglForm::apply);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    common::enterMovesFocus(this);
}

void TtxnrglForm::prepare() {
    const QString today = common::clock().today().toString(QStringLiteral("yyyy-MM-dd"));
    fromEdit->setText(today);
    toEdit->setText(today);
    statusList->setCurrentIndex(0);
    methodList->setCurrentIndex(0);
    fromEdit->setFocus();
}

void TtxnrglForm::apply() {
    const auto from = data::DateText::parseDate(fromEdit->text().trimmed());
    const auto to = data::DateText::parseDate(toEdit->text().trimmed());
    // With both dates unreadable the focus goes to the start date, the first field to correct.
    if (!from || !to) {
        common::warning(QStringLiteral("请输入正确的日期！"));
        (from ? toEdit : fromEdit)->setFocus();
        return;
    }
    // Equal dates pass and give a range of one day, which is what prepare() sets up.
    if (*from > *to) {
        common::warning(QStringLiteral("起始日期不能大于截止日期！"));
        fromEdit->setFocus();
        return;
    }
    const reminders::RuleFilter f{*from, *to, statusList->currentIndex(), methodList->currentIndex()};
    if (!common::runCommand([&] { reminders::buildFilteredEventReminders(f); })) return;
    accept();
}
