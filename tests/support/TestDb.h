#pragma once
#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>
#include <string>

#include "data/GlossdeskDM.h"
#include "support/Printers.h"

namespace support {

// The initial password the test databases are seeded with.
inline const QString kSuperPassword = QStringLiteral("8888");
inline const QString kDbKey = QStringLiteral("vd35kq19mzgp");

// A fresh database for one test: a copy of a template created once per test
// run, connected to a data module that is installed as dm().
class TestDb {
public:
    TestDb();
    ~TestDb();

    TglossdeskDMForm& dm() { return *dm_; }
    data::Connection& conn() { return dm_->mainADOC; }
    QString path() const { return path_; }
    QString dir() const { return tmp_.path(); }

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

private:
    QTemporaryDir tmp_;
    QString path_;
    std::unique_ptr<TglossdeskDMForm> dm_;
};

}  // namespace support
