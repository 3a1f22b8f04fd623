// Data layer: creating a new database file with every table and seed row.
#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

namespace data {

class Connection;

namespace Schema {

// Creates a new encrypted database file with every table, index and seed row.
// Refuses a file that already exists. The walk-in card joins on `today`.
void createDatabase(const QString& path, const QString& key, const QString& superUserPassword, const QDate& today);
// Creates every table, index and seed row in the (empty) database of a
// server the connection is open on; refuses one that already has the
// program's tables. One transaction: a failure leaves the database empty.
void createOnServer(Connection& c, const QString& superUserPassword, const QDate& today);

// The statements, for the creation tool and the tests.
const QStringList& tableStatements();
const QStringList& indexStatements();
// The working tables the screens build lists in and the report tables that
// hold only their last computation: each desk's own on a server.
const QStringList& workingTables();
void seed(Connection& c, const QString& superUserPassword, const QString& today);

}  // namespace Schema
}  // namespace data
