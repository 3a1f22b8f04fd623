/*
 * Shows the manual in a non-modal window, so the rest of the program stays usable while it is
 * open. The constructor builds the window once, and showManual can be called again to load a file
 * and bring the window forward.
 */
#include "shell/czsc.h"

#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "common/buttonrow.h"

TczscForm::TczscForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("操作手册"));
    setModal(false);
    browser = new QTextBrowser(this);
    browser->setAccessibleName(QStringLiteral("操作手册"));
    // Links of the manual lead to its own sections; nothing leaves the program.
    browser->setOpenExternalLinks(false);
    browser->setOpenLinks(true);
    closeButton = new QPushButton(QStringLiteral("关闭"), this);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    auto* v = new QVBoxLayout(this);
    v->addWidget(browser, 1);
    v->addLayout(common::buttonRow({closeButton}));
    resize(900, 640);
}

void TczscForm::showManual(const QString& path) {
    browser->setSource(QUrl::fromLocalFile(path));
    browser->moveCursor(QTextCursor::Start);
    browser->setFocus();
    show();
    // An open window may lie behind others, where show() alone changes nothing.
    raise();
    activateWindow();
}
