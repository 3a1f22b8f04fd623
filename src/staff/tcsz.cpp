/*
 * Asks for one employee's share in a modal dialog and accepts it only if it fits into what remains
 * of the line's commission. ask() sets the wording and the limit, runs the window and returns
 * result_, which okClick alone fills. The same window serves one call after another, so ask()
 * renews the state each time.
 */
#include "staff/tcsz.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Messages.h"
#include "common/modal.h"
#include "data/Money.h"
#include "common/dialoglayout.h"
#include "common/editdialog.h"
#include "common/formkeys.h"
#include <QFormLayout>
#include "staff/Commission.h"

TtcszForm* tcszForm = nullptr;

TtcszForm::TtcszForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("多员工提成设置"));
    infoLabel = new QLabel(this);
    infoLabel->setWordWrap(true);
    fieldLabel = new QLabel(this);
    shareEdit = new QLineEdit(this);
    common::numericBox(shareEdit, -1, QStringLiteral("0"));
    fieldLabel->setBuddy(shareEdit);
    shareEdit->setAccessibleName(QStringLiteral("本员工提成比例"));
    unitLabel = new QLabel(this);
    okButton = new QPushButton(QStringLiteral("确定"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    auto* field = new QHBoxLayout;
    field->addWidget(shareEdit);
    field->addWidget(unitLabel);
    auto* form = new QFormLayout;
    form->addRow(infoLabel);
    form->addRow(fieldLabel, field);
    infoLabel->setMinimumWidth(330);
    common::layOutFormDialog(this, form, {okButton, cancelButton});
    common::enterMovesFocus(this);

    connect(okButton, &QPushButton::clicked, this, &TtcszForm::okClick);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// The text shown and offered as the default comes from fixed2, while okClick checks the entry
// against remaining_, which keeps the value as passed in.
std::optional<double> TtcszForm::ask(int type, int given, double remaining) {
    remaining_ = remaining;
    const QString left = data::Money::fixed2(remaining);
    if (type == 1) {
        infoLabel->setText(QStringLiteral("该商品已有%1个员工参与提成，提成比例还剩").arg(given) + left +
                           QStringLiteral("%。"));
        fieldLabel->setText(QStringLiteral("本员工提成比例："));
        // okClick passes the accessible name on as the name of the entry, so it has to change with
        // the type as the visible caption does.
        shareEdit->setAccessibleName(QStringLiteral("本员工提成比例"));
        unitLabel->setText(QStringLiteral("%"));
    } else {
        infoLabel->setText(QStringLiteral("该商品已有%1个员工参与提成，提成金额还剩").arg(given) + left +
                           QStringLiteral("元。"));
        fieldLabel->setText(QStringLiteral("本员工提成金额："));
        shareEdit->setAccessibleName(QStringLiteral("本员工提成金额"));
        unitLabel->setText(QStringLiteral("元"));
    }
    shareEdit->setText(left);
    shareEdit->setFocus();
    // Emptied before the window runs; otherwise a cancelled window would return the share accepted
    // the time before.
    result_.reset();
    common::runModal(*this);
    return result_;
}

void TtcszForm::okClick() {
    // A blank box is read as the number 0, not as a missing entry.
    if (shareEdit->text().trimmed().isEmpty()) shareEdit->setText(QStringLiteral("0"));
    // The box takes a share of a rate or an amount as finely as typed.
    data::NumberBox rule;
    rule.decimals = 6;
    rule.kind = QStringLiteral("数字");
    const std::optional<double> share = common::amountOf(shareEdit, shareEdit->accessibleName(), rule);
    // Without a number the window stays open and result_ stays empty.
    if (!share) return;
    // With 30 remaining, 30.01 is over the limit: the warning is shown, the focus returns to the
    // box and the window stays open for another entry.
    if (staff::CommissionSplit::exceeds(*share, remaining_)) {
        common::warning(QStringLiteral("员工的提成金额或比例不能超过该商品的剩余提成！"));
        shareEdit->setFocus();
        return;
    }
    result_ = *share;
    accept();
}
