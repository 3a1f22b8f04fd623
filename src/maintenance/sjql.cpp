/*
 * Runs the one-click cleanup of the business records behind a modal dialog. The start button
 * passes through common::runCommand into clearData, which shows a progress window, clears the
 * records, emits cleared and then closes the dialog as accepted.
 */
#include "maintenance/sjql.h"

#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "common/Command.h"
#include "common/Messages.h"
#include "common/modal.h"
#include "maintenance/DataCleanup.h"
#include "maintenance/maintenancewindows.h"
#include "maintenance/ysgc.h"

TsjqlForm::TsjqlForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("数据清理"));
    startButton = new QPushButton(QStringLiteral("开始清理"), this);
    startButton->setMinimumHeight(48);
    startButton->setStyleSheet(QStringLiteral("color: red; font-size: 20px;"));
    // The cleanup keeps the recharge records and the held tickets; the note
    // says so.
    note = maintenance::redNote(
        {QStringLiteral("    系统数据只能清理一次，请慎重使"), QStringLiteral("用本功能。本功能清除会员消费、兑换"),
         QStringLiteral("商品、事件提醒、到期提醒、商品进退"), QStringLiteral("单、员工提成等信息。未结帐的挂单、"),
         QStringLiteral("会员充值记录和系统各项基本档案各项"), QStringLiteral("数据不在清理范围，继续保留，如需清"),
         QStringLiteral("除请用户自行删除。")},
        this);
    auto* v = new QVBoxLayout(this);
    v->addWidget(startButton);
    v->addWidget(note);
    resize(sizeHint().width(), 280);
    connect(startButton, &QPushButton::clicked, this, [this] { common::runCommand([&] { clearData(); }); });
}

void TsjqlForm::openModal() { common::runModal(*this); }

void TsjqlForm::clearData() {
    {
        // The inner block ends the progress window's life before the finishing message appears. If
        // clearAllRecords throws, it goes away as well, and neither cleared nor accept is reached.
        TysgcForm progress(QStringLiteral("清理数据"), QStringLiteral("正在清理，请稍候......"), this);
        progress.showNow();
        maintenance::clearAllRecords();
    }
    Q_EMIT cleared();
    common::warning(QStringLiteral("数据清理完毕！"));
    accept();
}
