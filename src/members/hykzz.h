// 会员卡转帐 window: stored value moved from one card to another.
#pragma once
#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace common {
class Grid;
}
namespace members {
struct CardRow;
}

// "会员卡转帐": stored value moved from the member's card to another card.
class ThykzzForm : public QDialog {
    Q_OBJECT
public:
    explicit ThykzzForm(QWidget* parent = nullptr);
    // Shows the source card; true when money was moved.
    bool transferFrom(const members::CardRow& source);

    QLabel* cardLabel = nullptr;
    QLabel* nameLabel = nullptr;
    QLabel* balanceLabel = nullptr;
    QLabel* spendingLabel = nullptr;
    QLineEdit* destinationEdit = nullptr;
    QPushButton* queryButton = nullptr;
    QRadioButton* allRadio = nullptr;
    QRadioButton* specifiedRadio = nullptr;
    QLineEdit* amountEdit = nullptr;
    QLabel* destCardLabel = nullptr;
    QLabel* destNameLabel = nullptr;
    QLabel* destBalanceLabel = nullptr;
    QLabel* destSpendingLabel = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    // The lookup of the destination.
    QFrame* lookupPanel = nullptr;
    common::Grid* lookupGrid = nullptr;
    QPushButton* lookupOkButton = nullptr;
    QPushButton* lookupCancelButton = nullptr;

protected:
    void reject() override;

private:
    void queryClick();
    void takeLookedUp();
    void closeLookup();
    void okClick();
    QString source_, sourceName_;
    bool moved_ = false;
};

extern ThykzzForm* hykzzForm;
