// Data layer: grid filters over rows already read, matched literally.
#pragma once
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace data {

// A grid filter over rows already read: conditions on columns joined by and /
// or. Text is always matched literally (no wildcards), case-insensitively as
// the stored keys compare.
class Filter {
public:
    enum class Op { Contains, Equals, NotEquals, Less, LessOrEqual, Greater, GreaterOrEqual };

    Filter() = default;  // empty: matches every row
    static Filter condition(const QString& column, Op op, const QVariant& value);
    static Filter contains(const QString& column, const QString& text) { return condition(column, Op::Contains, text); }
    static Filter equals(const QString& column, const QVariant& value) { return condition(column, Op::Equals, value); }

    Filter operator&&(const Filter& other) const;
    Filter operator||(const Filter& other) const;

    bool isEmpty() const { return !node_; }
    // lookup gives the value of a column of the row being tested.
    bool matches(const std::function<QVariant(const QString&)>& lookup) const;
    // The same test as an SQL condition over the given columns: the values
    // become parameters (added to params as "__f0", "__f1", ...), the
    // engine matches them through the functions below, never as patterns.
    QString toSql(const QStringList& columns, QVariantMap& params) const;

    // The text test and the comparison of a condition (numbers compare as
    // numbers when both sides are numeric, text without regard to case).
    static bool containsText(const QVariant& value, const QString& needle);
    static int compareValues(const QVariant& a, const QVariant& b);

private:
    struct Node;
    Filter joined(const Filter& other, bool isAnd) const;
    std::shared_ptr<const Node> node_;
};

}  // namespace data
