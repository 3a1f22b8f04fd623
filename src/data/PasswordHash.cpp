/*
 * Turns passwords into self-describing Argon2id strings through libsodium and checks typed
 * passwords against stored values, telling hash from plain text by the prefix alone.
 */
#include "data/PasswordHash.h"

#include <sodium.h>

#include <stdexcept>

namespace data::PasswordHash {

namespace {
void ensureInit() {
    // Runs once per process; sodium_init returns 1 when the library is already set up, which
    // counts as success.
    static const bool ok = sodium_init() >= 0;
    if (!ok) throw std::runtime_error("libsodium");
}
}  // namespace

QString hash(const QString& password) {
    ensureInit();
    const QByteArray p = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, p.constData(), static_cast<unsigned long long>(p.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("crypto_pwhash_str");
    // The string holds salt and cost settings, so verify needs nothing else.
    return QString::fromLatin1(out);
}

bool isHash(const QString& stored) { return stored.startsWith(QStringLiteral("$argon2id$")); }

bool verify(const QString& password, const QString& stored) {
    if (!isHash(stored)) return password == stored;
    ensureInit();
    const QByteArray s = stored.toLatin1();
    const QByteArray p = password.toUtf8();
    return crypto_pwhash_str_verify(s.constData(), p.constData(), static_cast<unsigned long long>(p.size())) == 0;
}

bool needsRehash(const QString& stored) { return !isHash(stored); }

}  // namespace data::PasswordHash
