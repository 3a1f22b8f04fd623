// Creates the program's database file with every table and seed row.
// Usage: mkdb [--if-missing] [<path>]
// Without a path it creates the installation's database, data/mry.cld in the
// data directory the program beside it uses.
// The key and the initial password of "超级用户" come from the deployment
// settings MRY_DB_PASSWORD and MRY_INITIAL_PASSWORD.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>

#include "data/DbError.h"
#include "data/Schema.h"
#include "shell/Settings.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool ifMissing = args.removeAll(QStringLiteral("--if-missing")) > 0;
    if (args.size() > 1) {
        std::fprintf(stderr, "usage: mkdb [--if-missing] [<path>]\n");
        return 2;
    }
    const QString path = args.isEmpty() ? shell::Settings::databasePath() : args.first();
    if (QFileInfo::exists(path)) {
        if (ifMissing) return 0;  // an installation's data is never overwritten
        std::fprintf(stderr, "mkdb: %s exists; not overwritten\n", qPrintable(path));
        return 1;
    }
    // The login window shows the initial password as four digits.
    const QString initial = shell::Settings::initialSuperUserPassword();
    if (!QRegularExpression(QStringLiteral("^[0-9]{4}$")).match(initial).hasMatch()) {
        std::fprintf(stderr, "mkdb: MRY_INITIAL_PASSWORD must be four digits\n");
        return 2;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    try {
        data::Schema::createDatabase(path, shell::Settings::databasePassword(), initial);
    } catch (const data::DbError& e) {
        QFile::remove(path);
        std::fprintf(stderr, "mkdb: %s\n", e.text().toUtf8().constData());
        return 1;
    }
    std::printf("mkdb: created %s\n", qPrintable(QDir::toNativeSeparators(path)));
    return 0;
}
