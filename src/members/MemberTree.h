// Member rules: the referral tree of members and whom they introduced.
#pragma once
#include <QList>
#include <QString>
#include <utility>

namespace members {

// One member of the referral tree.
struct TreeNode {
    QString card, name;
    int parent = -1;  // index of the parent node in the list; -1 under the root
    QString text() const { return card + QLatin1Char(':') + name; }
};

// The referral tree as one pass over the members in card-number order builds
// it: a member hangs under the node of its referrer when that node is
// already in the tree (an empty referrer: under the root); otherwise it is
// left out. So a member whose referrer sorts after it, one referred by
// "0000" or by a card no member has, is not in the tree, and neither are
// the members referred by it.
class MemberTree {
public:
    // Nodes in the order they were appended (card-number order).
    static QList<TreeNode> build();
    // The same pass over rows already read (card, name, referrer).
    struct Row {
        QString card, name, referrer;
    };
    static QList<TreeNode> build(const QList<Row>& rowsInCardOrder);
    // A node text split as a press reads it: the card before the first ":",
    // the name after it.
    static std::pair<QString, QString> split(const QString& nodeText);
};

}  // namespace members
