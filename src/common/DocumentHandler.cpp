/*
 * Asks the registry tool for the default program of the file's MIME type; a missing or slow tool
 * counts as yes.
 */
#include "common/DocumentHandler.h"

#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace common {

bool hasDocumentHandler(const QString& path, const QString& registryTool) {
    const QString tool = QStandardPaths::findExecutable(registryTool);
    if (tool.isEmpty()) return true;
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    QProcess query;
    query.start(tool, {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForFinished(5000)) {
        query.kill();
        // Waits for the killed process to end, since a QProcess must not be destroyed while it
        // runs.
        query.waitForFinished();
        return true;
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) return false;
    // A tool that succeeds but prints nothing knows no program.
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace common
