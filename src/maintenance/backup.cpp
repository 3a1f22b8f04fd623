#include "maintenance/backup.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include "common/Command.h"
#include "common/Messages.h"
#include "common/files.h"
#include "common/modal.h"
#include "data/DatabaseFile.h"
#include "data/GlossdeskDM.h"
#include "maintenance/maintenancewindows.h"

TbackupForm::TbackupForm(QWidget* parent) : QDialog(parent) {
    const maintenance::PathDialog p = maintenance::layOutPathDialog(
        this, QStringLiteral("数据备份"), QStringLiteral("备份路径"), QStringLiteral("选择路径"), QStringLiteral("备份"));
    folderEdit = p.edit;
    chooseButton = p.choose;
    backupButton = p.ok;
    cancelButton = p.cancel;
    connect(chooseButton, &QPushButton::clicked, this, &TbackupForm::choosePath);
    connect(backupButton, &QPushButton::clicked, this, [this] { common::runCommand([&] { backup(); }); });
}

void TbackupForm::openModal(const QString& defaultFolder, const QString& key) {
    key_ = key;
    folderEdit->setText(QDir::toNativeSeparators(defaultFolder));
    common::runModal(*this);
}

void TbackupForm::choosePath() {
    const QString dir = common::files().pickDirectory(QStringLiteral("硬盘备份路径选择"), folderEdit->text());
    if (!dir.isEmpty()) folderEdit->setText(QDir::toNativeSeparators(dir));
}

void TbackupForm::backup() {
    // The folder as typed: a missing one is reported, never created here.
    const QString folder = QDir::fromNativeSeparators(folderEdit->text());
    if (folder.isEmpty() || !QDir(folder).exists()) {
        common::error(QStringLiteral("备份失败：备份路径不存在！"));
        folderEdit->setFocus();
        return;
    }
    try {
        data::backupDatabase(dm().mainADOC, QDir(folder).filePath(QStringLiteral("mry.clb")), key_);
    } catch (const data::DbError& e) {
        common::error(QStringLiteral("备份失败：") + e.text());
        return;
    }
    common::warning(QStringLiteral("恭喜，您已经备份数据成功！"));
    accept();
}
