/*
 * Asks whether a refund goes out in cash or back onto the stored-value card. The constructor
 * explains both ways above two exclusive radio buttons; ask() runs the dialog and turns the choice
 * into a RefundWay, without moving any money itself.
 */
#include "sales/xztkfs.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/buttonrow.h"
#include "common/modal.h"

TxztkfsForm* xztkfsForm = nullptr;

TxztkfsForm::TxztkfsForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("选择退款方式"));
    auto* note = new QGroupBox(QStringLiteral("说明："), this);
    auto* nv = new QVBoxLayout(note);
    for (const char* line : {"选择现金方式，确定后将本次消费金额以现金形式返回给客户。",
                             "选择储值卡方式，本次消费金额将会全部返回到储值卡余额中。"}) {
        auto* l = new QLabel(QString::fromUtf8(line), note);
        l->setWordWrap(true);
        nv->addWidget(l);
    }
    cashRadio = new QRadioButton(QStringLiteral("现金"), this);
    storedRadio = new QRadioButton(QStringLiteral("储值卡"), this);
    auto* group = new QButtonGroup(this);
    group->addButton(cashRadio);
    group->addButton(storedRadio);
    auto* choices = new QHBoxLayout;
    choices->addWidget(cashRadio);
    choices->addWidget(storedRadio);
    choices->addStretch();
    okButton = new QPushButton(QStringLiteral("确定"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    auto* v = new QVBoxLayout(this);
    v->addWidget(note);
    v->addLayout(choices);
    v->addLayout(common::buttonRow({okButton, cancelButton}));
    setFixedWidth(380);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<sales::RefundWay> TxztkfsForm::ask() {
    // The dialog object keeps its last choice between calls, so cash is selected again at each
    // opening.
    cashRadio->setChecked(true);
    cashRadio->setFocus();
    // Any way out other than the OK button ends up here as a cancelled refund, whichever radio
    // button was selected.
    if (common::runModal(*this) != QDialog::Accepted) return std::nullopt;
    // The group is exclusive and starts with cash checked, so a stored-value button that is off
    // means cash.
    return storedRadio->isChecked() ? sales::RefundWay::StoredValue : sales::RefundWay::Cash;
}
