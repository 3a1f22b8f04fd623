// Login window: the program's principal window.
#pragma once
#include <QDialog>
#include <QString>
#include <future>

class QComboBox;
class QLineEdit;
class QPushButton;
class QLabel;

// The login window: the program's principal window; closing it ends the
// program. CurrentOperator lives in shell::Session so that rules can read it;
// this window sets it.
class TLoginForm : public QDialog {
    Q_OBJECT
public:
    explicit TLoginForm(QWidget* parent = nullptr);

    QComboBox* operatorList = nullptr;
    QLineEdit* passwordEdit = nullptr;
    QPushButton* loginButton = nullptr;
    QPushButton* closeButton = nullptr;
    QLabel* hintLabel = nullptr;

    // "用户登录": check the chosen operator's password and open the main window.
    void loginButtonClick();
    // The last login was "超级用户" with the initial password, which is
    // therefore still the stored one.
    bool initialPasswordUsed() const { return initialPasswordUsed_; }

Q_SIGNALS:
    void loggedIn();  // the main window is shown; what follows a login hooks here
    void closed();    // the principal window closed: the program ends

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void login();
    std::future<QString> hint_;
    bool initialPasswordUsed_ = false;
};

extern TLoginForm* LoginForm;
