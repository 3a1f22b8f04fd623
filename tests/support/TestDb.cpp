/*
 * Gives a test its own database by copying a ready-made template, either a file or a PostgreSQL
 * database, so the schema is created once per process and then copied. The constructor picks the
 * kind by onServer(), opens the copy in a new data module and installs that with setDm(); the
 * destructor takes it down again. The query helpers go through that module's connection.
 */
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "common/Clock.h"
#include "data/DbError.h"
#include "data/Schema.h"

namespace support {

bool TestDb::onServer() { return !qEnvironmentVariableIsEmpty("MRY_TEST_SERVER"); }

data::ServerAddress TestDb::serverAddress(const QString& database) {
    data::ServerAddress a;
    a.host = qEnvironmentVariable("MRY_TEST_SERVER");
    a.port = qEnvironmentVariableIntValue("MRY_TEST_SERVER_PORT");
    // A port that is unset or not a number reads as 0 and becomes 5432, PostgreSQL's usual port.
    if (a.port == 0) a.port = 5432;
    a.database = database;
    a.user = QStringLiteral("mry");
    return a;
}

namespace {

// PostgreSQL cannot drop the database a session is connected to, so these statements go through
// the postgres database.
void onAdmin(const QString& sql) {
    data::Connection admin;
    admin.openServer(TestDb::serverAddress(QStringLiteral("postgres")));
    admin.runServerText(sql.toUtf8());
}

// The template database of this test process, made on first use and dropped
// when the process ends.
const QString& serverTemplate() {
    struct Template {
        QString name = QStringLiteral("mry_%1_tpl").arg(QCoreApplication::applicationPid());
        Template() {
            // Process IDs are reused, so a database left by an earlier run may already have this
            // name.
            onAdmin(QStringLiteral("drop database if exists ") + name);
            onAdmin(QStringLiteral("create database ") + name);
            // PostgreSQL refuses to copy a database while another session is connected to it, so
            // no connection to the template may stay open after this constructor.
            data::Connection c;
            c.openServer(TestDb::serverAddress(name));
            data::Schema::createOnServer(c, kSuperPassword, common::clock().today());
        }
        ~Template() {
            // An exception leaving a destructor would end the program, so a failed drop is
            // ignored. The force option ends sessions that are still connected.
            try {
                onAdmin(QStringLiteral("drop database if exists ") + name + QStringLiteral(" with (force)"));
            } catch (const data::DbError&) {
            }
        }
    };
    static Template t;
    return t.name;
}

}  // namespace

QString TestDb::templatePath() {
    // Static like the path, so the template file stays until the process ends; the lambda runs
    // once, on the first call.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("template.cld"));
        data::Schema::createDatabase(p, kDbKey, kSuperPassword, common::clock().today());
        return p;
    }();
    return path;
}

TestDb::TestDb() {
    if (onServer()) {
        // Process 4321 names its databases mry_4321_1, mry_4321_2 and so on, which keeps test
        // processes on the same server apart.
        static int made = 0;
        serverDb_ = QStringLiteral("mry_%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
        onAdmin(QStringLiteral("create database ") + serverDb_ + QStringLiteral(" template ") + serverTemplate());
        dm_ = std::make_unique<TglossdeskDMForm>();
        dm_->mainADOC.openServer(serverAddress(serverDb_));
        setDm(dm_.get());
        return;
    }
    path_ = tmp_.filePath(QStringLiteral("data/mry.cld"));
    // QFile::copy does not create missing directories.
    QDir().mkpath(tmp_.filePath(QStringLiteral("data")));
    QFile::copy(templatePath(), path_);
    // The copy takes over the template's permissions, and the test has to be able to write to it.
    QFile(path_).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    dm_ = std::make_unique<TglossdeskDMForm>();
    dm_->mainADOC.open(path_, kDbKey);
    setDm(dm_.get());
}

TestDb::~TestDb() {
    // Uninstalled first, so that dm() does not refer to a destroyed module. The reset comes before
    // the drop because the module holds a connection to that database.
    setDm(nullptr);
    dm_.reset();
    if (!serverDb_.isEmpty()) {
        try {
            onAdmin(QStringLiteral("drop database if exists ") + serverDb_ + QStringLiteral(" with (force)"));
        } catch (const data::DbError&) {
        }
    }
}

int TestDb::count(const QString& table, const QString& where, const QVariantMap& params) {
    return scalar(QStringLiteral("select count(*) from [") + table + "]" + (where.isEmpty() ? QString() : " where " + where),
                  params)
        .toInt();
}

QVariant TestDb::scalar(const QString& sql, const QVariantMap& params) { return conn().scalar(sql, params); }

// A QVariantMap keeps one value per key and sorts by key, so two result columns of the same name
// end up as one.
QList<QVariantMap> TestDb::rows(const QString& sql, const QVariantMap& params) {
    data::Dataset q(conn(), QStringLiteral("rows"), sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.setParam(it.key(), it.value());
    q.open();
    QList<QVariantMap> out;
    for (; !q.eof(); q.next()) {
        QVariantMap m;
        for (const QString& c : q.columns()) m[c] = q.field(c);
        out.append(m);
    }
    return out;
}

void TestDb::exec(const QString& sql, const QVariantMap& params) { conn().execute(sql, params); }

// Rows come in rowid order and cells in order of column name, so two dumps can be compared as
// text. A null and an empty string look the same in it.
std::string TestDb::dumpTable(const QString& table) {
    QString text = table + QLatin1Char('\n');
    for (const QVariantMap& r : rows(QStringLiteral("select * from [") + table + QStringLiteral("] order by rowid")))
        for (auto it = r.begin(); it != r.end(); ++it) text += it.key() + '=' + it.value().toString() + ';';
    return text.toStdString() + "\n";
}

std::string TestDb::dumpAll() {
    std::string out;
    for (const QVariantMap& t : rows(QStringLiteral("select name from sqlite_master where type='table' and "
                                                    "name not like 'sqlite_%' order by name")))
        out += dumpTable(t[QStringLiteral("name")].toString());
    return out;
}

}  // namespace support
