// 发送短信 window: messages to members or typed numbers.
#pragma once
#include <QDialog>
#include <QStringList>

#include "sms/PostToGateway.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
namespace common {
class Grid;
}
namespace sms {
struct SmsOutcome;
}

// "发送短信": members or typed numbers get one message through the gateway;
// the gateway login and the automatic notice switches live here too.
class TfsdxForm : public QDialog {
    Q_OBJECT
public:
    explicit TfsdxForm(QWidget* parent = nullptr);

    // The "短信群发" command: opens on "用户管理".
    void openFromMain();
    // Opens on "自定义号码发送短信" with the numbers in the list, one a line.
    void openWithNumbers(const QStringList& numbers);

    enum Page { MemberPage, NumberPage, AccountPage };
    QTabWidget* tabs = nullptr;

    // "给会员发送短信"
    QLineEdit* searchEdit = nullptr;
    QPushButton* queryButton = nullptr;
    QPushButton* advancedButton = nullptr;
    QMenu* advancedMenu = nullptr;
    QPushButton* takeNumbersButton = nullptr;
    common::Grid* memberGrid = nullptr;
    // "自定义号码发送短信"
    QPlainTextEdit* numbersEdit = nullptr;
    QPushButton* checkButton = nullptr;
    QPlainTextEdit* contentEdit = nullptr;
    QLineEdit* signEdit = nullptr;
    QPushButton* sendButton = nullptr;
    // "用户管理"
    QLineEdit* accountEdit = nullptr;
    QLineEdit* passwordEdit = nullptr;
    QPushButton* loginButton = nullptr;
    QPushButton* logoutButton = nullptr;
    QLabel* resultLabel = nullptr;
    QLabel* infoLabel = nullptr;
    QCheckBox* consumptionCheck = nullptr;
    QCheckBox* rechargeCheck = nullptr;
    QPushButton* saveButton = nullptr;
    QStatusBar* statusBar = nullptr;
    QLabel* statePanel = nullptr;
    QLabel* accountPanel = nullptr;
    QLabel* remainingPanel = nullptr;

    // How long a request may wait for the gateway.
    int timeoutMs = sms::kGatewayTimeoutMs;

    void quickSearch();
    void showWithPhone();
    void showBirthdays();
    void advancedQuery();
    void takeNumbers();
    void checkNumbers();
    void send();
    void login();
    void logout();
    void saveSwitches();

    void done(int r) override;

private:
    QWidget* buildMemberPage();
    QWidget* buildNumberPage();
    QWidget* buildAccountPage();
    void buildStatusBar();
    void connectCommands();
    void prepare();
    void run(Page page);
    void showStatus();
    void tell(const sms::SmsOutcome& o);
};

extern TfsdxForm* fsdxForm;
