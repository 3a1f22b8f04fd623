/*
 * Carries out the member page's add, modify and delete requests for reminders, which arrive as
 * signals connected in the constructor. The page tells whether its expiry list or its event list
 * is in view, and that answer picks the data set a chosen row is read from and the code that
 * handles it: expiry reminders go to dqtxszForm, event rules to txnrForm. Both dialogs are shared
 * globals, so the matching prepare call has to come before runModal. They are handed refreshPage
 * as a callback, while a deletion calls it directly.
 */
#include "reminders/memberreminders.h"

#include <optional>

#include "common/Command.h"
#include "common/Messages.h"
#include "common/grid.h"
#include "common/modal.h"
#include "data/DateText.h"
#include "data/GlossdeskDM.h"
#include "members/MemberLookup.h"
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

namespace {

// The list the tab shows, as its data set: a command reads the chosen row
// from the data set's cursor, not from the page's grids.
data::Dataset& shownList(bool expiry) { return expiry ? dm().ADOQ_xfdqtx : dm().ADODS_tmpgrtx; }

}  // namespace

void MemberReminders::addReminder() {
    const QString card = page_->shownCard();
    if (card.isEmpty()) {
        common::warning(QStringLiteral("不能增加提醒，请首先选择会员！"));
        return;
    }
    if (page_->showsExpiryReminders()) {
        dqtxszForm->prepareAdd(card, [this] { refreshPage(); });
        common::runModal(*dqtxszForm);
        return;
    }
    // The name is read from the row, not from the page's labels.
    std::optional<members::ShownMember> member;
    // A failed lookup ends the command before the dialog opens. A lookup that succeeds without
    // finding a member leaves the optional empty, and the dialog then opens with an empty name.
    if (!common::runCommand([&] { member = members::MemberLookup::shown(card); })) return;
    txnrForm->prepareAddFor(card, member ? member->name : QString(), [this] { refreshPage(); });
    common::runModal(*txnrForm);
}

void MemberReminders::modifyReminder() {
    const bool expiry = page_->showsExpiryReminders();
    const QVariantMap row = common::cursorRecord(shownList(expiry));
    // With no row to work on the map is empty, and the command ends without a message.
    if (row.isEmpty()) return;
    const QString card = page_->shownCard();
    auto text = [&row](const char* column) { return row.value(QString::fromUtf8(column)).toString(); };
    const qint64 key = row.value(QStringLiteral("编号")).toLongLong();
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
    reminders::EventRule rule = reminders::EventRule::fromRow(row);
    rule.card = card;  // the member's own list has no card column
    txnrForm->prepareModify(key, rule, [this] { refreshPage(); });
    common::runModal(*txnrForm);
}

void MemberReminders::deleteReminder() {
    const bool expiry = page_->showsExpiryReminders();
    // The flag is read once, so the row and the remover belong to the same list. Both lists name
    // their key column 编号, but a key means something only within its own list.
    common::removeRecord(
        common::cursorRecord(shownList(expiry)), {},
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
