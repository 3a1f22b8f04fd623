// 多员工提成设置 window: one employee's share of a line's commission.
#pragma once
#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// The share dialog "多员工提成设置": one employee's share of a line's commission.
class TtcszForm : public QDialog {
    Q_OBJECT
public:
    explicit TtcszForm(QWidget* parent = nullptr);
    // type 1: a percentage, otherwise yuan per unit; given: employees who
    // already have a share. Returns the share accepted, if any.
    std::optional<double> ask(int type, int given, double remaining);

    QLabel* infoLabel = nullptr;
    QLabel* fieldLabel = nullptr;
    QLineEdit* shareEdit = nullptr;
    QLabel* unitLabel = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    void okClick();
    double remaining_ = 0;
    std::optional<double> result_;
};

extern TtcszForm* tcszForm;
