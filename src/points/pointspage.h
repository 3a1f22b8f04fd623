// Points settings page of the main window: how points are earned, special points goods.
#pragma once
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
namespace common {
class Grid;
}

// The points settings page of the main window: how points are earned, and
// the goods that earn a fixed number of points per unit.
class PointsPage : public QWidget {
    Q_OBJECT
public:
    explicit PointsPage(QWidget* parent = nullptr);
    // Fills the page from [积分设置] and the goods lists.
    void load();

    void saveClick();
    void findClick();
    void addClick();
    void deleteClick();
    void selectGoodsRow(int row);

    // 普通商品积分
    QCheckBox* enableCheck = nullptr;
    QLineEdit* baseEdit = nullptr;
    QLineEdit* thresholdEdit = nullptr;
    QComboBox* ruleCombo = nullptr;
    QCheckBox* carryCheck = nullptr;
    QCheckBox* referralCheck = nullptr;
    QLineEdit* referralPointsEdit = nullptr;
    QPushButton* saveButton = nullptr;
    // 特殊积分商品
    QTabWidget* goodsPages = nullptr;
    QLineEdit* findEdit = nullptr;
    QPushButton* findButton = nullptr;
    common::Grid* goodsGrid = nullptr;
    QTreeWidget* goodsTree = nullptr;
    QLineEdit* perUnitEdit = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* deleteButton = nullptr;
    common::Grid* specialGrid = nullptr;

    QString selectedNumber, selectedName;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QGroupBox* buildNormalGroup();
    QGroupBox* buildSpecialGroup();
    void buildGoodsPages(QGroupBox* special);
    void connectCommands();
    void fillTree();
    bool treeStale_ = true;
};

extern PointsPage* pointsPage;
