#pragma once
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

struct sqlite3;

namespace data {

class Dataset;

// The one connection to the encrypted database file (mainADOC). Every sqlite
// call of the program lives in src/data/.
class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing file with the given key. Never creates a file: a missing
    // file, a wrong key, a file that is not a database or one without any
    // table (an empty file) raise DbError with the engine's text.
    void open(const QString& path, const QString& key);
    // Creates a new, empty encrypted database (used only by the creation tool
    // and test fixtures).
    void create(const QString& path, const QString& key);
    // Closes every open dataset first, so the file is free afterwards.
    void close();
    bool isOpen() const { return db_ != nullptr; }
    // The engine opened the file for reading only (the file or its directory
    // may not be written).
    bool readOnly() const;
    bool hasTable(const QString& name);
    // The engine's report of a damaged file (every page is read); empty when
    // the file is sound.
    QString damage();
    QString path() const { return path_; }

    // Runs one statement (or several separated by ';' when params are empty).
    void execute(const QString& sql, const QVariantMap& params = {});
    // First column of the first row, or a null QVariant.
    QVariant scalar(const QString& sql, const QVariantMap& params = {});
    qint64 lastInsertId() const;
    int changes() const;

    bool inTransaction() const { return txDepth_ > 0; }

    // Called every so many engine steps while a statement runs, so a long
    // query can keep a busy indicator painting. One at a time; empty removes.
    void setProgress(std::function<void()> tick, int everySteps = 20000);
    // True while that call runs: nothing may step a statement then.
    bool inProgress() const { return inProgress_; }

    sqlite3* handle() const { return db_; }
    [[noreturn]] void raise() const;  // DbError from the engine's last message

private:
    friend class Dataset;
    friend class Transaction;
    void attach(Dataset* ds);
    void detach(Dataset* ds);
    void openWithFlags(const QString& path, const QString& key, int flags);

    sqlite3* db_ = nullptr;
    QString path_;
    int txDepth_ = 0;
    QList<Dataset*> datasets_;
    std::function<void()> progress_;
    bool inProgress_ = false;
};

// Commits on commit(); rolls back on destruction otherwise. Nests through
// savepoints, so a command may call rules that open a guard of their own.
class Transaction {
public:
    explicit Transaction(Connection& c);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& c_;
    QString name_;
    bool done_ = false;
};

}  // namespace data
