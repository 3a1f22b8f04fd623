// 员工设置 window: the employee editor.
#pragma once
#include <QDialog>

#include "staff/EmployeeEditor.h"

class QLineEdit;
class QPushButton;

// The employee editor "员工设置".
class TygszForm : public QDialog {
    Q_OBJECT
public:
    explicit TygszForm(QWidget* parent = nullptr);

    // Each runs the editor modally; true when a row was saved.
    bool addEmployee();
    bool modifyEmployee(qint64 id, const staff::EmployeeForm& current);

    QLineEdit* nameEdit = nullptr;
    QLineEdit* positionEdit = nullptr;
    QLineEdit* phoneEdit = nullptr;
    QLineEdit* addressEdit = nullptr;
    QLineEdit* remarkEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    void fill(const staff::EmployeeForm& f);
    void save();
    bool adding_ = true;
    qint64 id_ = 0;
};

extern TygszForm* ygszForm;
