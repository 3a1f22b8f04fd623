// The statements of the rules: one row, every row, one value, a write.
#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace data {
class Statement;
}

namespace data::sql {

// Each call takes a statement of its own from the connection's cache
// (mainADOC; one in use elsewhere is never shared) and gives it back reset
// before returning, so a call inside the loop of another never disturbs it. Parameters are bound by name (":hykh"), never
// written into the text; dates go through the canonical date text. A
// statement of the data module is passed as its object's sql(), so that it
// stands in one place. Failures raise DbError.

// The first row of a select as column -> value; nullopt when there is none.
std::optional<QVariantMap> row(const QString& sql, const QVariantMap& params = {});
// Every row of a select, in the order it returns them.
QList<QVariantMap> rows(const QString& sql, const QVariantMap& params = {});
// The first column of the first row; a null QVariant when there is no row.
QVariant scalar(const QString& sql, const QVariantMap& params = {});

// A select and its parameters, for reads made together.
struct Select {
    QString sql;
    QVariantMap params;
};
// Selects that do not depend on each other, in one trip to a server (the
// file engine runs them in turn): the first row of each, in order, nullopt
// where one has none. The first that fails raises.
std::vector<std::optional<QVariantMap>> firstRows(const std::vector<Select>& selects);
// Runs a statement that returns no rows; the number of rows it changed.
int execute(const QString& sql, const QVariantMap& params = {});
// A write whose answer the caller does not wait for (Connection::send): on
// a server, inside a transaction, the writes of a command go without a trip
// each, and a failure raises with the next statement that waits, at the
// latest the commit.
void send(const QString& sql, const QVariantMap& params = {});

// A write run again and again in one command (a sale's lines, an import's
// rows): prepared once; each run takes the values bound since, by the
// parameter's name as the statement writes it (":hykh") or by place from 1.
class Prepared {
public:
    explicit Prepared(const QString& sql);
    ~Prepared();
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;
    void bind(const char* name, const QVariant& value);
    void bind(int place, const QVariant& value);
    // Runs the statement and makes it ready to run again.
    void run();
    // The same without waiting for its answer, as send() above.
    void send();

private:
    std::unique_ptr<Statement> st_;
};

// A row of a select as the engine holds it: a cell is converted only when
// asked for, so a loop over many rows, or a row read for every line of a
// sale, costs what the engine's own read does. Valid inside the call only.
class RowView {
public:
    explicit RowView(Statement& st) : st_(st) {}
    // A cell by column name; null when the select has no such column.
    QVariant value(const QString& column) const;

private:
    Statement& st_;
};

// Hands every row of a select to fn, in order, while fn returns true.
void forEach(const QString& sql, const QVariantMap& params, const std::function<bool(const RowView&)>& fn);

// What fn makes of the first row of a select; nullopt when there is none.
template <class Fn>
auto first(const QString& sql, const QVariantMap& params, Fn fn) -> std::optional<std::invoke_result_t<Fn&, const RowView&>> {
    std::optional<std::invoke_result_t<Fn&, const RowView&>> out;
    forEach(sql, params, [&](const RowView& r) {
        out.emplace(fn(r));
        return false;
    });
    return out;
}

}  // namespace data::sql
