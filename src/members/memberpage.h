// Member page of the main window: card lookup and the shown member's details and lists.
#pragma once
#include <QPixmap>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include "common/Refusal.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;

namespace common {
class FunctionKeys;
class Grid;
}
namespace data {
class Dataset;
}
namespace members {
struct ShownMember;
}

// Page 0 of the main window, where a customer is served: card lookup, the
// member's details and photo, and the lists of the shown card. The commands
// of other windows read the shown member from its row and the chosen row of
// a list from the list's data set; what their bookings change comes back
// through showFigures, the page's one way in for new figures.
class MemberPage : public QWidget {
    Q_OBJECT
public:
    explicit MemberPage(QWidget* parent = nullptr);
    ~MemberPage() override;

    // What Enter in the card box does: looks the trimmed text up and fills
    // the page; empties the box when found. An unknown card is reported and
    // the previous member stays on the page (false).
    bool lookUp(const QString& card);
    // "散客消费": the walk-in card "0000".
    void showWalkIn();
    // "清除信息".
    void clearPage();
    QString shownCard() const;
    // A command refused because the shown card is not usable, by the state
    // the page shows (the booking checks the row again): the notice given.
    common::Check refusalUnlessUsable(const QString& text) const;
    // Reopens the lists for the shown card: consumptions with the goods of
    // the newest, reminders, exchanges and held bills.
    void refreshLists();
    // Reopens the consumption list and the goods of its newest consumption.
    void refreshConsumptions();
    // Reopens the reminder list of the chosen kind for the shown card.
    void refreshReminders();
    // Whether the "提醒记录" tab shows the expiry reminders (else the event ones).
    bool showsExpiryReminders() const;
    // Selects a row of the consumption list (the last when beyond it) and
    // shows its goods; "XXXYYYZZZ" when the list is empty.
    void selectConsumption(int row);
    // New figures of the shown member written by a command of another
    // window, already in the page's formats; an empty text leaves its label,
    // and figures of another card than the shown one change nothing.
    struct Figures {
        QString points, balance, spending, remaining, level;
    };
    void showFigures(const QString& card, const Figures& f);
    // A command changed a member's balance, points, uses, spending or level:
    // when that member is shown, the page reads them afresh.
    void memberChanged(const QString& card);
    // The photo file of the shown member; empty when the default picture shows.
    QString photoPath() const { return photoPath_; }

    QLineEdit* cardBox = nullptr;
    QPushButton* browseButton = nullptr;
    QPushButton* walkInButton = nullptr;
    QPushButton* clearButton = nullptr;
    QPushButton* addMemberButton = nullptr;

    QLabel* cardLabel = nullptr;
    QLabel* nameLabel = nullptr;
    QLabel* discountLabel = nullptr;
    QLabel* levelLabel = nullptr;
    QLabel* pointsLabel = nullptr;
    QLabel* balanceLabel = nullptr;
    QLabel* remainingLabel = nullptr;
    QLabel* statusLabel = nullptr;
    QLabel* phoneLabel = nullptr;
    QLabel* addressLabel = nullptr;
    QLabel* otherLabel = nullptr;
    QLabel* spendingLabel = nullptr;
    QLabel* photoLabel = nullptr;

    QTabWidget* tabs = nullptr;
    // "会员消费"
    QPushButton* addConsumptionButton = nullptr;
    QPushButton* countConsumptionButton = nullptr;
    common::Grid* consumptionGrid = nullptr;
    common::Grid* goodsGrid = nullptr;
    QAction* addConsumptionAction = nullptr;
    QAction* countConsumptionAction = nullptr;
    QAction* deleteConsumptionAction = nullptr;
    QAction* modifyConsumptionAction = nullptr;
    QAction* returnAction = nullptr;
    QAction* printBillAction = nullptr;
    QAction* exchangeTabAction = nullptr;  // "兑换商品": shows the exchange tab
    // "提醒记录"
    QRadioButton* expiryChoice = nullptr;
    QRadioButton* eventChoice = nullptr;
    QStackedWidget* reminderStack = nullptr;
    common::Grid* expiryGrid = nullptr;
    common::Grid* eventGrid = nullptr;
    QPushButton* addReminderButton = nullptr;
    QPushButton* modifyReminderButton = nullptr;
    QPushButton* deleteReminderButton = nullptr;
    // "兑换商品"
    common::Grid* exchangeGrid = nullptr;
    QPushButton* addExchangeButton = nullptr;
    QPushButton* modifyExchangeButton = nullptr;
    QPushButton* deleteExchangeButton = nullptr;
    // "挂帐单据"
    common::Grid* billGrid = nullptr;
    QPushButton* takeBillButton = nullptr;
    QPushButton* deleteBillButton = nullptr;
    // "备注信息"
    QPlainTextEdit* notesBox = nullptr;
    QPushButton* saveNotesButton = nullptr;

    // The member search panel over the page.
    QFrame* searchPanel = nullptr;
    QLineEdit* searchBox = nullptr;
    common::Grid* searchGrid = nullptr;
    QPushButton* searchOkButton = nullptr;
    QPushButton* searchCancelButton = nullptr;

Q_SIGNALS:
    // The commands of other windows, emitted once their permission check has
    // passed (unguarded ones at once); their windows connect here.
    void addConsumptionRequested();
    void countConsumptionRequested();
    void deleteConsumptionRequested();
    void modifyConsumptionRequested();
    void returnRequested();
    void printBillRequested();
    void addReminderRequested();
    void modifyReminderRequested();
    void deleteReminderRequested();
    void addExchangeRequested();
    void modifyExchangeRequested();
    void deleteExchangeRequested();
    void takeHeldBillRequested();
    void deleteHeldBillRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QWidget* buildHeader();
    QWidget* buildConsumptionTab();
    QWidget* buildReminderTab();
    QWidget* buildListTab(const QList<std::pair<QString, QPushButton**>>& buttons, common::Grid*& grid, data::Dataset& ds,
                          const QHash<QString, int>& widths, const QString& caption);
    QWidget* buildExchangeTab();
    QWidget* buildBillTab();
    QWidget* buildNotesTab();
    void buildSearchPanel();
    // Connects a command to its signal behind the permission gate.
    void guard(QPushButton* button, const QString& function, void (MemberPage::*signal)());
    void guard(QAction* action, const QString& function, void (MemberPage::*signal)());

    bool fillPage(const QString& card, bool reportUnknown);
    void showMember(const members::ShownMember& m);
    void showDefaultPhoto();
    void showGoodsOf(int consumptionRow);
    void openReminders();
    void openSearch();
    void searchTextChanged(const QString& text);
    void pickSearchedMember();
    void closeSearch();
    void saveNotes();
    void enlargePhoto();
    void placeSearchPanel();

    QPixmap defaultPhoto_;
    QString photoPath_;
    common::FunctionKeys* keys_ = nullptr;
};

extern MemberPage* memberPage;
