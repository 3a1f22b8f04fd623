// Shared: whether the desktop can open a document of a file's type.
#pragma once
#include <QString>

namespace common {

// Whether the desktop has a program registered for documents of the file's
// type. Qt reports a document as opened as soon as the desktop's opener
// started, also when the opener then finds no program for it; the registry
// of default programs (xdg-mime) says so beforehand. When the registry
// cannot be asked, the answer is yes and the opener decides.
bool hasDocumentHandler(const QString& path, const QString& registryTool = QStringLiteral("xdg-mime"));

}  // namespace common
