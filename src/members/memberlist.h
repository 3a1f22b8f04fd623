// Member list page of the main window: every member, the searches and member commands.
#pragma once
#include <QWidget>

class QAction;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QPoint;
class QPushButton;
namespace common {
class Grid;
}

// Page 1 of the main window: every member in one grid, its searches and the
// member commands.
class MemberListPage : public QWidget {
    Q_OBJECT
public:
    explicit MemberListPage(QWidget* parent = nullptr);
    // Opens the list unfiltered with an empty search box (main window creation).
    void load();
    // Reopens the list after member data changed; a search stays in force.
    void reopen();

    QLineEdit* searchEdit = nullptr;
    QPushButton* searchButton = nullptr;
    QPushButton* advancedButton = nullptr;
    QPushButton* importButton = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* modifyButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* rechargeButton = nullptr;
    QPushButton* cardMenuButton = nullptr;
    QPushButton* countCardButton = nullptr;
    QPushButton* smsButton = nullptr;
    common::Grid* grid = nullptr;
    // The card menu of "其它操作" and of a right-click on the list.
    QMenu* cardMenu = nullptr;
    QAction* lossAction = nullptr;
    QAction* cancelLossAction = nullptr;
    QAction* changeCardAction = nullptr;
    QAction* transferAction = nullptr;
    QAction* cardInfoAction = nullptr;

    void quickSearch();
    void advancedQuery();
    void addMember();
    void modifyMember();
    void deleteMember();
    // "会员续费" for the current row.
    void recharge();
    // "计次卡续费" for the current row.
    void rechargeCountCard();
    // The card menu behind the gate "其它操作".
    void openCardMenu(const QPoint& at);
    void reportLoss(bool report);
    void changeCard();
    void transfer();
    void showCardInfo();
    void importMembers();
    // "短信群发" lives with the short-message subsystem; the main window turns it on
    // once that is wired and answers smsRequested.
    void enableSms(bool enabled);

Q_SIGNALS:
    void smsRequested();

private:
    QHBoxLayout* buildSearchRow();
    QHBoxLayout* buildCommandRow();
    common::Grid* buildGrid();
    void buildCardMenu();
    void connectCommands();
    // The card commands are enabled while the list has a current member.
    void updateCardCommands();
    // The card of the current row; empty when the list is closed or empty.
    QString currentCard() const;
};

extern MemberListPage* memberListPage;
