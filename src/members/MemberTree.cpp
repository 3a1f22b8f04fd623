#include "members/MemberTree.h"

#include <QHash>

#include "data/Dataset.h"
#include "data/GlossdeskDM.h"

namespace members {

QList<TreeNode> MemberTree::build(const QList<Row>& rows) {
    QList<TreeNode> nodes;
    nodes.reserve(rows.size());
    // Card numbers are keys: one node per card, so "the first node whose card
    // is the referrer" is the node of that card, if it is already in the tree.
    QHash<QString, int> nodeOf;
    nodeOf.reserve(rows.size());
    for (const Row& r : rows) {
        int parent = -1;
        if (!r.referrer.isEmpty()) {
            const auto it = nodeOf.constFind(r.referrer.toCaseFolded());
            if (it == nodeOf.constEnd()) continue;
            parent = *it;
        }
        nodeOf.insert(r.card.toCaseFolded(), static_cast<int>(nodes.size()));
        nodes.append({r.card, r.name, parent});
    }
    return nodes;
}

QList<TreeNode> MemberTree::build() {
    data::Dataset& ds = dm().ADODS_listdjhy;
    ds.close();
    ds.open();
    QList<Row> rows;
    const int card = ds.columnIndex(QStringLiteral("会员卡号"));
    const int name = ds.columnIndex(QStringLiteral("会员姓名"));
    const int referrer = ds.columnIndex(QStringLiteral("介绍人"));
    const int count = ds.recordCount();
    rows.reserve(count);
    for (int i = 0; i < count; ++i)
        rows.append({ds.value(i, card).toString(), ds.value(i, name).toString(), ds.value(i, referrer).toString()});
    ds.close();
    return build(rows);
}

std::pair<QString, QString> MemberTree::split(const QString& nodeText) {
    const qsizetype colon = nodeText.indexOf(QLatin1Char(':'));
    if (colon < 0) return {};
    return {nodeText.left(colon), nodeText.mid(colon + 1)};
}

}  // namespace members
