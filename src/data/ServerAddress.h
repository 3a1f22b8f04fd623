// Where a server desk finds the shop's database: host, port, database and user.
#pragma once
#include <QString>

namespace data {

// Where a server desk finds the shop's database. The password is never
// part of it: libpq takes it from PGPASSWORD or the user's password file.
struct ServerAddress {
    QString host;  // a name, an address, or a socket directory
    int port = 5432;
    QString database;
    QString user;
};

}  // namespace data
