// 到期提醒查看 window: the expiry reminders due, narrowed and printed.
#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
namespace common {
class Grid;
}

// The expiry list window ("到期提醒查看"): the reminders due today or within
// a number of days, narrowed by card number or name, and their report.
class TdqtxForm : public QDialog {
    Q_OBJECT
public:
    explicit TdqtxForm(QWidget* parent = nullptr);

    // From the navigation: today's reminders, shown modally.
    void openForToday();
    // "查看"
    void view();
    // "打印"
    void print();

    QRadioButton* todayChoice = nullptr;
    QRadioButton* rangeChoice = nullptr;
    QLineEdit* daysEdit = nullptr;
    QLineEdit* nameEdit = nullptr;
    QPushButton* viewButton = nullptr;
    QPushButton* printButton = nullptr;
    common::Grid* grid = nullptr;

protected:
    void done(int r) override;
};

extern TdqtxForm* dqtxForm;
