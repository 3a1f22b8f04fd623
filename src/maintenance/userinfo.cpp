/*
 * Edits the shop's stored company details in a modal form. edit loads the details into the boxes
 * and runs the dialog; the OK button calls save, which writes them and leaves the trimmed name in
 * saved_. edit hands that name back only when the dialog ended as accepted.
 */
#include "maintenance/userinfo.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/editdialog.h"
#include "common/modal.h"
#include "maintenance/CompanyInfo.h"

TuserinfoForm::TuserinfoForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("公司信息设置"));
    auto* group = new QGroupBox(QStringLiteral("公司信息"), this);
    auto* form = new QFormLayout(group);
    // Builds one captioned row and returns its box. The accessible name repeats the caption so
    // that assistive tools can announce the box.
    const auto field = [&](const QString& caption) {
        auto* edit = new QLineEdit(group);
        auto* label = new QLabel(caption, group);
        label->setBuddy(edit);
        edit->setAccessibleName(caption);
        form->addRow(label, edit);
        return edit;
    };
    nameEdit = field(QStringLiteral("公司名称："));
    phoneEdit = field(QStringLiteral("公司电话："));
    emailEdit = field(QStringLiteral("电子邮箱："));
    webEdit = field(QStringLiteral("公司网址："));
    addressEdit = field(QStringLiteral("公司地址："));
    okButton = new QPushButton(QStringLiteral("确定"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    // A QDialog lets an auto-default button answer the Enter key; with that switched off, Enter in
    // a box cannot save or cancel.
    okButton->setAutoDefault(false);
    cancelButton->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* v = new QVBoxLayout(this);
    v->addWidget(group);
    v->addLayout(buttons);
    setMinimumWidth(360);
    connect(okButton, &QPushButton::clicked, this, &TuserinfoForm::save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    common::enterMovesFocus(this);
}

std::optional<QString> TuserinfoForm::edit() {
    const maintenance::CompanyInfo info = maintenance::loadCompanyInfo();
    nameEdit->setText(info.name);
    phoneEdit->setText(info.phone);
    emailEdit->setText(info.email);
    webEdit->setText(info.web);
    addressEdit->setText(info.address);
    nameEdit->setFocus();
    // Cancelling returns before saved_ is read, so a name left from an earlier save is not
    // reported.
    if (common::runModal(*this) != QDialog::Accepted) return std::nullopt;
    return saved_;
}

void TuserinfoForm::save() {
    common::acceptUnlessRefused(*this,
                                [&] {
                                    // The values are matched by position, so their order has to
                                    // follow the members of CompanyInfo.
                                    const maintenance::CompanyInfo typed{nameEdit->text(), phoneEdit->text(),
                                                                         emailEdit->text(), webEdit->text(),
                                                                         addressEdit->text()};
                                    const common::Check refusal = maintenance::saveCompanyInfo(typed);
                                    // An empty Check means the details were stored; only then is
                                    // the name remembered.
                                    if (!refusal) saved_ = typed.name.trimmed();
                                    return refusal;
                                },
                                {nameEdit});
}
