// Member tree page of the main window: the referral tree and the members introduced.
#pragma once
#include <QHash>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
namespace common {
class Grid;
}

// Page 2 of the main window: the referral tree, the member last pressed in it
// and the members it introduced.
class MemberTreePage : public QWidget {
    Q_OBJECT
public:
    explicit MemberTreePage(QWidget* parent = nullptr);
    ~MemberTreePage() override;
    // Rebuilds the tree from the database (entering the page).
    void rebuild();
    // Enter in the card box: selects the first node of that card.
    void search();
    // A mouse press on a node: its details and its direct referees.
    void press(QTreeWidgetItem* item);

    QLineEdit* cardBox = nullptr;
    QTreeWidget* tree = nullptr;
    QLabel* cardLabel = nullptr;
    QLabel* nameLabel = nullptr;
    QLabel* joinedLabel = nullptr;
    QLabel* levelLabel = nullptr;
    QLabel* pointsLabel = nullptr;
    QLabel* spendingLabel = nullptr;
    QGroupBox* gridBox = nullptr;
    common::Grid* grid = nullptr;

private:
    void showAll();
    QHash<QString, QTreeWidgetItem*> byPrefix_;  // first node in tree order of each text before ":"
};

extern MemberTreePage* memberTreePage;
