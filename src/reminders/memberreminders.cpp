#include "reminders/memberreminders.h"

#include <QLabel>
#include <QRadioButton>

#include "common/Command.h"
#include "common/Messages.h"
#include "common/grid.h"
#include "common/modal.h"
#include "data/DateText.h"
#include "data/GlossdeskDM.h"
#include "members/memberpage.h"
#include "reminders/EventRules.h"
#include "reminders/ExpiryReminders.h"
#include "reminders/dqtxsz.h"
#include "reminders/txnr.h"

MemberReminders::MemberReminders(MemberPage* page, QObject* parent) : QObject(parent), page_(page) {
    connect(page, &MemberPage::addReminderRequested, this, &MemberReminders::addReminder);
    connect(page, &MemberPage::modifyReminderRequested, this, &MemberReminders::modifyReminder);
    connect(page, &MemberPage::deleteReminderRequested, this, &MemberReminders::deleteReminder);
}

void MemberReminders::refreshPage() { page_->refreshReminders(); }

void MemberReminders::addReminder() {
    const QString card = page_->shownCard();
    if (card.isEmpty()) {
        common::warning(QStringLiteral("不能增加提醒，请首先选择会员！"));
        return;
    }
    if (page_->expiryChoice->isChecked()) {
        dqtxszForm->prepareAdd(card, [this] { refreshPage(); });
        common::runModal(*dqtxszForm);
        return;
    }
    txnrForm->prepareAddFor(card, page_->nameLabel->text(), [this] { refreshPage(); });
    common::runModal(*txnrForm);
}

void MemberReminders::modifyReminder() {
    const bool expiry = page_->expiryChoice->isChecked();
    common::Grid* grid = expiry ? page_->expiryGrid : page_->eventGrid;
    data::Dataset& list = expiry ? dm().ADOQ_xfdqtx : dm().ADODS_tmpgrtx;
    if (!list.isOpen() || list.isEmpty() || grid->currentRow() < 0) return;
    const QString card = page_->shownCard();
    auto text = [grid](const char* column) { return grid->currentValue(QString::fromUtf8(column)).toString(); };
    const qint64 key = grid->currentValue(QStringLiteral("编号")).toLongLong();
    if (expiry) {
        if (card.isEmpty()) {
            common::warning(QStringLiteral("请首先选择会员！"));
            return;
        }
        dqtxszForm->prepareModify(card, key, text("提醒名称"), data::DateText::dateOnly(text("提醒时间")), text("提醒备注"),
                                  [this] { refreshPage(); });
        common::runModal(*dqtxszForm);
        return;
    }
    reminders::EventRule rule = currentRule(*grid);
    rule.card = card;  // the member's own list has no card column
    txnrForm->prepareModify(key, rule, [this] { refreshPage(); });
    common::runModal(*txnrForm);
}

void MemberReminders::deleteReminder() {
    const bool expiry = page_->expiryChoice->isChecked();
    common::Grid* grid = expiry ? page_->expiryGrid : page_->eventGrid;
    common::removeCurrentRecord(
        grid,
        [&](const QVariantMap& r) {
            const qint64 key = r.value(QStringLiteral("编号")).toLongLong();
            if (expiry)
                reminders::ExpiryReminders::remove(key);
            else
                reminders::EventRules::remove(key);
            refreshPage();
        },
        QStringLiteral("确定删除该提醒吗？"));
}
