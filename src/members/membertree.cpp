/*
 * Shows members as a tree of who introduced whom, with the pressed member's details and a grid of
 * the members that one introduced. rebuild turns the flat node list from MemberTree::build into
 * tree items and indexes them by the text before the colon; search looks only in that index, so it
 * finds nothing until rebuild has run. press and showAll both work on the shared dataset
 * ADODS_hydjxx: one filters it by introducer, the other lifts the filter. The grid is bound to
 * that dataset, so changing the filter is what changes its rows.
 */
#include "members/membertree.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/Command.h"
#include "common/grid.h"
#include "data/DateText.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "members/MemberRow.h"
#include "members/MemberTree.h"

MemberTreePage* memberTreePage = nullptr;

using members::MemberTree;

MemberTreePage::MemberTreePage(QWidget* parent) : QWidget(parent) {
    memberTreePage = this;
    auto* left = new QGroupBox(QStringLiteral("会员分级列表"), this);
    cardBox = new QLineEdit(left);
    auto* cardCaption = new QLabel(QStringLiteral("会员卡号："), left);
    cardCaption->setBuddy(cardBox);
    tree = new QTreeWidget(left);
    tree->setHeaderHidden(true);
    tree->setIndentation(20);
    // All rows are one line of text, so the view can measure one row and reuse its height, which
    // matters with very many members.
    tree->setUniformRowHeights(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setAccessibleName(QStringLiteral("会员分级列表"));
    auto* lv = new QVBoxLayout(left);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(cardCaption);
    searchRow->addWidget(cardBox, 1);
    lv->addLayout(searchRow);
    lv->addWidget(tree, 1);

    auto* details = new QGroupBox(QStringLiteral("当前会员信息"), this);
    auto* form = new QFormLayout(details);
    // Each caption is paired with the address of a label member, so the loop below can create the
    // label and store it in the page in one pass.
    const std::pair<const char*, QLabel**> rows[] = {{"会员卡号：", &cardLabel},   {"会员姓名：", &nameLabel},
                                                     {"加入日期：", &joinedLabel}, {"会员级别：", &levelLabel},
                                                     {"会员积分：", &pointsLabel}, {"累计消费：", &spendingLabel}};
    for (const auto& [caption, label] : rows) {
        *label = new QLabel(details);
        (*label)->setMinimumWidth(140);
        form->addRow(QString::fromUtf8(caption), *label);
    }

    gridBox = new QGroupBox(QStringLiteral("所有会员"), this);
    grid = new common::Grid(gridBox);
    grid->setAccessibleName(QStringLiteral("所有会员"));
    grid->bind(dm().ADODS_hydjxx, {{QStringLiteral("会员卡号"), 70},
                                   {QStringLiteral("加入日期"), 70},
                                   {QStringLiteral("姓名"), 70},
                                   {QStringLiteral("性别"), 50},
                                   {QStringLiteral("优惠方式"), 80},
                                   {QStringLiteral("会员卡等级"), 80},
                                   {QStringLiteral("会员积分"), 60},
                                   {QStringLiteral("卡内余额"), 60},
                                   {QStringLiteral("累计消费"), 60},
                                   {QStringLiteral("剩余次数"), 60},
                                   {QStringLiteral("联系地址"), 120},
                                   {QStringLiteral("联系电话"), 100},
                                   {QStringLiteral("单位职业"), 70},
                                   {QStringLiteral("电子邮件"), 90}});
    // The introducer's card is hidden from view, but the column must stay in the dataset because
    // press filters on it.
    grid->setHiddenColumns({QStringLiteral("介绍人")});
    (new QVBoxLayout(gridBox))->addWidget(grid);

    auto* right = new QVBoxLayout;
    right->addWidget(details);
    right->addWidget(gridBox, 1);
    auto* h = new QHBoxLayout(this);
    h->addWidget(left, 1);
    h->addLayout(right, 2);

    connect(cardBox, &QLineEdit::returnPressed, this, &MemberTreePage::search);
    connect(tree, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem* item) { press(item); });
    common::runCommand([] { dm().ADODS_hydjxx.open(); });
}

MemberTreePage::~MemberTreePage() {
    // A page created later has already put itself in the global pointer; the check keeps the older
    // page from wiping it.
    if (memberTreePage == this) memberTreePage = nullptr;
}

void MemberTreePage::rebuild() {
    cardBox->clear();
    tree->clear();
    // tree->clear() deletes the items these pointers refer to, so the index has to be emptied with
    // it. If the build below then fails, both stay empty and search finds nothing.
    byPrefix_.clear();
    QList<members::TreeNode> nodes;
    if (!common::runCommand([&] { nodes = MemberTree::build(); })) return;
    auto* root = new QTreeWidgetItem(QStringList{QStringLiteral("所有会员")});
    // Children are handed over in bulk: a hundred thousand members build at once.
    QList<QTreeWidgetItem*> items;
    items.reserve(nodes.size());
    QHash<int, QList<QTreeWidgetItem*>> children;
    QList<QTreeWidgetItem*> top;
    // Items are created in node order, so items[i] belongs to nodes[i], and parent is an index
    // into the same list. Parents -1, 0, 0 give one top item with two children.
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        auto* item = new QTreeWidgetItem(QStringList{nodes[i].text()});
        items.append(item);
        if (nodes[i].parent < 0)
            top.append(item);
        else
            children[nodes[i].parent].append(item);
    }
    // Linking waits until every item exists, so a child may stand before its parent in the list.
    // addChildren hands ownership to the parent item.
    for (auto it = children.begin(); it != children.end(); ++it) items[it.key()]->addChildren(*it);
    root->addChildren(top);
    // The finished branch joins the widget in one step; until here the items are detached and the
    // view has nothing to update.
    tree->addTopLevelItem(root);
    root->setExpanded(true);
    // The search takes the first node of a card in tree order.
    QList<QTreeWidgetItem*> stack{root};
    while (!stack.isEmpty()) {
        QTreeWidgetItem* item = stack.takeLast();
        if (item != root) {
            // Cuts at the first colon, so a name that itself contains a colon doesn't disturb the
            // card part.
            const QString prefix = item->text(0).section(QLatin1Char(':'), 0, 0);
            // A card can occur on several nodes; the first one visited is kept and later ones are
            // skipped.
            if (!byPrefix_.contains(prefix)) byPrefix_.insert(prefix, item);
        }
        // Children are pushed last to first because takeLast pops from the end. With children A
        // and B, B is pushed first, then A, so A and everything below it are visited before B.
        for (int c = item->childCount() - 1; c >= 0; --c) stack.append(item->child(c));
    }
}

// The match is exact and case-sensitive on the trimmed text; an empty or unknown card leaves the
// selection alone. Selecting an item from code doesn't emit itemPressed, so the details and the
// grid stay as they were.
void MemberTreePage::search() {
    const QString text = cardBox->text().trimmed();
    if (text.isEmpty()) return;
    QTreeWidgetItem* item = byPrefix_.value(text);
    if (!item) return;
    tree->setFocus();
    tree->setCurrentItem(item);
    tree->scrollToItem(item);
}

void MemberTreePage::press(QTreeWidgetItem* item) {
    if (!item) return;
    if (!item->text(0).contains(QLatin1Char(':'))) {  // the root "所有会员"
        showAll();
        return;
    }
    // The node text is the only link back to the member: the items carry no other data.
    const auto [card, name] = MemberTree::split(item->text(0));
    common::runCommand([&] {
        if (const auto row = members::MemberRow::fields(card)) {
            cardLabel->setText(card);
            nameLabel->setText(name);
            joinedLabel->setText(data::DateText::dateOnly(row->value(QStringLiteral("加入日期"))));
            levelLabel->setText(row->value(QStringLiteral("会员卡等级")).toString());
            pointsLabel->setText(QString::number(row->value(QStringLiteral("会员积分")).toLongLong()) + QStringLiteral("分"));
            spendingLabel->setText(data::Money::yuan(row->value(QStringLiteral("累计消费")).toDouble()));
        }
        gridBox->setTitle(name + QStringLiteral("的下级会员"));
        data::Dataset& ds = dm().ADODS_hydjxx;
        if (!ds.isOpen()) ds.open();
        // Equality on the introducer's card gives direct referees only; members further down the
        // branch are not listed.
        ds.setFilter(data::Filter::equals(QStringLiteral("介绍人"), card));
    });
    grid->applyLayout();
}

void MemberTreePage::showAll() {
    for (QLabel* l : {cardLabel, nameLabel, joinedLabel, levelLabel, pointsLabel, spendingLabel}) l->clear();
    gridBox->setTitle(QStringLiteral("所有会员"));
    common::runCommand([] {
        data::Dataset& ds = dm().ADODS_hydjxx;
        // Without this the grid would keep the introducer filter left by the last press.
        ds.clearFilter();
        ds.reopen();
    });
    grid->applyLayout();
}
