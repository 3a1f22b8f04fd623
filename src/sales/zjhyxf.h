// 会员消费 window: the checkout ticket of the member page's member.
#pragma once
#include <QDialog>
#include <functional>

#include "sales/Checkout.h"
#include "sales/TicketLines.h"

class MemberPage;
class QAction;
class QBoxLayout;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace common {
class FunctionKeys;
class Grid;
}

// The checkout ticket "会员消费": one sale for the member of the member
// page, from the lines to the booking.
class TzjhyxfForm : public QDialog {
    Q_OBJECT
public:
    enum class Mode { NewTicket, HeldBill, RemarkOnly };

    explicit TzjhyxfForm(QWidget* parent = nullptr);

    // "增加消费" for a card. Returns true when a sale was booked.
    bool openNewTicket(const QString& card);
    // "取单" of a held bill of the card: the ticket takes only its payment.
    bool takeHeldBill(const QString& card, const QString& billNumber);
    // "修改消费": only the remark of a booked consumption can change.
    bool openRemarkOnly(const QString& card, const QString& consumptionNumber);
    // "删除" of a held bill: the bill and its sale rows go.
    bool deleteHeldBill(const QString& card, const QString& billNumber);
    // The member page's "增加消费", "修改消费", "取单" and "删除" of held
    // bills open the ticket; a booking writes the page's labels and reopens
    // its lists.
    void attachTo(MemberPage* page);

    // Lines from the goods picker and the custom price dialog come here too,
    // so every line takes the same road: working row, totals, commission.
    qint64 addLine(const sales::ChosenLine& line);
    void removeLine(qint64 key, double quantity, double total);

    Mode mode() const { return mode_; }
    const sales::Rates& rates() const { return rates_; }
    const sales::TicketTotals& totals() const { return totals_; }
    const QString& consumptionNumber() const { return number_; }

    // Header
    QLabel* cardLabel = nullptr;
    QLabel* nameLabel = nullptr;
    QLabel* levelLabel = nullptr;
    QLabel* pointsLabel = nullptr;
    QLabel* spendingLabel = nullptr;
    QLabel* balanceLabel = nullptr;
    // Lines
    QLineEdit* barcodeEdit = nullptr;
    QPushButton* queryButton = nullptr;
    QPushButton* browseButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* renewButton = nullptr;
    common::Grid* lineGrid = nullptr;
    QAction* repriceAction = nullptr;  // "修改单价及折扣"
    QLineEdit* dateEdit = nullptr;
    QLabel* goodsTotalLabel = nullptr;
    // Settlement
    QRadioButton* storedRadio = nullptr;
    QRadioButton* cashRadio = nullptr;
    QRadioButton* wechatRadio = nullptr;
    QRadioButton* alipayRadio = nullptr;
    QRadioButton* creditRadio = nullptr;
    QRadioButton* voucherRadio = nullptr;
    QRadioButton* combinedRadio = nullptr;
    QRadioButton* holdRadio = nullptr;
    QLineEdit* amountEdit = nullptr;
    QLineEdit* pointsBaseEdit = nullptr;
    QLineEdit* remarkEdit = nullptr;
    QCheckBox* printCheck = nullptr;
    QLineEdit* copiesEdit = nullptr;
    QPushButton* commitButton = nullptr;
    QPushButton* closeButton = nullptr;
    // Search panel
    QGroupBox* searchPanel = nullptr;
    common::Grid* searchGrid = nullptr;
    QLineEdit* searchQuantityEdit = nullptr;
    QPushButton* searchOkButton = nullptr;
    QPushButton* searchCancelButton = nullptr;

Q_SIGNALS:
    // After a booking: the member page's figures take these texts (an empty
    // text leaves a figure as it is).
    void memberShown(const QString& card, const QString& points, const QString& balance, const QString& spending,
                     const QString& level);
    void totalsChanged(const sales::TicketTotals& totals);

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QGroupBox* buildMemberBox();
    QGroupBox* buildLinesBox();
    QGroupBox* buildSearchPanel(QWidget* parent);
    QGroupBox* buildPaymentBox();
    QBoxLayout* buildPaymentOptions(QWidget* payBox);
    QBoxLayout* buildAmountRow(QWidget* payBox);
    QBoxLayout* buildRemarkRow(QWidget* payBox);
    void connectCommands();
    void assignKeys();
    bool mayDiscardLines();
    void filterSearch();
    void prepare(const sales::MemberRow& m);
    bool cardMayPay(const sales::MemberRow& m);
    bool openBooked(Mode mode, const QString& card, const QString& number, const sales::Checkout::Shown& shown);
    void showTotals();
    void linesChanged();  // the working set and the totals moved
    // A line left the working set: the totals lose its quantity and amount.
    void lineRemoved(double quantity, double total);
    void barcodeEnter();
    void queryClick();
    void searchOk();
    void hideSearch();
    void deleteClick();
    void browseClick();
    void repriceClick();
    void renewClick();
    void commitClick();
    std::optional<sales::Payment> takePayment(double amount, double balance, bool allowHold);
    bool commitNew();
    bool commitHeld();
    bool commitRemark();
    void finish();
    void closeDatasets();

    Mode mode_ = Mode::NewTicket;
    sales::Rates rates_;
    sales::TicketTotals totals_;
    QString number_;
    sales::MemberRow member_;
    QString heldName_;
    bool booked_ = false;
    std::function<void()> pendingNotice_;  // the SMS notice of the sale just booked
    MemberPage* page_ = nullptr;
    common::FunctionKeys* keys_ = nullptr;
};

extern TzjhyxfForm* zjhyxfForm;
