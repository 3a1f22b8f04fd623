/*
 * Answers file picking and document opening with the desktop's dialogs unless setFiles has put
 * another implementation in place. The choice is made at each call of files(), so a replacement
 * applies from the next call on.
 */
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

#include "common/files.h"

#include "common/DocumentHandler.h"

namespace common {

namespace {
class DesktopFiles : public Files {
public:
    QString openFile(const QString& caption, const QString& dir, const QString& filter) override {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, dir, filter);
    }
    QString saveFile(const QString& caption, const QString& path, const QString& filter) override {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, path, filter);
    }
    QString pickDirectory(const QString& caption, const QString& dir) override {
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, dir);
    }
    bool openDocument(const QString& path) override {
        // The handler is checked first, so openUrl is not tried for a path that has none.
        return hasDocumentHandler(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
};
DesktopFiles desktop;
Files* current = nullptr;
}  // namespace

Files& files() { return current ? *current : desktop; }
// The object must outlive its use here, until another one or nullptr is set.
void setFiles(Files* f) { current = f; }

}  // namespace common
