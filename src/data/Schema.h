// Data layer: creating a new database file with every table and seed row.
#pragma once
#include <QString>
#include <QStringList>

namespace data {

class Connection;

namespace Schema {

// Creates a new encrypted database file with every table, index and seed row.
// Refuses a file that already exists.
void createDatabase(const QString& path, const QString& key, const QString& superUserPassword);

// The statements, for the creation tool and the tests.
const QStringList& tableStatements();
const QStringList& indexStatements();
void seed(Connection& c, const QString& superUserPassword, const QString& today);

}  // namespace Schema
}  // namespace data
