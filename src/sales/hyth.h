// 会员退货 window: the goods a member brings back.
#pragma once
#include <QDialog>

#include "members/MemberLookup.h"
#include "sales/TicketLines.h"

class MemberPage;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace common {
class Grid;
}

// The returns window "会员退货": goods the member of the member page brings
// back, booked as a negative consumption.
class ThythForm : public QDialog {
    Q_OBJECT
public:
    explicit ThythForm(QWidget* parent = nullptr);

    // "会员退货" of the member page (its permission gate passed); true when a
    // return was booked.
    bool openFor(MemberPage* page);
    void attachTo(MemberPage* page);
    const QString& consumptionNumber() const { return number_; }
    double total() const { return totals_.amount; }

    QLabel* cardLabel = nullptr;
    QLabel* nameLabel = nullptr;
    QLabel* levelLabel = nullptr;
    QLabel* pointsLabel = nullptr;
    QLabel* spendingLabel = nullptr;
    QLabel* balanceLabel = nullptr;
    QLineEdit* barcodeEdit = nullptr;
    QPushButton* queryButton = nullptr;
    QPushButton* deleteButton = nullptr;
    common::Grid* lineGrid = nullptr;
    QLabel* goodsTotalLabel = nullptr;
    QLineEdit* amountEdit = nullptr;
    QLineEdit* pointsBaseEdit = nullptr;
    QLineEdit* remarkEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QGroupBox* searchPanel = nullptr;
    common::Grid* searchGrid = nullptr;
    QLineEdit* searchQuantityEdit = nullptr;
    QPushButton* searchOkButton = nullptr;
    QPushButton* searchCancelButton = nullptr;

protected:
    void reject() override;

private:
    QGroupBox* buildMemberBox();
    QGroupBox* buildLinesBox();
    void buildSearchPanel(QWidget* linesBox);
    QGroupBox* buildMoneyBox();
    void connectCommands();
    void addLine(const sales::Goods& g, double quantity);
    void barcodeEnter();
    void queryClick();
    void searchOk();
    void hideSearch();
    void deleteClick();
    void commitClick();
    void showTotal();
    void noticeAfterReturn(double amount);
    void closeDatasets();

    MemberPage* page_ = nullptr;
    sales::Rates rates_;
    QString number_;
    members::ShownMember member_;  // the card's member as the window opened
    sales::TicketTotals totals_;
    bool booked_ = false;
};

extern ThythForm* hythForm;
