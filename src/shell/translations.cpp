#include "shell/translations.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "common/Places.h"

namespace shell {

void installChineseTranslation(QApplication& app) {
    auto* qt = new QTranslator(&app);
    // Qt's own, else the copy an installation carries in its share directory.
    const QString name = QStringLiteral("qtbase_zh_CN");
    if (qt->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        qt->load(name, common::places::installedFile(QStringLiteral("translations"))))
        QApplication::installTranslator(qt);
}

}  // namespace shell
