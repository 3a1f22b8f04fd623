/*
 * Runs the backup dialog: it takes a target folder, hands it with the database key to
 * maintenance::backUp and closes after success. openModal has to supply the key before the backup
 * button can be used. A refused backup leaves the dialog open for another path.
 */
#include "maintenance/backup.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include "common/Command.h"
#include "common/Messages.h"
#include "common/editdialog.h"
#include "common/files.h"
#include "common/modal.h"
#include "data/GlossdeskDM.h"
#include "maintenance/DatabaseCopies.h"
#include "maintenance/maintenancewindows.h"

TbackupForm::TbackupForm(QWidget* parent) : QDialog(parent) {
    const maintenance::PathDialog p = maintenance::layOutPathDialog(
        this, QStringLiteral("数据备份"), QStringLiteral("备份路径"), QStringLiteral("选择路径"), QStringLiteral("备份"));
    // The widgets already belong to the dialog; these members are plain pointers for the handlers.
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
    // An empty answer means nothing was picked, so the typed path stays.
    if (!dir.isEmpty()) folderEdit->setText(QDir::toNativeSeparators(dir));
}

void TbackupForm::backup() {
    // The field shows the platform's separators, while QDir works with "/": on Windows "D:\copies"
    // becomes "D:/copies".
    const QString folder = QDir::fromNativeSeparators(folderEdit->text());
    if (common::refused(maintenance::backUp(dm().mainADOC, folder, key_), {folderEdit})) return;
    common::warning(QStringLiteral("恭喜，您已经备份数据成功！"));
    accept();
}
