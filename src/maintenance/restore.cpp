/*
 * Runs the restore dialog: the chosen backup is checked first and then put in place of the live
 * database. openModal has to supply the live path and the key before restore can run. The shared
 * connection is closed and reopened on the way, so the reconnected signal tells listeners to read
 * their data again.
 */
#include "maintenance/restore.h"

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

TrestoreForm::TrestoreForm(QWidget* parent) : QDialog(parent) {
    const maintenance::PathDialog p = maintenance::layOutPathDialog(
        this, QStringLiteral("数据恢复"), QStringLiteral("恢复文件"), QStringLiteral("选择文件"), QStringLiteral("恢复"));
    fileEdit = p.edit;
    chooseButton = p.choose;
    restoreButton = p.ok;
    cancelButton = p.cancel;
    connect(chooseButton, &QPushButton::clicked, this, &TrestoreForm::chooseFile);
    connect(restoreButton, &QPushButton::clicked, this, [this] { common::runCommand([&] { restore(); }); });
}

void TrestoreForm::openModal(const QString& defaultFolder, const QString& livePath, const QString& key) {
    folder_ = defaultFolder;
    live_ = livePath;
    key_ = key;
    // The field starts with the folder alone; a file still has to be typed or picked.
    fileEdit->setText(QDir::toNativeSeparators(defaultFolder));
    common::runModal(*this);
}

void TrestoreForm::chooseFile() {
    const QString file = common::files().openFile(QStringLiteral("数据恢复"), folder_, QStringLiteral("*.clb"));
    if (!file.isEmpty()) fileEdit->setText(QDir::toNativeSeparators(file));
}

void TrestoreForm::restore() {
    const QString file = QDir::fromNativeSeparators(fileEdit->text().trimmed());
    // Runs while the connection is still open, so a refused file leaves the program working as
    // before.
    if (common::refused(maintenance::checkRestore(file, key_), {fileEdit})) return;
    const common::Check answer = maintenance::restoreFrom(dm().mainADOC, file, live_, key_);
    // A page that fails to read again says so; the answer of this command
    // still follows.
    common::runCommand([&] { Q_EMIT reconnected(); });
    // Tested after the signal because a failed restore has closed and reopened the connection too.
    // A refusal here concerns no field and leaves the dialog open.
    if (common::refused(answer)) return;
    common::warning(QStringLiteral("恭喜，您已经恢复数据成功！"));
    accept();
}
