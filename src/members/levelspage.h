// Card levels page of the main window: levels above discount methods.
#pragma once
#include <QWidget>

class QPushButton;
namespace common {
class Grid;
}

// Page 4 of the main window: card levels above discount methods.
class LevelsPage : public QWidget {
    Q_OBJECT
public:
    explicit LevelsPage(QWidget* parent = nullptr);
    // Opens both grids (main window creation).
    void load();

    common::Grid* levelGrid = nullptr;
    QPushButton* addLevelButton = nullptr;
    QPushButton* modifyLevelButton = nullptr;
    QPushButton* deleteLevelButton = nullptr;
    common::Grid* discountGrid = nullptr;
    QPushButton* addDiscountButton = nullptr;
    QPushButton* modifyDiscountButton = nullptr;
    QPushButton* deleteDiscountButton = nullptr;

    void addLevel();
    void modifyLevel();
    void deleteLevel();
    void addDiscount();
    void modifyDiscount();
    void deleteDiscount();
};

extern LevelsPage* levelsPage;
