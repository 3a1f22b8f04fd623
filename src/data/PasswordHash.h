// Data layer: salted one-way password hashes of operators and members.
#pragma once
#include <QString>

namespace data {

// Operator and member passwords are stored as Argon2id hashes. A stored value
// that is not in hash form comes from an older database and is compared as
// plain text once; the caller then stores its hash (needsRehash).
namespace PasswordHash {

QString hash(const QString& password);
bool isHash(const QString& stored);
bool verify(const QString& password, const QString& stored);
bool needsRehash(const QString& stored);

}  // namespace PasswordHash
}  // namespace data
