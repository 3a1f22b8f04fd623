#include "shell/translations.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace shell {

void installChineseTranslation(QApplication& app) {
    auto* qt = new QTranslator(&app);
    if (qt->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qt);
}

}  // namespace shell
