/*
 * Edits one goods category in a modal dialog that serves both adding and modifying. The two entry
 * points set adding_ and id_, fill the boxes and run the dialog; save() reads these members to
 * choose the CategoryEditor call. The entry points return true when the dialog was accepted.
 */
#include "goods/splb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/editdialog.h"
#include "common/modal.h"
#include "data/GlossdeskDM.h"
#include "goods/CategoryEditor.h"

TsplbForm* splbForm = nullptr;

TsplbForm::TsplbForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("商品类别设置"));
    codeEdit = new QLineEdit(this);
    nameEdit = new QLineEdit(this);
    auto* codeLabel = new QLabel(QStringLiteral("类别编号："), this);
    auto* nameLabel = new QLabel(QStringLiteral("类别名称："), this);
    codeLabel->setBuddy(codeEdit);
    nameLabel->setBuddy(nameEdit);
    okButton = new QPushButton(QStringLiteral("确定"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);

    auto* fields = new QGridLayout;
    fields->addWidget(codeLabel, 0, 0);
    fields->addWidget(codeEdit, 0, 1);
    fields->addWidget(nameLabel, 1, 0);
    fields->addWidget(nameEdit, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* v = new QVBoxLayout(this);
    v->addLayout(fields);
    v->addLayout(buttons);
    setMinimumWidth(300);

    connect(okButton, &QPushButton::clicked, this, &TsplbForm::save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    common::enterMovesFocus(this);
}

bool TsplbForm::addCategory() {
    adding_ = true;
    // Drops the id of an earlier modify call; save() does not use it while adding_ is true.
    id_ = 0;
    codeEdit->clear();
    nameEdit->clear();
    codeEdit->setFocus();
    return common::runModal(*this) == QDialog::Accepted;
}

bool TsplbForm::modifyCategory(qint64 id, const QString& code, const QString& name) {
    adding_ = false;
    // The id identifies the category to change, since both its code and its name can be edited in
    // the boxes.
    id_ = id;
    codeEdit->setText(code);
    nameEdit->setText(name);
    codeEdit->setFocus();
    return common::runModal(*this) == QDialog::Accepted;
}

void TsplbForm::save() {
    common::acceptUnlessRefused(
        *this,
        [&] {
            const auto refusal = adding_ ? goods::CategoryEditor::add(codeEdit->text(), nameEdit->text())
                                         : goods::CategoryEditor::modify(id_, codeEdit->text(), nameEdit->text());
            // An empty refusal means the change was saved. The data set is read again before the
            // dialog is accepted, so it is already refreshed when runModal() returns to the
            // caller.
            if (!refusal) dm().ADODS_splb.reopen();
            return refusal;
        },
        {nameEdit});
}
