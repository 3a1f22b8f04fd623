/*
 * Shows one card's details in a read-only modal window that is built once and filled again for
 * each call. The constructor creates a label per caption; showCard overwrites all seven texts
 * before the window runs, so no value of the previously shown card remains.
 */
#include "members/hykxx.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

#include "common/dialoglayout.h"
#include "common/modal.h"
#include "data/Money.h"
#include "members/CardOperations.h"

ThykxxForm* hykxxForm = nullptr;

ThykxxForm::ThykxxForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("会员卡信息"));
    auto* form = new QFormLayout;
    // Pairs each caption with the address of a label member, so the loop creates the label and
    // stores its pointer together. A further value needs a row here and a setText in showCard.
    const std::pair<const char*, QLabel**> rows[] = {{"会员卡号：", &cardLabel},    {"会员姓名：", &nameLabel},
                                                     {"优惠方式：", &methodLabel},  {"会员等级：", &levelLabel},
                                                     {"当前余额：", &balanceLabel}, {"累计消费：", &spendingLabel},
                                                     {"其它信息：", &otherLabel}};
    for (const auto& [caption, label] : rows) {
        *label = new QLabel(this);
        (*label)->setMinimumWidth(200);
        (*label)->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(QString::fromUtf8(caption), *label);
    }
    exitButton = new QPushButton(QStringLiteral("退出"), this);
    common::layOutFormDialog(this, form, {exitButton});
    connect(exitButton, &QPushButton::clicked, this, &QDialog::accept);
}

void ThykxxForm::showCard(const members::CardRow& c) {
    cardLabel->setText(c.card);
    nameLabel->setText(c.name);
    methodLabel->setText(c.discountMethod);
    levelLabel->setText(c.level);
    balanceLabel->setText(data::Money::yuan(c.balance));
    spendingLabel->setText(data::Money::yuan(c.spending));
    otherLabel->setText(c.otherInfo);
    exitButton->setFocus();
    common::runModal(*this);
}
