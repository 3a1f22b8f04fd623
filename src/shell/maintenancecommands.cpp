/*
 * Builds the maintenance dialogs once and ties their opening to the main window's commands. The
 * handlers run later, behind the command's permission check, and look up paths and password at
 * that moment, not when they are connected. Restore and compaction signal a reopened connection,
 * which makes the pages read their data again. Backup, restore and compaction open only if the
 * database is a file.
 */
#include "shell/maintenancecommands.h"

#include "common/Messages.h"
#include "data/DatabaseFile.h"
#include "data/GlossdeskDM.h"
#include "maintenance/backup.h"
#include "maintenance/czsz.h"
#include "maintenance/restore.h"
#include "maintenance/sjql.h"
#include "maintenance/sjys.h"
#include "maintenance/userinfo.h"
#include "members/memberpage.h"
#include "shell/Settings.h"
#include "shell/mainform.h"

namespace shell {

void connectMaintenance(TmainForm* main) {
    czszForm = new TczszForm(main);
    auto* userinfo = new TuserinfoForm(main);
    auto* backup = new TbackupForm(main);
    auto* restore = new TrestoreForm(main);
    auto* compaction = new TsjysForm(main);
    auto* cleanup = new TsjqlForm(main);
    QObject::connect(restore, &TrestoreForm::reconnected, main, &TmainForm::reloadData);
    QObject::connect(compaction, &TsjysForm::reconnected, main, &TmainForm::reloadData);
    QObject::connect(cleanup, &TsjqlForm::cleared, main, [] { memberPage->clearPage(); });

    // The handlers copy these helpers through [=], since the locals are gone when a command runs.
    const auto backupFolder = [] { return Settings::dataDir() + QStringLiteral("/backup"); };
    // The file the connection has open is the one to work on.
    const auto livePath = [] {
        // An empty path falls back to the configured one, so restore and compaction still get a
        // target.
        const QString open = dm().mainADOC.path();
        return open.isEmpty() ? Settings::databasePath() : open;
    };
    main->setCommandHandler(QStringLiteral("操作权限"), [] { czszForm->openModal(); });
    main->setCommandHandler(QStringLiteral("用户信息"), [main, userinfo] {
        // Without a name from edit(), caption and status panel stay as they are.
        if (const auto name = userinfo->edit()) main->showShop(*name);
    });
    // A server desk has no file to copy or rewrite: the windows would only fail.
    const auto onFile = [] {
        if (!dm().mainADOC.isServer()) return true;
        common::warning(data::kServerKeepsItsOwnCopies);
        return false;
    };
    main->setCommandHandler(QStringLiteral("数据备份"), [=] {
        if (onFile()) backup->openModal(backupFolder(), Settings::databasePassword());
    });
    main->setCommandHandler(QStringLiteral("数据恢复"), [=] {
        if (onFile()) restore->openModal(backupFolder(), livePath(), Settings::databasePassword());
    });
    main->setCommandHandler(QStringLiteral("数据压缩"), [=] {
        if (onFile()) compaction->openModal(livePath(), Settings::databasePassword());
    });
    // No onFile test here: clearing opens on a server too.
    main->setCommandHandler(QStringLiteral("数据清理"), [=] { cleanup->openModal(); });
}

}  // namespace shell
