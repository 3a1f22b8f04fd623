// Employees page of the main window: 员工信息列表.
#pragma once
#include <QWidget>

class QPushButton;

namespace common {
class Grid;
}

// The employees page of the settings section ("员工信息列表").
class EmployeePage : public QWidget {
    Q_OBJECT
public:
    explicit EmployeePage(QWidget* parent = nullptr);
    ~EmployeePage() override;

    common::Grid* grid = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* modifyButton = nullptr;
    QPushButton* deleteButton = nullptr;

    void addClick();
    void modifyClick();
    void deleteClick();
};

extern EmployeePage* employeePage;
