// Goods page of the main window: categories, exchange goods and the goods catalogue.
#pragma once
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace common {
class Grid;
}

// The goods page of the settings section: categories, exchange goods and the
// goods catalogue with its filter.
class GoodsPage : public QWidget {
    Q_OBJECT
public:
    explicit GoodsPage(QWidget* parent = nullptr);
    ~GoodsPage() override;

    // Refills the filter drop-down ("所有类别" + every category name),
    // keeping the chosen entry when it still exists.
    void fillCategoryFilter();
    // The filter step: category and name fragment, matched literally.
    void applyFilter();
    // Places the points exchange settings (a folder above goods builds them)
    // in the "兑换商品设置" group.
    void holdExchangePanel(QWidget* panel);

    common::Grid* categoryGrid = nullptr;
    QPushButton* addCategoryButton = nullptr;
    QPushButton* modifyCategoryButton = nullptr;
    QPushButton* deleteCategoryButton = nullptr;

    // "兑换商品设置": filled by the points exchange settings.
    QGroupBox* exchangePanel = nullptr;

    QComboBox* categoryFilter = nullptr;
    QLineEdit* nameFilter = nullptr;
    common::Grid* goodsGrid = nullptr;
    QPushButton* addGoodsButton = nullptr;
    QPushButton* modifyGoodsButton = nullptr;
    QPushButton* deleteGoodsButton = nullptr;
    QPushButton* stockButton = nullptr;   // "商品进退货"
    QPushButton* importButton = nullptr;  // "导入商品"

    void addCategoryClick();
    void modifyCategoryClick();
    void deleteCategoryClick();
    void addGoodsClick();
    void modifyGoodsClick();
    void deleteGoodsClick();
    void stockClick();
    void importClick();

private:
    QGroupBox* buildCategoryBox();
    QGroupBox* buildGoodsBox();
    void bindGrids();
    void connectCommands();
};

extern GoodsPage* goodsPage;
