// Data layer: the shop's files readable and writable by the owner only.
#pragma once
#include <QString>

namespace data {

// The shop's files (database, lock, INI, backups) are for the shop's own
// account: read and write for the owner, nothing for anyone else, whatever
// the umask the program was started with. Returns false when the mode could
// not be set.
bool ownerOnly(const QString& path);

}  // namespace data
