// Creates the program's database file with every table and seed row.
// Usage: mkdb [--if-missing] [<path>]
//        mkdb [--if-missing] --server
// Without a path it creates the installation's database, data/mry.cld in the
// data directory the program beside it uses.
// The key and the initial password of "超级用户" come from the deployment
// settings MRY_DB_PASSWORD and MRY_INITIAL_PASSWORD. With --server the
// tables go into the PostgreSQL database of the deployment settings
// (MRY_PG_HOST, MRY_PG_PORT, MRY_PG_DATABASE, MRY_PG_USER; the password from
// PGPASSWORD or the password file); the database itself must exist.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>

#include "common/Clock.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Schema.h"
#include "shell/Settings.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool ifMissing = args.removeAll(QStringLiteral("--if-missing")) > 0;
    const bool server = args.removeAll(QStringLiteral("--server")) > 0;
    if (args.size() > (server ? 0 : 1)) {
        std::fprintf(stderr, "usage: mkdb [--if-missing] [<path>]\n       mkdb [--if-missing] --server\n");
        return 2;
    }
    // The login window shows the initial password as four digits.
    const QString initial = shell::Settings::initialSuperUserPassword();
    const bool fourDigits = QRegularExpression(QStringLiteral("^[0-9]{4}$")).match(initial).hasMatch();
    if (server) {
        if (!fourDigits) {
            std::fprintf(stderr, "mkdb: MRY_INITIAL_PASSWORD must be four digits\n");
            return 2;
        }
        try {
            data::Connection c;
            c.openServer(shell::Settings::serverAddress());
            if (ifMissing && c.hasTable(QStringLiteral("会员信息"))) return 0;
            data::Schema::createOnServer(c, initial, common::clock().today());
        } catch (const data::DbError& e) {
            std::fprintf(stderr, "mkdb: %s\n", e.text().toUtf8().constData());
            return 1;
        }
        return 0;
    }
    const QString path = args.isEmpty() ? shell::Settings::databasePath() : args.first();
    if (QFileInfo::exists(path)) {
        if (ifMissing) return 0;  // an installation's data is never overwritten
        std::fprintf(stderr, "mkdb: %s exists; not overwritten\n", qPrintable(path));
        return 1;
    }
    if (!fourDigits) {
        std::fprintf(stderr, "mkdb: MRY_INITIAL_PASSWORD must be four digits\n");
        return 2;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    try {
        data::Schema::createDatabase(path, shell::Settings::databasePassword(), initial, common::clock().today());
    } catch (const data::DbError& e) {
        QFile::remove(path);
        std::fprintf(stderr, "mkdb: %s\n", e.text().toUtf8().constData());
        return 1;
    }
    std::printf("mkdb: created %s\n", qPrintable(QDir::toNativeSeparators(path)));
    return 0;
}
