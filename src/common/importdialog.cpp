/*
 * Runs a spreadsheet import from picking the file to closing the dialog. The click handler takes
 * the path from the field, reads the sheet, then hands its rows to the subclass's importSheet
 * inside a command while a progress window follows along. Each failure on that road returns early
 * with the dialog still open, so the operator can correct the file or path and try again. Success
 * sets imported_, which run() returns once the modal loop ends.
 */
#include "common/importdialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Command.h"
#include "common/Messages.h"
#include "common/Places.h"
#include "common/SheetFile.h"
#include "common/buttonrow.h"
#include "common/editdialog.h"
#include "common/files.h"
#include "common/modal.h"

namespace common {

ImportProgressWindow::ImportProgressWindow() : dialog_(new QProgressDialog(QApplication::activeWindow())) {
    dialog_->setWindowTitle(QStringLiteral("导入数据"));
    dialog_->setLabelText(QStringLiteral("正在导入，请稍候......"));
    dialog_->setCancelButton(nullptr);
    dialog_->setWindowModality(Qt::ApplicationModal);
    // No delay before the window appears; with auto-close and auto-reset off it also stays up when
    // the bar reaches its end, until the destructor removes it.
    dialog_->setMinimumDuration(0);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setRange(0, 0);
}

ImportProgressWindow::~ImportProgressWindow() { delete dialog_; }

void ImportProgressWindow::show(int done, int total) {
    // A range of 0 to 0 would turn the bar into a busy indicator, so a total of 0 counts as 1.
    dialog_->setRange(0, std::max(total, 1));
    dialog_->setValue(done);
    if (!dialog_->isVisible()) dialog_->show();
    // The import keeps the event loop waiting, so painting is let through here; clicks and keys
    // are held back so that none acts in the middle of the import.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString spreadsheetFilter() { return QStringLiteral("*.xls;;*.xlsx;;*.csv"); }

QString ImportDialog::templateDir() { return places::installedFile(QStringLiteral("模板文件")); }

ImportDialog::ImportDialog(const Texts& texts, QWidget* parent) : QDialog(parent), texts_(texts) {
    setWindowTitle(texts.caption);
    titleLabel = new QLabel(QStringLiteral("数据导入"), this);
    QFont f = titleLabel->font();
    f.setPixelSize(26);
    f.setBold(true);
    titleLabel->setFont(f);
    titleLabel->setStyleSheet(QStringLiteral("color: red;"));
    titleLabel->setAlignment(Qt::AlignCenter);
    fileEdit = new QLineEdit(this);
    fileEdit->setMinimumWidth(280);
    auto* fileCaption = new QLabel(QStringLiteral("导入文件"), this);
    fileCaption->setBuddy(fileEdit);
    chooseButton = new QPushButton(QStringLiteral("选择Execl文件"), this);
    // Otherwise Enter in the file field could press this button, which comes before "导入".
    chooseButton->setAutoDefault(false);
    noteLabel = new QLabel(texts.note, this);
    noteLabel->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    noteLabel->setWordWrap(true);
    importButton = new QPushButton(QStringLiteral("导入"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileCaption);
    fileRow->addWidget(fileEdit, 1);
    fileRow->addWidget(chooseButton);
    auto* v = new QVBoxLayout(this);
    v->addWidget(titleLabel);
    v->addLayout(fileRow);
    v->addWidget(noteLabel);
    v->addLayout(buttonRow({importButton, cancelButton}));

    connect(chooseButton, &QPushButton::clicked, this, &ImportDialog::chooseFile);
    connect(importButton, &QPushButton::clicked, this, &ImportDialog::importClick);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    fileEdit->setAccessibleName(QStringLiteral("导入文件"));
}

bool ImportDialog::run() {
    // The same dialog object can be run again, so the path and result of the last run are cleared
    // first.
    fileEdit->clear();
    imported_ = false;
    fileEdit->setFocus();
    runModal(*this);
    return imported_;
}

void ImportDialog::chooseFile() {
    const QString chosen = files().openFile(texts_.caption, templateDir(), spreadsheetFilter());
    // An empty answer from the picker leaves a path already typed as it was.
    if (!chosen.isEmpty()) fileEdit->setText(QDir::toNativeSeparators(chosen));
}

void ImportDialog::importClick() {
    const QString path = fileEdit->text().trimmed();
    if (path.isEmpty()) {
        showRefusal(refuse(texts_.missingFile, 0, MsgIcon::Warning), {fileEdit});
        return;
    }
    const SheetRead sheet = readSheet(path);
    if (!sheet.ok()) {
        showRefusal(refuse(path + u'\n' + sheet.error, 0, MsgIcon::Error), {fileEdit});
        return;
    }
    Check result;
    bool ran = false;
    {
        // The block ends the progress window before any message below is shown; it is
        // application-modal and would otherwise still be up behind the message.
        ImportProgressWindow progress;
        ran = runCommand(
            [&] { result = importSheet(sheet.rows, [&progress](int done, int total) { progress.show(done, total); }); });
    }
    if (!ran) return;
    // A filled Check is a refusal, an empty one means the rows were accepted.
    if (result) {
        showRefusal(*result, {fileEdit});
        return;
    }
    runCommand([this] { reopenLists(); });
    imported_ = true;
    warning(QStringLiteral("数据导入成功！"));
    accept();
}

}  // namespace common
