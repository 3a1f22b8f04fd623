#pragma once
#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

#include "common/files.h"

namespace support {

struct FileRequest {
    QString kind;  // "open", "save" or "directory"
    QString caption;
    QString path;
    QString filter;
};

// Answers the file pickers from a queue (an empty queue answers "", as if the
// operator cancelled) and records what was asked and which documents were
// opened. Installed for its lifetime.
class FakeFiles : public common::Files {
public:
    FakeFiles() { common::setFiles(this); }
    ~FakeFiles() override { common::setFiles(nullptr); }

    QString openFile(const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFile(const QString& caption, const QString& path, const QString& filter) override;
    QString pickDirectory(const QString& caption, const QString& dir) override;
    bool openDocument(const QString& path) override;

    void answer(const QString& path) { answers.push_back(path); }

    std::deque<QString> answers;
    std::vector<FileRequest> asked;
    QStringList openedDocuments;

private:
    QString next(FileRequest r);
};

}  // namespace support
