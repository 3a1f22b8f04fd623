#include "members/MemberTree.h"

#include <QHash>

#include "data/GlossdeskDM.h"
#include "data/Sql.h"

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
    // A shop keeps tens of thousands of members: each row is taken as it
    // comes, never held a second time as a map.
    QList<Row> rows;
    data::sql::forEach(dm().ADODS_listdjhy.sql(), {}, [&rows](const data::sql::RowView& m) {
        rows.append({m.value(QStringLiteral("会员卡号")).toString(), m.value(QStringLiteral("会员姓名")).toString(),
                     m.value(QStringLiteral("介绍人")).toString()});
        return true;
    });
    return build(rows);
}

std::pair<QString, QString> MemberTree::split(const QString& nodeText) {
    const qsizetype colon = nodeText.indexOf(QLatin1Char(':'));
    if (colon < 0) return {};
    return {nodeText.left(colon), nodeText.mid(colon + 1)};
}

}  // namespace members
