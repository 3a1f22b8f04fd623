/*
 * Edits one card level in a modal form. prepareAdd() or prepareModify() has to run before each
 * showing, because they fill the boxes and set key_, which tells CardLevels::save whether a new
 * level or an existing one is meant. Leaving a rate or points box tidies its text through
 * CardLevels. OK validates the texts, saves them, reopens ADODS_czkdj and closes the window.
 */
#include "members/czkdj.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Command.h"
#include "common/buttonrow.h"
#include "common/editdialog.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "members/CardLevels.h"

TczkdjForm* czkdjForm = nullptr;

using members::CardLevels;

TczkdjForm::TczkdjForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("储值卡等级设置"));
    codeEdit = new QLineEdit(this);
    nameEdit = new QLineEdit(this);
    serviceRateEdit = new QLineEdit(this);
    productRateEdit = new QLineEdit(this);
    lowestEdit = new QLineEdit(this);
    highestEdit = new QLineEdit(this);
    common::numericBox(serviceRateEdit, -1, QStringLiteral("1"));
    common::numericBox(productRateEdit, -1, QStringLiteral("1"));
    common::numericBox(lowestEdit, 0, QStringLiteral("0"));
    common::numericBox(highestEdit, 0, QStringLiteral("0"));
    okButton = new QPushButton(QStringLiteral("确定"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);

    auto* grid = new QGridLayout;
    // Column 0 holds the caption and columns 1 to 3 the field. With a hint the field spans two
    // columns and the hint takes column 3, so rows with and without a hint end at the same edge.
    auto row = [&](int r, const QString& caption, QWidget* field, const QString& hint = {}) {
        auto* l = new QLabel(caption, this);
        l->setBuddy(field);
        grid->addWidget(l, r, 0, Qt::AlignRight);
        grid->addWidget(field, r, 1, 1, hint.isEmpty() ? 3 : 2);
        if (!hint.isEmpty()) grid->addWidget(new QLabel(hint, this), r, 3);
    };
    row(0, QStringLiteral("会员卡编号："), codeEdit);
    row(1, QStringLiteral("会员卡级别："), nameEdit);
    row(2, QStringLiteral("服务类折扣："), serviceRateEdit, QStringLiteral("0.8为八折"));
    row(3, QStringLiteral("产品类折扣："), productRateEdit, QStringLiteral("0.8为八折"));
    auto* lo = new QLabel(QStringLiteral("积分区间："), this);
    lo->setBuddy(lowestEdit);
    auto* hi = new QLabel(QStringLiteral("至"), this);
    hi->setBuddy(highestEdit);
    // The points range is laid out by hand because it needs two boxes in one row: lowest in column
    // 1, the joining label in 2, highest in 3.
    grid->addWidget(lo, 4, 0, Qt::AlignRight);
    grid->addWidget(lowestEdit, 4, 1);
    grid->addWidget(hi, 4, 2, Qt::AlignCenter);
    grid->addWidget(highestEdit, 4, 3);
    auto* buttons = common::buttonRow({okButton, cancelButton});
    auto* v = new QVBoxLayout(this);
    v->addLayout(grid);
    v->addLayout(buttons);

    // The lambda copies the pointer e, since the loop variable is gone by the time the signal
    // fires. Text set by setText does not raise editingFinished, so the handler does not call
    // itself.
    for (QLineEdit* e : {serviceRateEdit, productRateEdit})
        connect(e, &QLineEdit::editingFinished, this, [e] { e->setText(CardLevels::leaveRate(e->text())); });
    for (QLineEdit* e : {lowestEdit, highestEdit})
        connect(e, &QLineEdit::editingFinished, this, [e] { e->setText(CardLevels::leavePoints(e->text())); });
    connect(okButton, &QPushButton::clicked, this, &TczkdjForm::save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    common::enterMovesFocus(this);
}

void TczkdjForm::prepareAdd() {
    codeEdit->clear();
    nameEdit->clear();
    serviceRateEdit->setText(QStringLiteral("1.00"));
    productRateEdit->setText(QStringLiteral("1.00"));
    lowestEdit->clear();
    highestEdit->clear();
    // A negative key marks a new level; adding() tests for it. Without this line the key of the
    // level modified last would remain.
    key_ = -1;
    codeEdit->setFocus();
}

void TczkdjForm::prepareModify() {
    auto& ds = dm().ADODS_czkdj;
    codeEdit->setText(ds.field(QStringLiteral("会员卡编号")).toString());
    nameEdit->setText(ds.field(QStringLiteral("会员卡等级")).toString());
    serviceRateEdit->setText(data::Money::fixed2(ds.field(QStringLiteral("服务折扣")).toDouble()));
    productRateEdit->setText(data::Money::fixed2(ds.field(QStringLiteral("产品折扣")).toDouble()));
    // The column marked 上 holds the lower end of the range and the one marked 下 the upper end.
    lowestEdit->setText(QString::number(ds.field(QStringLiteral("积分区间（上）")).toLongLong()));
    highestEdit->setText(QString::number(ds.field(QStringLiteral("积分区间（下）")).toLongLong()));
    // The row's key is kept from here on, so the save does not depend on which row is current
    // later.
    key_ = ds.field(QStringLiteral("编号")).toLongLong();
    codeEdit->setFocus();
}

void TczkdjForm::save() {
    members::LevelInput in{codeEdit->text(),        nameEdit->text(),   serviceRateEdit->text(),
                           productRateEdit->text(), lowestEdit->text(), highestEdit->text()};
    const auto refusal = CardLevels::validate(in);
    // The texts go back into the boxes before the refusal is looked at, so the user sees the
    // values as they stand after validation even when one is refused.
    serviceRateEdit->setText(in.serviceRate);
    productRateEdit->setText(in.productRate);
    lowestEdit->setText(in.lowest);
    highestEdit->setText(in.highest);
    // The boxes are listed in the order in which LevelInput was filled above; keep the two lists
    // in step.
    if (common::refused(refusal, {codeEdit, nameEdit, serviceRateEdit, productRateEdit, lowestEdit, highestEdit})) return;
    // When the command does not succeed the window stays open with the typed values, and the list
    // is not reopened.
    if (!common::runCommand([&] { CardLevels::save(in, key_); })) return;
    dm().ADODS_czkdj.reopen();
    accept();
}
