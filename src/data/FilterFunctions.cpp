/*
 * Supplies the two SQL functions that the filter's generated conditions call. Arguments are turned
 * into QVariants and passed to the filter's own tests, except where a byte search is sure to give
 * the same answer. The prepared needle is kept with the statement between rows, so its conversion
 * need not be repeated for each one.
 */
#include <string_view>

#include "data/Filter.h"
#include "data/Sqlite.h"

// The engine's side of a grid filter run as SQL: mry_contains(text, needle)
// and mry_compare(a, b) give exactly what the filter gives over rows read,
// with fast paths for the common texts (digits, Chinese, plain Latin).
namespace data::sqlite {

namespace {

// An SQL null becomes an invalid QVariant, whose text is empty.
QVariant valueOf(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QVariant(static_cast<qint64>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v)));
    case SQLITE_BLOB: return QVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
    default: return QVariant();
    }
}

bool asciiOnly(std::string_view s) {
    for (const char ch : s)
        if (static_cast<unsigned char>(ch) >= 0x80) return false;
    return true;
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool asciiContainsFolded(std::string_view h, std::string_view n) {
    if (n.size() > h.size()) return false;
    // Adding to i instead of subtracting sizes avoids unsigned wraparound. "bC" in "ABcd" fails at
    // 0 and matches at 1; an empty needle matches at once.
    for (size_t i = 0; i + n.size() <= h.size(); ++i) {
        size_t j = 0;
        while (j < n.size() && lowerAscii(h[i + j]) == lowerAscii(n[j])) ++j;
        if (j == n.size()) return true;
    }
    return false;
}

// The typed text, worked out once per statement run.
struct Needle {
    QString text;
    QByteArray utf8;
    bool ascii = false;
    bool uncased = false;  // no letter with case: the bytes match as they are
};

void dropNeedle(void* p) { delete static_cast<Needle*>(p); }

void containsFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Null on the first call, and again whenever the engine has not kept the needle, so it must
    // always be possible to rebuild it.
    auto* kept = static_cast<Needle*>(sqlite3_get_auxdata(ctx, 1));
    Needle* n = kept;
    if (!n) {
        n = new Needle;
        n->text = valueOf(argv[1]).toString();
        n->utf8 = n->text.toUtf8();
        n->ascii = asciiOnly(std::string_view(n->utf8.constData(), n->utf8.size()));
        // Both tests are needed: folding changes "A" but not "a", upper-casing changes "a" but not
        // "A". Digits and Chinese pass both.
        n->uncased = n->text.toCaseFolded() == n->text && n->text.toUpper() == n->text;
    }
    bool found;
    // Numbers are searched by their text, so 125 contains "25"; null is searched as empty text.
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        found = Filter::containsText(valueOf(argv[0]), n->text);
    } else {
        const std::string_view h(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                                 static_cast<size_t>(sqlite3_value_bytes(argv[0])));
        const std::string_view needle(n->utf8.constData(), static_cast<size_t>(n->utf8.size()));
        // UTF-8 lets a character's bytes match only at a character boundary, so a plain byte
        // search is exact. The ASCII path needs both sides plain, because some characters outside
        // ASCII fold to Latin letters.
        if (n->uncased)
            found = h.find(needle) != std::string_view::npos;
        else if (n->ascii && asciiOnly(h))
            found = asciiContainsFolded(h, needle);
        else
            found = Filter::containsText(QString::fromUtf8(h.data(), static_cast<qsizetype>(h.size())), n->text);
    }
    sqlite3_result_int(ctx, found ? 1 : 0);
    // Done last because the engine may call dropNeedle at once, after which n must not be touched.
    // A needle that was already kept is not handed over again, which would free it while still in
    // use.
    if (!kept) sqlite3_set_auxdata(ctx, 1, n, dropNeedle);
}

void compareFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_result_int(ctx, Filter::compareValues(valueOf(argv[0]), valueOf(argv[1])));
}

}  // namespace

void registerFilterFunctions(sqlite3* db) {
    // Deterministic tells the engine that equal arguments give equal results, so neither function
    // may come to depend on outside state. Registration is per connection and must precede
    // preparing a filtered statement.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "mry_contains", 2, flags, nullptr, containsFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "mry_compare", 2, flags, nullptr, compareFunction, nullptr, nullptr, nullptr);
}

}  // namespace data::sqlite
