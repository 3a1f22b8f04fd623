/*
 * Replaces the file's whole permission set, so earlier grants disappear.
 */
#include "data/OwnerOnly.h"

#include <QFile>

namespace data {

bool ownerOnly(const QString& path) { return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner); }

}  // namespace data
