// Shared screen piece: the file picker and document opener seam.
#pragma once
#include <QString>

namespace common {

// File pickers and opening documents with the desktop's handler; tests answer
// from a script instead.
class Files {
public:
    virtual ~Files() = default;
    virtual QString openFile(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString saveFile(const QString& caption, const QString& path, const QString& filter) = 0;
    virtual QString pickDirectory(const QString& caption, const QString& dir) = 0;
    // False when no program of the desktop can open it.
    virtual bool openDocument(const QString& path) = 0;
};

Files& files();
void setFiles(Files* f);  // not owned; nullptr restores the desktop's dialogs

}  // namespace common
