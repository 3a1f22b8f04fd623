/*
 * Checks that the member tree hangs a member only under an introducer that was placed before it,
 * first with rows from a test database and then with a large list made in memory.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "members/MemberTree.h"
#include "support/TestDb.h"

using members::MemberTree;

namespace {

// Node texts with their parent's text, in append order.
QStringList shape(const QList<members::TreeNode>& nodes) {
    QStringList out;
    for (const auto& n : nodes)
        out << n.text() + QStringLiteral(" <- ") + (n.parent < 0 ? QStringLiteral("所有会员") : nodes[n.parent].text());
    return out;
}

TEST(MemberTree, TheSinglePassLeavesOutWhatItCannotPlace) {
    support::TestDb db;
    // 1000 names 1002, which comes later in card order, so it is left out and takes 1006 with it.
    // 1004 names 0000 and 1005 names 9999, and neither has a node to hang under.
    db.exec(
        QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[介绍人]) values "
                       "('1001','张三',''),('1002','李四','1001'),('1000','王五','1002'),('1004','赵六','0000'),"
                       "('1005','钱七','9999'),('1006','孙八','1000'),('1003','王:丽','1001'),('1007','周九','1003')"));
    EXPECT_EQ(shape(MemberTree::build()),
              (QStringList{QStringLiteral("1001:张三 <- 所有会员"), QStringLiteral("1002:李四 <- 1001:张三"),
                           QStringLiteral("1003:王:丽 <- 1001:张三"), QStringLiteral("1007:周九 <- 1003:王:丽")}));
    EXPECT_EQ(MemberTree::split(QStringLiteral("1003:王:丽")), std::pair(QStringLiteral("1003"), QStringLiteral("王:丽")));
}

TEST(MemberTree, AHundredThousandMembersInOnePass) {
    QList<MemberTree::Row> rows;
    // Row i names row i / 2 and every row is placed, so node index and row number agree: 99999 / 2
    // gives parent 49999.
    for (int i = 0; i < 100000; ++i)
        rows.append(
            {QString::number(100000 + i), QStringLiteral("会员"), i == 0 ? QString() : QString::number(100000 + i / 2)});
    QElapsedTimer t;
    t.start();
    const auto nodes = MemberTree::build(rows);
    EXPECT_LT(t.elapsed(), 1000);
    ASSERT_EQ(nodes.size(), 100000);
    EXPECT_EQ(nodes[99999].parent, 49999);
}

}  // namespace
