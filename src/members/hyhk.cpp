/*
 * Moves a member to a new card number through a modal form. changeCard() shows the old card's
 * data, empties the input boxes and blocks until the window closes; its result is changed_, which
 * okClick() sets only after CardOperations::change has gone through without a refusal. The card
 * number kept in card_ links the two, so the change applies to the card that was shown.
 */
#include "members/hyhk.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Command.h"
#include "common/Messages.h"
#include "common/buttonrow.h"
#include "common/editdialog.h"
#include "common/modal.h"
#include "data/Money.h"
#include "members/CardOperations.h"

ThyhkForm* hyhkForm = nullptr;

using members::CardOperations;

ThyhkForm::ThyhkForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("会员换卡"));
    auto* box = new QGroupBox(QStringLiteral("会员卡信息"), this);
    auto* info = new QFormLayout(box);
    // Each entry pairs a caption with the address of the member pointer to fill, so the loop both
    // creates the label and stores it. A new label needs only a new entry; the captions are narrow
    // literals and therefore pass through fromUtf8.
    const std::pair<const char*, QLabel**> rows[] = {{"会员卡号：", &cardLabel},    {"会员姓名：", &nameLabel},
                                                     {"优惠方式：", &methodLabel},  {"会员等级：", &levelLabel},
                                                     {"卡内余额：", &balanceLabel}, {"累计消费：", &spendingLabel}};
    for (const auto& [caption, label] : rows) {
        *label = new QLabel(box);
        info->addRow(QString::fromUtf8(caption), *label);
    }
    auto* form = new QFormLayout;
    const std::pair<const char*, QLineEdit**> edits[] = {{"新的卡号：", &newCardEdit},
                                                         {"旧卡密码：", &oldPasswordEdit},
                                                         {"新卡密码：", &newPasswordEdit},
                                                         {"确认密码：", &confirmEdit}};
    for (const auto& [caption, edit] : edits) {
        *edit = new QLineEdit(this);
        form->addRow(QString::fromUtf8(caption), *edit);
    }
    for (QLineEdit* e : {oldPasswordEdit, newPasswordEdit, confirmEdit}) e->setEchoMode(QLineEdit::Password);
    okButton = new QPushButton(QStringLiteral("确定"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    auto* v = new QVBoxLayout(this);
    v->addWidget(box);
    v->addLayout(form);
    v->addLayout(common::buttonRow({okButton, cancelButton}));
    setMinimumWidth(340);
    common::enterMovesFocus(this);
    connect(okButton, &QPushButton::clicked, this, &ThyhkForm::okClick);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

bool ThyhkForm::changeCard(const members::CardRow& c) {
    card_ = c.card;
    // The window can be used again, so a success from an earlier run must not leak into this
    // result.
    changed_ = false;
    cardLabel->setText(c.card);
    nameLabel->setText(c.name);
    methodLabel->setText(c.discountMethod);
    levelLabel->setText(c.level);
    balanceLabel->setText(data::Money::fixed2(c.balance) + QStringLiteral("元"));
    spendingLabel->setText(data::Money::fixed2(c.spending) + QStringLiteral("元"));
    // Passwords typed for the previous card are removed before the window appears.
    for (QLineEdit* e : {newCardEdit, oldPasswordEdit, newPasswordEdit, confirmEdit}) e->clear();
    newCardEdit->setFocus();
    common::runModal(*this);
    // Cancelling leaves this false, because only okClick() sets it.
    return changed_;
}

void ThyhkForm::okClick() {
    // The old card comes from card_, not from the label, and the four typed texts go over
    // untrimmed.
    const members::CardChange ch{card_, newCardEdit->text(), oldPasswordEdit->text(), newPasswordEdit->text(),
                                 confirmEdit->text()};
    common::Check refused;
    // The refusal leaves the lambda through the captured variable, because runCommand's own result
    // only says whether to go on. On false the window stays open with its input.
    if (!common::runCommand([&] { refused = CardOperations::change(ch); })) return;
    if (refused) {
        common::show(*refused);
        QLineEdit* fields[] = {newCardEdit, oldPasswordEdit, newPasswordEdit};
        // Field 0 is the new card, 1 the old password, 2 the new password. Any other number, such
        // as -1 or 3, shows the message but leaves the focus where it is.
        if (refused->field >= 0 && refused->field < 3) fields[refused->field]->setFocus();
        return;
    }
    // Set before accept(), which ends the modal run and lets changeCard() return it.
    changed_ = true;
    common::warning(QStringLiteral("会员换卡成功！"));
    accept();
}
