/*
 * One window serves both for adding and for changing an employee. addEmployee() and
 * modifyEmployee() set adding_ and id_ and fill the boxes before the window runs, and save() reads
 * them to choose the write. A successful write also reopens the shared list ADODS_ygxx, so callers
 * need not refresh it.
 */
#include "staff/ygsz.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/editdialog.h"
#include "common/modal.h"
#include "data/GlossdeskDM.h"

TygszForm* ygszForm = nullptr;

TygszForm::TygszForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("员工设置"));
    auto* grid = new QGridLayout;
    int row = 0;
    auto place = [&](const QString& caption) {
        auto* box = new QLineEdit(this);
        auto* label = new QLabel(caption, this);
        label->setBuddy(box);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        ++row;
        return box;
    };
    nameEdit = place(QStringLiteral("员工姓名："));
    positionEdit = place(QStringLiteral("所任职务："));
    phoneEdit = place(QStringLiteral("联系电话："));
    addressEdit = place(QStringLiteral("联系地址："));
    remarkEdit = place(QStringLiteral("备    注："));
    grid->setColumnMinimumWidth(1, 240);

    okButton = new QPushButton(QStringLiteral("确定"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* v = new QVBoxLayout(this);
    v->addLayout(grid);
    v->addLayout(buttons);

    connect(okButton, &QPushButton::clicked, this, &TygszForm::save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    common::enterMovesFocus(this);
}

// An empty form clears what the previous run left in the boxes.
void TygszForm::fill(const staff::EmployeeForm& f) {
    nameEdit->setText(f.name);
    positionEdit->setText(f.position);
    phoneEdit->setText(f.phone);
    addressEdit->setText(f.address);
    remarkEdit->setText(f.remark);
}

bool TygszForm::addEmployee() {
    adding_ = true;
    id_ = 0;
    fill({});
    // An earlier modifyEmployee() leaves the name box read-only, so adding has to unlock it.
    nameEdit->setReadOnly(false);
    nameEdit->setFocus();
    return common::runModal(*this) == QDialog::Accepted;
}

bool TygszForm::modifyEmployee(qint64 id, const staff::EmployeeForm& current) {
    adding_ = false;
    id_ = id;
    fill(current);
    // Commission rows refer to the employee by name.
    nameEdit->setReadOnly(true);
    // The name is locked here, so typing starts at the first box that can be changed.
    positionEdit->setFocus();
    return common::runModal(*this) == QDialog::Accepted;
}

void TygszForm::save() {
    // The order must match the fields of EmployeeForm, since the compiler cannot tell one string
    // from another.
    const staff::EmployeeForm f{nameEdit->text(), positionEdit->text(), phoneEdit->text(), addressEdit->text(),
                                remarkEdit->text()};
    // The single box listed at the end belongs to EmployeeEditor::Name, the one field a refusal
    // can concern.
    common::acceptUnlessRefused(*this,
                                [&] {
                                    const auto refusal = adding_ ? staff::EmployeeEditor::add(f)
                                                                 : staff::EmployeeEditor::modify(id_, f);
                                    // A refused save has written nothing, so the list is left as
                                    // it is.
                                    if (!refusal) dm().ADODS_ygxx.reopen();
                                    return refusal;
                                },
                                {nameEdit});
}
