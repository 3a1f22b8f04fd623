/*
 * Compacts the live database file from a modal dialog and tells the other pages to read again.
 * openModal keeps the path and key, the start button leads to compact, and the outcome is held
 * until reconnected has been emitted.
 */
#include "maintenance/sjys.h"

#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "common/Command.h"
#include "common/Messages.h"
#include "common/editdialog.h"
#include "common/modal.h"
#include "data/GlossdeskDM.h"
#include "maintenance/DatabaseCopies.h"
#include "maintenance/maintenancewindows.h"
#include "maintenance/ysgc.h"

TsjysForm::TsjysForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("数据压缩"));
    startButton = new QPushButton(QStringLiteral("开始压缩"), this);
    startButton->setMinimumHeight(48);
    QFont f = startButton->font();
    f.setPointSize(f.pointSize() + 6);
    startButton->setFont(f);
    note = maintenance::redNote(
        {QStringLiteral("    随着输入数据的增多，数据库文件"), QStringLiteral("自然会相应加大。本系统具有数据压缩"),
         QStringLiteral("功能，以便于更快地搜索数据。用户在"), QStringLiteral("使用本功能前必须关闭主窗口以外的其"),
         QStringLiteral("它所有窗口。")},
        this);
    auto* v = new QVBoxLayout(this);
    v->addWidget(startButton);
    v->addWidget(note);
    resize(sizeHint().width(), 260);
    connect(startButton, &QPushButton::clicked, this, [this] { common::runCommand([&] { compact(); }); });
}

void TsjysForm::openModal(const QString& livePath, const QString& key) {
    // The click handler calls compact without arguments, so the path and key have to be stored
    // before the dialog opens.
    live_ = livePath;
    key_ = key;
    common::runModal(*this);
}

void TsjysForm::compact() {
    common::Check answer;
    {
        TysgcForm progress(QStringLiteral("压缩数据"), QStringLiteral("正在压缩，请稍候......"), this);
        progress.showNow();
        // The answer is only kept here, because reconnected must go out after a refusal just as
        // after a success.
        answer = maintenance::compact(dm().mainADOC, live_, key_);
    }
    // A page that fails to read again says so; the answer of this command
    // still follows.
    common::runCommand([&] { Q_EMIT reconnected(); });
    // A refusal leaves the dialog open, without the success message.
    if (common::refused(answer)) return;
    common::warning(QStringLiteral("恭喜，您已经压缩数据成功！"));
    accept();
}
