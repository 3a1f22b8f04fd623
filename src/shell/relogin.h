// 换班登录 window: shift change.
#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// "换班登录": another operator takes over without restarting.
class TreloginForm : public QDialog {
    Q_OBJECT
public:
    explicit TreloginForm(QWidget* parent = nullptr);

    QComboBox* operatorList = nullptr;
    QLineEdit* passwordEdit = nullptr;
    QPushButton* loginButton = nullptr;
    QPushButton* cancelButton = nullptr;

    // Fills the list, runs the window; true when an operator took over
    // (CurrentOperator is then the chosen name).
    bool changeShift();
    void loginButtonClick();
};

extern TreloginForm* reloginForm;
