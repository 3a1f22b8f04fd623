// A shop's file copied row for row into a PostgreSQL database (genshop --server).
#pragma once
#include <QStringList>

namespace data {

class Connection;

// Copies every row of the tables of an open file into the same tables of
// an open server database made by Schema::createOnServer, replacing the
// rows there, in one transaction, through the server's COPY (a shop of a
// million rows takes seconds, not the minutes of one insert each). Row ids
// and auto keys come along, and the server's sequences go on after them.
// Tables the server keeps per desk are left out. DbError on failure.
void copyToServer(Connection& file, Connection& server);

}  // namespace data
