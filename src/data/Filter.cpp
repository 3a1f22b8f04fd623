#include "data/Filter.h"

#include "data/DateText.h"

namespace data {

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
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Bool:
        *out = v.toDouble();
        return true;
    default: return false;
    }
}

// -1, 0, 1; numbers compare as numbers when both sides are numeric.
int compare(const QVariant& a, const QVariant& b) {
    double x = 0, y = 0;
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
    std::function<bool(const Node&)> eval = [&](const Node& n) -> bool {
        switch (n.kind) {
        case Node::Kind::And: return eval(*n.left) && eval(*n.right);
        case Node::Kind::Or: return eval(*n.left) || eval(*n.right);
        case Node::Kind::Leaf: break;
        }
        const QVariant v = lookup(n.column);
        switch (n.op) {
        case Op::Contains: return v.toString().contains(n.value.toString(), Qt::CaseInsensitive);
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

}  // namespace data
