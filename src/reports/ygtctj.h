// 员工提成统计 window: what each employee served and earned.
#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace common {
class DateBox;
class Grid;
}

// Commission statistics "员工提成统计": what each employee served and earned
// in a range, and the commission lines of one employee.
class TygtctjForm : public QDialog {
    Q_OBJECT
public:
    explicit TygtctjForm(QWidget* parent = nullptr);
    // Opening: dates today, the name empty, both grids empty.
    void prepare();
    void showModal();
    // "查询": both date boxes checked before anything is emptied.
    bool query();
    // The detail for the summary's current row, over the boxes' range.
    bool showDetail();
    void print();

    common::DateBox* fromBox = nullptr;
    common::DateBox* toBox = nullptr;
    QLineEdit* nameEdit = nullptr;
    QPushButton* queryButton = nullptr;
    QPushButton* printButton = nullptr;
    QPushButton* exitButton = nullptr;
    common::Grid* summaryGrid = nullptr;
    common::Grid* detailGrid = nullptr;

protected:
    void done(int r) override;
};

inline TygtctjForm* ygtctjForm = nullptr;
