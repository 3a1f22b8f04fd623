#include "data/ServerSql.h"

#include <QRegularExpression>
#include <QSet>

#include "data/Schema.h"

namespace data::server {

namespace {

using RE = QRegularExpression;
constexpr auto kCi = RE::CaseInsensitiveOption;

bool nameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

QString quoted(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString literal(const QString& text) {
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// A table of the file engine's declaration: text without regard to case is
// the server's citext, an AUTOINCREMENT key a sequence that never goes back;
// every table gets the row id the file engine has of itself.
QString createTable(QString sql) {
    static const RE autoKey(QStringLiteral("\\[([^\\]]+)\\]\\s+INTEGER\\s+PRIMARY\\s+KEY\\s+AUTOINCREMENT"), kCi);
    const auto key = autoKey.match(sql);
    sql.replace(autoKey, QStringLiteral("[\\1] bigserial primary key"));
    // Text compares and sorts by its bytes in the file engine, whatever the
    // server's locale: the "C" collation.
    static const RE nocaseText(QStringLiteral("\\bTEXT\\s+COLLATE\\s+NOCASE\\b"), kCi);
    sql.replace(nocaseText, QStringLiteral("citext collate \"C\""));
    static const RE plainText(QStringLiteral("\\bTEXT\\b(?!\\s+collate)"), kCi);
    sql.replace(plainText, QStringLiteral("text collate \"C\""));
    static const RE integer(QStringLiteral("\\bINTEGER\\b"), kCi);
    sql.replace(integer, QStringLiteral("bigint"));
    static const RE real(QStringLiteral("\\bREAL\\b"), kCi);
    sql.replace(real, QStringLiteral("double precision"));
    const qsizetype close = sql.lastIndexOf(QLatin1Char(')'));
    const QString rowid = key.hasMatch() ? QStringLiteral(", rowid bigint generated always as ([") + key.captured(1) +
                                               QStringLiteral("]) stored")
                                         : QStringLiteral(", rowid bigserial");
    if (close > 0) sql.insert(close, rowid);
    return sql;
}

// An index in the order the file engine reads it: NULL first going up.
QString createIndex(const QString& sql) {
    const qsizetype open = sql.indexOf(QLatin1Char('(')), close = sql.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open) return sql;
    QStringList columns;
    static const RE descending(QStringLiteral("\\bdesc\\s*$"), kCi);
    for (const QString& c : sql.mid(open + 1, close - open - 1).split(QLatin1Char(',')))
        columns.append(c.trimmed() + (descending.match(c.trimmed()).hasMatch() ? QStringLiteral(" nulls last")
                                                                               : QStringLiteral(" nulls first")));
    return sql.left(open + 1) + columns.join(QStringLiteral(", ")) + sql.mid(close);
}

// The words whose meaning differs: LIKE ignores case in the file engine,
// round() rounds half away from zero there, total() is 0 over no rows.
QString wordFor(const QString& lower, bool call) {
    if (lower == QLatin1String("like")) return QStringLiteral("ilike");
    // The file engine's catalogue: the tables of the shop's schema.
    if (lower == QLatin1String("sqlite_master"))
        return QStringLiteral(
            "(select 'table'::text as type, table_name::text as name, table_name::text as tbl_name "
            "from information_schema.tables where table_schema=current_schema() "
            "and table_type='BASE TABLE') as sqlite_master");
    if (lower == QLatin1String("integer")) return QStringLiteral("bigint");
    if (lower == QLatin1String("real")) return QStringLiteral("double precision");
    if (call) {
        if (lower == QLatin1String("round")) return QStringLiteral("mry_round");
        if (lower == QLatin1String("total")) return QStringLiteral("mry_total");
        if (lower == QLatin1String("ifnull")) return QStringLiteral("coalesce");
        if (lower == QLatin1String("instr")) return QStringLiteral("strpos");
        if (lower == QLatin1String("typeof")) return QStringLiteral("mry_typeof");
        if (lower == QLatin1String("printf")) return QStringLiteral("mry_printf");
    }
    return {};
}


// The words of a statement outside any parentheses, quotes and names.
struct TopWords {
    struct Word {
        QString lower;
        qsizetype start, end;
    };
    std::vector<Word> words;
    std::vector<qsizetype> commas;
    // The parenthesised groups just inside: [start, end) of their contents.
    std::vector<std::pair<qsizetype, qsizetype>> groups;
    qsizetype end = 0;  // where the statement ends (a ';' or the end)
};

TopWords topWords(const QString& sql) {
    TopWords t;
    const qsizetype n = sql.size();
    int depth = 0;
    qsizetype open = 0;
    qsizetype i = 0;
    for (; i < n; ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            while (j < n && !(sql[j] == c && (j + 1 >= n || sql[j + 1] != c))) j += sql[j] == c ? 2 : 1;
            i = j;
        } else if (c == QLatin1Char('[')) {
            const qsizetype j = sql.indexOf(QLatin1Char(']'), i + 1);
            i = j < 0 ? n : j;
        } else if (c == QLatin1Char('(')) {
            if (depth++ == 0) open = i + 1;
        } else if (c == QLatin1Char(')')) {
            if (--depth == 0) t.groups.emplace_back(open, i);
        } else if (depth == 0 && c == QLatin1Char(';')) {
            break;
        } else if (depth == 0 && c == QLatin1Char(',')) {
            t.commas.push_back(i);
        } else if (depth == 0 && c.unicode() < 128 && nameChar(c) && (i == 0 || !nameChar(sql[i - 1]))) {
            qsizetype j = i;
            while (j < n && sql[j].unicode() < 128 && nameChar(sql[j])) ++j;
            t.words.push_back({sql.mid(i, j - i).toLower(), i, j});
            i = j - 1;
        }
    }
    t.end = std::min(i, n);
    return t;
}

// The columns no two rows of a table share: the schema's unique one-column
// indexes and its auto keys, as "table\ncolumn".
const QSet<QString>& uniqueColumns() {
    static const QSet<QString> set = [] {
        QSet<QString> s;
        static const RE index(QStringLiteral("^create unique index \\[[^\\]]+\\] on \\[([^\\]]+)\\] \\(\\[([^\\],]+)\\]\\)$"),
                              kCi);
        for (const QString& sql : Schema::indexStatements())
            if (const auto m = index.match(sql); m.hasMatch()) s.insert(m.captured(1) + QLatin1Char('\n') + m.captured(2));
        static const RE table(QStringLiteral("^create table \\[([^\\]]+)\\]"), kCi);
        static const RE key(QStringLiteral("\\[([^\\]]+)\\]\\s+INTEGER\\s+PRIMARY\\s+KEY\\b"), kCi);
        for (const QString& sql : Schema::tableStatements()) {
            const auto t = table.match(sql);
            const auto k = key.match(sql);
            if (t.hasMatch() && k.hasMatch()) s.insert(t.captured(1) + QLatin1Char('\n') + k.captured(1));
        }
        return s;
    }();
    return set;
}

// A condition that holds for one row of the table at most: an equality of
// a unique column with one value, alone or joined by "and" to the rest
// (no "or" beside it, no subquery).
bool atMostOneRow(const QString& table, const QString& where) {
    static const RE subquery(QStringLiteral("\\bselect\\b"), kCi);
    if (where.isEmpty() || subquery.match(where).hasMatch()) return false;
    const TopWords t = topWords(where);
    for (const TopWords::Word& w : t.words)
        if (w.lower == QLatin1String("or")) return false;
    static const RE equal(
        QStringLiteral("\\b(where|and)\\s+\\[([^\\]]+)\\]\\s*=\\s*(?::[A-Za-z0-9_]+|\\?\\d*|'(?:[^']|'')*'|-?\\d+)"
                       "\\s*(?=$|\\band\\b)"),
        kCi);
    for (auto it = equal.globalMatch(where); it.hasNext();) {
        const auto m = it.next();
        if (!uniqueColumns().contains(table + QLatin1Char('\n') + m.captured(2))) continue;
        // From a "where" or "and" of the top: not in a text, not in parentheses.
        for (const TopWords::Word& w : t.words)
            if (w.start == m.capturedStart(1)) return true;
    }
    return false;
}

// The file engine's order, kept on the server: NULL sorts before every
// value going up (the server puts it last), rows that tie on the order come
// in the order they were written (the server's come as its pages hold
// them), and a grouped read comes out in the order of its groups (the
// server groups by hashing).
QString inTheFilesOrder(const QString& original) {
    // Subqueries first, each on its own.
    QString sql;
    {
        const TopWords inner = topWords(original);
        qsizetype at = 0;
        static const RE query(QStringLiteral("^\\s*(select|with)\\b"), kCi);
        for (const auto& [start, end] : inner.groups) {
            const QString body = original.mid(start, end - start);
            if (!query.match(body).hasMatch()) continue;
            sql += QStringView(original).mid(at, start - at);
            sql += inTheFilesOrder(body);
            at = end;
        }
        sql += QStringView(original).mid(at);
    }
    const TopWords t = topWords(sql);
    if (t.words.empty()) return sql;
    const QString& head = t.words.front().lower;
    if (head != QLatin1String("select") && head != QLatin1String("with") && head != QLatin1String("insert")) return sql;

    const auto find = [&](const char* a, const char* b = nullptr) -> qsizetype {
        for (size_t k = 0; k + (b ? 1 : 0) < t.words.size(); ++k)
            if (t.words[k].lower == QLatin1String(a) && (!b || t.words[k + 1].lower == QLatin1String(b)))
                return static_cast<qsizetype>(k);
        return -1;
    };
    const bool setOps = find("union") >= 0 || find("except") >= 0 || find("intersect") >= 0;
    const qsizetype order = find("order", "by"), group = find("group", "by"), limit = find("limit");
    const qsizetype select = find("select"), from = find("from");
    const qsizetype tail = limit >= 0 ? t.words[limit].start : t.end;
    // The items of a list from..to, split at its own commas.
    const auto items = [&](qsizetype from, qsizetype to) {
        QStringList out;
        qsizetype at = from;
        for (const qsizetype comma : t.commas)
            if (comma > from && comma < to) {
                out.append(sql.mid(at, comma - at).trimmed());
                at = comma + 1;
            }
        out.append(sql.mid(at, to - at).trimmed());
        return out;
    };
    static const RE nulls(QStringLiteral("\\bnulls\\s+(first|last)\\s*$"), kCi);
    static const RE descending(QStringLiteral("\\bdesc\\s*$"), kCi);
    static const RE rowid(QStringLiteral("^(\\S+\\.)?rowid$"), kCi);
    const auto withNulls = [&](const QStringList& list) {
        QStringList out;
        for (const QString& item : list)
            out.append(nulls.match(item).hasMatch() || rowid.match(item).hasMatch()
                           ? item
                           : item + (descending.match(item).hasMatch() ? QStringLiteral(" nulls last")
                                                                       : QStringLiteral(" nulls first")));
        return out;
    };

    if (order >= 0) {
        const qsizetype start = t.words[order + 1].end;
        const qsizetype end = limit > order ? t.words[limit].start : t.end;
        QStringList list = withNulls(items(start, end));
        // The ties: the first table's row id, where the rows are the table's own.
        static const RE firstTable(QStringLiteral("^\\s*(\\[[^\\]]+\\])(?:\\s+(?:as\\s+)?([A-Za-z_][A-Za-z0-9_]*))?"), kCi);
        static const RE notAlias(QStringLiteral("^(where|order|group|left|inner|cross|join|natural|on|limit|having)$"), kCi);
        static const RE aggregate(QStringLiteral("\\b(count|sum|max|min|avg|total|group_concat)\\s*\\("), kCi);
        const bool rows =
            !setOps && group < 0 && select >= 0 && from > select && t.words[select + 1].lower != QLatin1String("distinct") &&
            !aggregate.match(QStringView(sql).mid(t.words[select].end, t.words[from].start - t.words[select].end)).hasMatch();
        bool tied = true;
        for (const QString& item : list)
            if (rowid.match(item).hasMatch()) tied = false;
        if (rows && tied) {
            const auto m = firstTable.match(QStringView(sql).mid(t.words[from].end));
            if (m.hasMatch())
                list.append(
                    (m.captured(2).isEmpty() || notAlias.match(m.captured(2)).hasMatch() ? m.captured(1) : m.captured(2)) +
                    QStringLiteral(".rowid"));
        }
        return sql.left(start) + QLatin1Char(' ') + list.join(QStringLiteral(", ")) +
               (end < sql.size() ? QStringLiteral(" ") : QString()) + sql.mid(end);
    }
    if (group >= 0 && !setOps) {
        const qsizetype start = t.words[group + 1].end;
        qsizetype end = tail;
        if (const qsizetype having = find("having"); having > group) end = t.words[having].start;
        const QStringList list = withNulls(items(start, end));
        QString before = sql.left(tail);
        while (!before.isEmpty() && before.back().isSpace()) before.chop(1);
        return before + QStringLiteral(" order by ") + list.join(QStringLiteral(", ")) +
               (tail < sql.size() ? QStringLiteral(" ") : QString()) + sql.mid(tail);
    }
    return sql;
}

}  // namespace

Translated translate(const QString& original) {
    QString sql = original;
    static const RE ddl(QStringLiteral("^\\s*create\\s+table\\s"), kCi);
    static const RE index(QStringLiteral("^\\s*create\\s+(?:unique\\s+)?index\\s[^;]*$"), kCi);
    static const RE tableInfo(QStringLiteral("^\\s*pragma\\s+table_info\\s*\\(\\s*\\[([^\\]]+)\\]\\s*\\)\\s*$"), kCi);
    // A trigger that refuses a write, as the file engine's raise(abort)
    // does: the server's trigger calls a function that raises.
    static const RE trigger(
        QStringLiteral("^\\s*create\\s+(?:temp\\s+|temporary\\s+)?trigger\\s+\\[?([^\\]\\s]+)\\]?\\s+(before|after)\\s+"
                       "(insert|delete|update(?:\\s+of\\s+.+?)?)\\s+on\\s+(\\[[^\\]]+\\])\\s+(?:for\\s+each\\s+row\\s+)?"
                       "(?:when\\s+(.+?)\\s+)?begin\\s+select\\s+raise\\s*\\(\\s*abort\\s*,\\s*('(?:[^']|'')*')\\s*\\)\\s*;"
                       "\\s*end\\s*;?\\s*$"),
        kCi | RE::DotMatchesEverythingOption);
    static const RE dropTrigger(
        QStringLiteral("^\\s*drop\\s+trigger\\s+(?:if\\s+exists\\s+)?\\[?([^\\]\\s;]+)\\]?\\s*;?\\s*$"), kCi);
    if (const auto m = trigger.match(sql); m.hasMatch()) {
        const QString function = QStringLiteral("[mry_trigger_") + m.captured(1) + QLatin1Char(']');
        sql = QStringLiteral("create or replace function ") + function +
              QStringLiteral("() returns trigger language plpgsql as $f$ begin raise exception using message = ") +
              m.captured(6) + QStringLiteral("; end $f$; create trigger [") + m.captured(1) + QStringLiteral("] ") +
              m.captured(2) + QLatin1Char(' ') + m.captured(3) + QStringLiteral(" on ") + m.captured(4) +
              QStringLiteral(" for each row ") +
              (m.captured(5).isEmpty() ? QString() : QStringLiteral("when (") + m.captured(5) + QStringLiteral(") ")) +
              QStringLiteral("execute function ") + function + QStringLiteral("()");
    } else if (const auto d = dropTrigger.match(sql); d.hasMatch()) {
        // The file engine names a trigger without its table.
        sql = QStringLiteral(
                  "do $f$ declare r record; begin for r in select tgrelid::regclass as t from pg_trigger "
                  "where tgname = ") +
              literal(d.captured(1)) + QStringLiteral(" loop execute format('drop trigger %I on %s', ") +
              literal(d.captured(1)) + QStringLiteral(", r.t); end loop; end $f$");
    } else if (ddl.match(sql).hasMatch()) {
        sql = createTable(sql);
    } else if (index.match(sql).hasMatch()) {
        sql = createIndex(sql);
    } else if (const auto m = tableInfo.match(sql); m.hasMatch()) {
        sql = QStringLiteral(
                  "select column_name::text as name, case when column_default like 'nextval%' then 1 else 0 end as pk "
                  "from information_schema.columns where table_schema=current_schema() and table_name=") +
              literal(m.captured(1)) + QStringLiteral(" and column_name<>'rowid' order by ordinal_position");
    }

    // The file engine reads a table without ORDER BY in the order its rows
    // were written; the server in whatever order its pages hold them
    // (an updated row moves). Lists and grids rely on the first.
    static const RE plainSelect(
        QStringLiteral("^\\s*select\\s+(?!distinct\\b)(.+?)\\s+from\\s+\\[([^\\]]+)\\]\\s*(where\\b.*)?$"),
        kCi | RE::DotMatchesEverythingOption);
    static const RE unordered(
        QStringLiteral(
            "\\b(order\\s+by|group\\s+by|limit|union|join|count|sum|max|min|avg|total|group_concat)\\b|\\bfrom\\s*\\(|\\]\\s*,\\s*\\[[^\\]]+\\]\\s+where|;"),
        kCi);
    // One row at most (a card's member, a number's sale) needs no order.
    if (const auto m = plainSelect.match(sql);
        m.hasMatch() && !unordered.match(sql).hasMatch() && !atMostOneRow(m.captured(2), m.captured(3)))
        sql += QStringLiteral(" order by rowid");
    sql = inTheFilesOrder(sql);

    Translated t;
    QString out;
    out.reserve(sql.size() + 32);
    bool inner = false;  // a ';' before the end: several statements
    // The server wants a name for every subquery in FROM; the file engine
    // does not.
    std::vector<bool> subquery;
    QString lastWord;
    int aliases = 0;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += QStringView(sql).mid(i, std::min(j + 1, n) - i);
            i = j + 1;
        } else if (c == QLatin1Char('[')) {
            const qsizetype j = sql.indexOf(QLatin1Char(']'), i + 1);
            const qsizetype end = j < 0 ? n : j;
            out += quoted(sql.mid(i + 1, end - i - 1));
            i = end + 1;
        } else if (c == QLatin1Char(':') && i + 1 < n && nameChar(sql[i + 1]) && (i == 0 || sql[i - 1] != QLatin1Char(':'))) {
            qsizetype j = i + 1;
            while (j < n && nameChar(sql[j])) ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            size_t k = 0;
            while (k < t.params.size() && t.params[k] != name) ++k;
            if (k == t.params.size()) t.params.push_back(name);
            out += QLatin1Char('$') + QString::number(k + 1);
            i = j;
        } else if (c == QLatin1Char('?')) {
            // A positional parameter, bound by its place from 1: "?" takes
            // the next place, "?N" place N.
            qsizetype j = i + 1;
            while (j < n && sql[j].isDigit()) ++j;
            const size_t place = j > i + 1 ? sql.mid(i + 1, j - i - 1).toULongLong() : t.params.size() + 1;
            if (t.params.size() < place) t.params.resize(place);
            out += QLatin1Char('$') + QString::number(place);
            i = j;
        } else if (c.isLetter() && c.unicode() < 128) {
            qsizetype j = i;
            while (j < n && sql[j].unicode() < 128 && nameChar(sql[j])) ++j;
            const QString word = sql.mid(i, j - i);
            const QString lower = word.toLower();
            qsizetype after = j;
            while (after < n && sql[after].isSpace()) ++after;
            if (lower == QLatin1String("collate")) {
                // "collate nocase": the columns are already case-blind.
                static const RE nocase(QStringLiteral("^\\s*nocase\\b"), kCi);
                const auto m = nocase.match(QStringView(sql).mid(j));
                if (m.hasMatch()) {
                    while (!out.isEmpty() && out.back().isSpace()) out.chop(1);
                    i = j + m.capturedLength();
                    continue;
                }
            }
            const QString w = wordFor(lower, after < n && sql[after] == QLatin1Char('('));
            out += w.isEmpty() ? word : w;
            lastWord = lower;
            i = j;
        } else {
            if (c == QLatin1Char(';') && !QStringView(sql).mid(i + 1).trimmed().isEmpty()) inner = true;
            out += c;
            ++i;
            if (c == QLatin1Char('(')) {
                subquery.push_back(lastWord == QLatin1String("from") || lastWord == QLatin1String("join"));
            } else if (c == QLatin1Char(')') && !subquery.empty()) {
                const bool from = subquery.back();
                subquery.pop_back();
                static const RE keyword(
                    QStringLiteral("^\\s*(where|order|group|limit|union|join|left|inner|cross|on|having|\\)|,|;|$)"), kCi);
                if (from && keyword.match(QStringView(sql).mid(i)).hasMatch())
                    out += QStringLiteral(" as mry_q") + QString::number(++aliases);
            }
            if (!c.isSpace()) lastWord.clear();
        }
    }
    static const RE insert(QStringLiteral("^\\s*insert\\s"), kCi);
    if (!inner && insert.match(out).hasMatch()) {
        while (out.endsWith(QLatin1Char(';')) || (!out.isEmpty() && out.back().isSpace())) out.chop(1);
        out += QStringLiteral(" returning rowid");
        t.insert = true;
    }
    t.text = out.toUtf8();
    return t;
}

QByteArray perDeskTables(const QStringList& tables) {
    QStringList names;
    for (const QString& t : tables) names.append(literal(t));
    return (QStringLiteral("do $$ declare t text; begin foreach t in array array[") + names.join(QLatin1Char(',')) +
            QStringLiteral("]::text[] loop if to_regclass(format('%I', t)) is not null then "
                           "execute format('create temp table %I (like %I including all)', t, t); end if; end loop; end $$"))
        .toUtf8();
}

const QStringList& preludeStatements() {
    static const QStringList list = {
        QStringLiteral("create extension if not exists citext"),
        // round(x, n) of the file engine: half away from zero on the decimal value.
        QStringLiteral(
            "create or replace function mry_round(x double precision, n integer default 0) returns double precision "
            "language sql immutable as $$ select round(x::numeric, n)::double precision $$"),
        QStringLiteral("create or replace aggregate mry_total(double precision) (sfunc = float8pl, stype = double precision, "
                       "initcond = '0')"),
        // typeof(): the file engine's names of its storage classes.
        QStringLiteral(
            "create or replace function mry_typeof(v anyelement) returns text language sql immutable as $$ "
            "select case when v is null then 'null' "
            "when pg_typeof(v) in ('bigint'::regtype, 'integer'::regtype, 'smallint'::regtype, 'boolean'::regtype) "
            "then 'integer' when pg_typeof(v) in ('double precision'::regtype, 'real'::regtype, 'numeric'::regtype) "
            "then 'real' when pg_typeof(v) = 'bytea'::regtype then 'blob' else 'text' end $$"),
        // printf(format, value) of the file engine for one value: %d, %f, %s
        // with a width, zeros in front and places.
        QStringLiteral(
            "create or replace function mry_printf(f text, v text) returns text language plpgsql immutable as $$ "
            "declare m text[]; r text; w integer; at integer; "
            "begin m := regexp_match(f, '%(0?)([0-9]*)(?:\\.([0-9]+))?([dfs])'); "
            "if m is null or v is null then return replace(f, '%%', '%'); end if; "
            "r := case m[4] when 'd' then trunc(v::numeric)::text "
            "when 'f' then round(v::numeric, coalesce(m[3], '6')::integer)::text else v end; "
            "w := coalesce(nullif(m[2], '')::integer, 0); "
            "if length(r) < w then r := case when m[1] = '0' and left(r, 1) = '-' then '-' || lpad(substr(r, 2), w - 1, '0') "
            "when m[1] = '0' then lpad(r, w, '0') else lpad(r, w) end; end if; "
            "at := regexp_instr(f, '%0?[0-9]*(\\.[0-9]+)?[dfs]'); "
            "return left(f, at - 1) || r || substr(f, at + length(substring(f from '%0?[0-9]*(?:\\.[0-9]+)?[dfs]'))); end $$"),
        QStringLiteral("create or replace function mry_printf(f text, v double precision) returns text language sql "
                       "immutable as $$ select mry_printf(f, v::text) $$"),
        // group_concat(x[, separator]) of the file engine.
        QStringLiteral("create or replace function mry_concat(s text, v text, sep text) returns text language sql immutable "
                       "as $$ select case when v is null then s when s is null then v else s || sep || v end $$"),
        QStringLiteral("create or replace function mry_concat(s text, v text) returns text language sql immutable "
                       "as $$ select mry_concat(s, v, ',') $$"),
        QStringLiteral("create or replace aggregate group_concat(text, text) (sfunc = mry_concat, stype = text)"),
        QStringLiteral("create or replace aggregate group_concat(text) (sfunc = mry_concat, stype = text)"),
        // max(a, b) / min(a, b) with two arguments: null when either is.
        QStringLiteral(
            "create or replace function max(a anycompatible, b anycompatible) returns anycompatible "
            "language sql immutable as $$ select case when a is null or b is null then null else greatest(a, b) end $$"),
        QStringLiteral(
            "create or replace function min(a anycompatible, b anycompatible) returns anycompatible "
            "language sql immutable as $$ select case when a is null or b is null then null else least(a, b) end $$"),
        // The grid filter run as SQL: the text anywhere, without regard to
        // case, taken literally; numbers compare as numbers when the other
        // side reads as one. The LIKE decides; the second test is the form
        // the quick search's trigram indexes hold (searchIndexStatements):
        // the text's bytes in hex, so that Chinese characters, which the
        // trigrams of the "C" locale skip, and a name of two of them (too
        // short for a trigram) are found by the index too. It holds
        // wherever the LIKE does, so it changes no result; a needle of one
        // byte has no trigram and goes without it.
        QStringLiteral("create extension if not exists pg_trgm"),
        QStringLiteral("create or replace function mry_like_pattern(s text) returns text language sql immutable strict "
                       "parallel safe as $$ select '%' || replace(replace(replace(s, '\\', '\\\\'), '%', '\\%'), "
                       "'_', '\\_') || '%' $$"),
        QStringLiteral("create or replace function mry_hex(s text) returns text language sql immutable strict "
                       "parallel safe as $$ select encode(decode(replace(s, '\\', '\\\\'), 'escape'), 'hex') $$"),
        QStringLiteral("create or replace function mry_contains(v text, needle text) returns boolean language sql immutable "
                       "parallel safe as $$ select (lower(v) like mry_like_pattern(lower(coalesce(needle, ''))) "
                       "and (octet_length(coalesce(needle, '')) < 2 "
                       "or mry_hex(lower(v)) like '%' || mry_hex(lower(coalesce(needle, ''))) || '%')) "
                       "or (v is null and coalesce(needle, '') = '') $$"),
        QStringLiteral("create or replace function mry_contains(v bigint, needle text) returns boolean language sql immutable "
                       "as $$ select mry_contains(v::text, needle) $$"),
        QStringLiteral("create or replace function mry_contains(v double precision, needle text) returns boolean language sql "
                       "immutable as $$ select mry_contains(v::text, needle) $$"),
        QStringLiteral(
            "create or replace function mry_compare(a text, b text) returns integer language sql immutable as $$ "
            "select case when lower(coalesce(a, '')) collate \"C\" < lower(coalesce(b, '')) collate \"C\" then -1 "
            "when lower(coalesce(a, '')) collate \"C\" > lower(coalesce(b, '')) collate \"C\" then 1 else 0 end $$"),
        QStringLiteral(
            "create or replace function mry_compare(a double precision, b text) returns integer language sql "
            "immutable as $$ select case when a is not null and b ~ '^\\s*[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][-+]?[0-9]+)?\\s*$' "
            "then sign(a - b::double precision)::integer else mry_compare(a::text, b) end $$"),
        QStringLiteral("create or replace function mry_compare(a bigint, b text) returns integer language sql immutable "
                       "as $$ select mry_compare(a::double precision, b) $$"),
    };
    return list;
}

const QStringList& searchIndexStatements() {
    // The expression mry_contains tests beside its LIKE, as the server
    // writes it out for these columns. A new member goes into the index at
    // once: with the server's pending list each search would read every
    // member added since the last vacuum (15 ms instead of 2 for "李丽"
    // after the 100 000 members of a copy).
    static const QStringList list = {
        QStringLiteral("create index \"ix_会员信息_会员卡号_trgm\" on \"会员信息\" "
                       "using gin (mry_hex(lower(\"会员卡号\"::text)) gin_trgm_ops) with (fastupdate = off)"),
        QStringLiteral("create index \"ix_会员信息_会员姓名_trgm\" on \"会员信息\" "
                       "using gin (mry_hex(lower(\"会员姓名\"::text)) gin_trgm_ops) with (fastupdate = off)"),
    };
    return list;
}

}  // namespace data::server
