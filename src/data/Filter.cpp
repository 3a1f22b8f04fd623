/*
 * Builds a row condition as a tree and applies it in two ways: directly to a row's values, or as
 * SQL text with bound parameters. Both ways rest on the same text test and comparison, so a change
 * to either test alters both results together. Trees are not modified once built, so joined
 * filters share their branches instead of copying them.
 */
#include "data/Filter.h"

#include "data/DateText.h"

namespace data {

// A leaf uses column, op and value; And and Or use left and right. Both branches are non-null
// there, because the operators deal with empty filters before calling joined(), and the evaluators
// dereference them unchecked.
struct Filter::Node {
    enum class Kind { Leaf, And, Or } kind = Kind::Leaf;
    QString column;
    Op op = Op::Equals;
    QVariant value;
    std::shared_ptr<const Node> left, right;
};

Filter Filter::condition(const QString& column, Op op, const QVariant& value) {
    auto n = std::make_shared<Node>();
    n->column = column;
    n->op = op;
    // A QDate of 7 March 2025 becomes "2025-03-07 00:00:00" here; a date given as text stays as
    // typed.
    n->value = DateText::toStored(value);  // date columns hold the canonical date text
    Filter f;
    f.node_ = n;
    return f;
}

Filter Filter::joined(const Filter& other, bool isAnd) const {
    auto n = std::make_shared<Node>();
    n->kind = isAnd ? Node::Kind::And : Node::Kind::Or;
    n->left = node_;
    n->right = other.node_;
    Filter f;
    f.node_ = n;
    return f;
}

Filter Filter::operator&&(const Filter& other) const {
    // An empty side adds no condition, so the other side is returned alone and no null branch
    // enters the tree.
    if (isEmpty()) return other;
    if (other.isEmpty()) return *this;
    return joined(other, true);
}

// An empty filter matches everything, so "or" with it does too.
Filter Filter::operator||(const Filter& other) const {
    if (isEmpty() || other.isEmpty()) return Filter();
    return joined(other, false);
}

namespace {

bool isNumber(const QVariant& v, double* out) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool: *out = v.toDouble(); return true;
    default: return false;
    }
}

// -1, 0, 1; numbers compare as numbers when both sides are numeric.
int compare(const QVariant& a, const QVariant& b) {
    double x = 0, y = 0;
    // The left side decides by its type, while the right may also be text that parses: 9 against
    // "10" gives -1 as numbers. Anything else is compared as text, where null reads as empty and
    // so equals "".
    if (isNumber(a, &x)) {
        bool ok = isNumber(b, &y);
        if (!ok) y = b.toString().toDouble(&ok);
        if (ok) return x < y ? -1 : (x > y ? 1 : 0);
    }
    const int c = QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

bool Filter::matches(const std::function<QVariant(const QString&)>& lookup) const {
    if (!node_) return true;
    // Held in a std::function so that the lambda can call itself. And/Or stop early, so lookup may
    // not be called for the right branch.
    std::function<bool(const Node&)> eval = [&](const Node& n) -> bool {
        switch (n.kind) {
        case Node::Kind::And: return eval(*n.left) && eval(*n.right);
        case Node::Kind::Or: return eval(*n.left) || eval(*n.right);
        case Node::Kind::Leaf: break;
        }
        const QVariant v = lookup(n.column);
        switch (n.op) {
        case Op::Contains: return containsText(v, n.value.toString());
        case Op::Equals: return compare(v, n.value) == 0;
        case Op::NotEquals: return compare(v, n.value) != 0;
        case Op::Less: return compare(v, n.value) < 0;
        case Op::LessOrEqual: return compare(v, n.value) <= 0;
        case Op::Greater: return compare(v, n.value) > 0;
        case Op::GreaterOrEqual: return compare(v, n.value) >= 0;
        }
        return false;
    };
    return eval(*node_);
}

// The text test and the comparison the filter applies, shared by the rows
// read here and the functions the engine calls when a filter runs as SQL.
bool Filter::containsText(const QVariant& v, const QString& needle) {
    return v.toString().contains(needle, Qt::CaseInsensitive);
}

int Filter::compareValues(const QVariant& a, const QVariant& b) { return compare(a, b); }

QString Filter::toSql(const QStringList& columns, QVariantMap& params) const {
    // A condition that is true for any row, so the caller can put it after "where" without a
    // special case.
    if (!node_) return QStringLiteral("1");
    std::function<QString(const Node&)> sql = [&](const Node& n) -> QString {
        switch (n.kind) {
        case Node::Kind::And:
            return QLatin1Char('(') + sql(*n.left) + QStringLiteral(" and ") + sql(*n.right) + QLatin1Char(')');
        case Node::Kind::Or:
            return QLatin1Char('(') + sql(*n.left) + QStringLiteral(" or ") + sql(*n.right) + QLatin1Char(')');
        case Node::Kind::Leaf: break;
        }
        // A column the rows do not have reads as null, as it did over rows read.
        QString column = QStringLiteral("null");
        // The spelling written into the SQL is the one from the list, not the filter's; the
        // filter's name serves only to find it.
        for (const QString& c : columns)
            if (QString::compare(c, n.column, Qt::CaseInsensitive) == 0) {
                column = QLatin1Char('[') + c + QLatin1Char(']');
                break;
            }
        // Numbering by map size gives each leaf its own name, since every insert grows the map by
        // one: with two parameters present the next is __f2. The map passed in must not already
        // hold a name this would reach.
        const QString name = QStringLiteral("__f%1").arg(params.size());
        params.insert(name, n.value);
        const QString mark = QLatin1Char(':') + name;
        if (n.op == Op::Contains)
            return QStringLiteral("mry_contains(") + column + QLatin1Char(',') + mark + QLatin1Char(')');
        // Indexed by the numeric value of Op, so the order must match the enum; slot 0 belongs to
        // Contains, handled above. GreaterOrEqual is 6 and gives "mry_compare([c],:__f0)>=0".
        static const char* const ops[] = {"", "=", "<>", "<", "<=", ">", ">="};
        return QStringLiteral("mry_compare(") + column + QLatin1Char(',') + mark + QStringLiteral(")") +
               QString::fromLatin1(ops[static_cast<int>(n.op)]) + QStringLiteral("0");
    };
    return sql(*node_);
}

}  // namespace data
