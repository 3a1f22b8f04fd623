#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QLabel;

// The login window: the program's principal window; closing it ends the
// program. It owns CurrentOperator for the whole run.
class TLoginForm : public QDialog {
    Q_OBJECT
public:
    explicit TLoginForm(QWidget* parent = nullptr);

    // CurrentOperator lives in shell::Session so that rules can read it.

    QComboBox* operatorList = nullptr;
    QLineEdit* passwordEdit = nullptr;
    QPushButton* loginButton = nullptr;
    QPushButton* closeButton = nullptr;
    QLabel* hintLabel = nullptr;

Q_SIGNALS:
    void loggedIn();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
};

extern TLoginForm* LoginForm;
