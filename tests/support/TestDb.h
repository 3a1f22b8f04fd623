#pragma once
#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>
#include <string>

#include "data/GlossdeskDM.h"
#include "data/ServerAddress.h"
#include "support/Printers.h"

namespace support {

// The initial password the test databases are seeded with.
inline const QString kSuperPassword = QStringLiteral("8888");
inline const QString kDbKey = QStringLiteral("vd35kq19mzgp");

// A fresh database for one test: a copy of a template created once per test
// run, connected to a data module that is installed as dm(). With
// MRY_TEST_SERVER set (the socket directory of a PostgreSQL server the test
// command started, scripts/pg-test-server.sh), the database is one on that
// server, copied from a template database made once per test process.
class TestDb {
public:
    TestDb();
    ~TestDb();

    TglossdeskDMForm& dm() { return *dm_; }
    data::Connection& conn() { return dm_->mainADOC; }
    QString path() const { return path_; }
    QString dir() const { return tmp_.path(); }
    // The name of the test's database on the server (empty on the file).
    QString serverDatabase() const { return serverDb_; }

    // Convenience reads for assertions.
    int count(const QString& table, const QString& where = {}, const QVariantMap& params = {});
    QVariant scalar(const QString& sql, const QVariantMap& params = {});
    // Every row of a select, as column -> value.
    QList<QVariantMap> rows(const QString& sql, const QVariantMap& params = {});
    void exec(const QString& sql, const QVariantMap& params = {});
    // Every row of every table, to compare what a command left behind.
    std::string dumpAll();
    std::string dumpTable(const QString& table);

    static QString templatePath();

    // The tests run against a PostgreSQL server (MRY_TEST_SERVER is set).
    static bool onServer();
    // The address of a database on the test server (the name given).
    static data::ServerAddress serverAddress(const QString& database);

private:
    QTemporaryDir tmp_;
    QString path_;
    QString serverDb_;
    std::unique_ptr<TglossdeskDMForm> dm_;
};

// Skips a test that needs the database file itself (its key, copies of the
// file, the engine's own checks of its pages) when the tests run on a server.
#define SKIP_ON_SERVER(why)                                       \
    do {                                                          \
        if (::support::TestDb::onServer()) GTEST_SKIP() << (why); \
    } while (0)

}  // namespace support
