#include "maintenance/restore.h"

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
    fileEdit->setText(QDir::toNativeSeparators(defaultFolder));
    common::runModal(*this);
}

void TrestoreForm::chooseFile() {
    const QString file = common::files().openFile(QStringLiteral("数据恢复"), folder_, QStringLiteral("*.clb"));
    if (!file.isEmpty()) fileEdit->setText(QDir::toNativeSeparators(file));
}

void TrestoreForm::restore() {
    const QString file = QDir::fromNativeSeparators(fileEdit->text().trimmed());
    if (file.isEmpty()) {
        common::error(QStringLiteral("恢复文件名称不能为空！"));
        fileEdit->setFocus();
        return;
    }
    // The chosen file is examined first: a foreign, wrongly keyed or damaged
    // one never replaces the live database.
    const QString problem = data::checkDatabaseFile(file, key_);
    if (!problem.isEmpty()) {
        common::error(QStringLiteral("恢复失败，数据库未改变：") + problem);
        return;
    }
    data::Connection& c = dm().mainADOC;
    c.close();
    QString failure;
    try {
        data::restoreDatabase(file, live_, key_, [&] { c.open(live_, key_); });
    } catch (const data::DbError& e) {
        failure = e.text();
    }
    if (!c.isOpen()) {
        try {
            c.open(live_, key_);
        } catch (const data::DbError& e) {
            failure += QLatin1Char('\n') + e.text();
        }
    }
    // A page that fails to read again says so; the answer of this command
    // still follows.
    common::runCommand([&] { Q_EMIT reconnected(); });
    if (!failure.isEmpty()) {
        common::error(QStringLiteral("恢复失败，数据库未改变：") + failure);
        return;
    }
    common::warning(QStringLiteral("恭喜，您已经恢复数据成功！"));
    accept();
}
