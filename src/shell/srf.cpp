#include "shell/srf.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "common/dialoglayout.h"
#include "shell/IniFile.h"
#include "shell/InputMethods.h"

TsrfForm::TsrfForm(const QString& iniPath, QWidget* parent) : QDialog(parent), iniPath_(iniPath) {
    setWindowTitle(QStringLiteral("设置输入法"));
    methodBox = new QComboBox(this);
    methodBox->setEditable(false);  // a pick-list: no free typing
    methodBox->setAccessibleName(QStringLiteral("请选择输入法："));
    for (const shell::InputMethod& m : shell::inputMethods().installed()) methodBox->addItem(m.name, m.key);
    methodBox->setCurrentIndex(-1);  // nothing chosen at the first opening
    methodBox->setMinimumWidth(240);
    auto* caption = new QLabel(QStringLiteral("请选择输入法："), this);
    caption->setBuddy(methodBox);
    note = new QLabel(QStringLiteral("注：软件重启后输入法设置生效！"), this);
    note->setStyleSheet(QStringLiteral("color: red"));
    okButton = new QPushButton(QStringLiteral("确定"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    auto* form = new QFormLayout;
    form->addRow(caption, methodBox);
    form->addRow(note);
    common::layOutFormDialog(this, form, {okButton, cancelButton});
    // Enter presses "确定"; Esc closes like "取消".
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &TsrfForm::save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TsrfForm::save() {
    // The choice takes effect at the next start; nothing changes now.
    shell::IniFile(iniPath_).setInput(methodBox->currentText().trimmed());
    accept();
}

void TsrfForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Centred on the screen, not on the main window.
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}
