/*
 * The three pickers turn their arguments into a FileRequest for next(), which records it before
 * taking the oldest queued answer, so a request is noted even when no answer is left.
 * openDocument() notes the path and reports success.
 */
#include "support/fakefiles.h"

namespace support {

QString FakeFiles::next(FileRequest r) {
    asked.push_back(std::move(r));
    if (answers.empty()) return {};
    QString a = answers.front();
    answers.pop_front();
    return a;
}

QString FakeFiles::openFile(const QString& caption, const QString& dir, const QString& filter) {
    return next({QStringLiteral("open"), caption, dir, filter});
}

QString FakeFiles::saveFile(const QString& caption, const QString& path, const QString& filter) {
    return next({QStringLiteral("save"), caption, path, filter});
}

QString FakeFiles::pickDirectory(const QString& caption, const QString& dir) {
    return next({QStringLiteral("directory"), caption, dir, QString()});
}

bool FakeFiles::openDocument(const QString& path) {
    openedDocuments.append(path);
    return true;
}

}  // namespace support
