// 会员计次充值 window: more uses and new items for a member, paid at once.
#pragma once
#include <QDialog>

#include "prepaid/CountCardRecharge.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
namespace common {
class Grid;
}

// The count-card recharge dialog "会员计次充值": more uses for the member's
// items and new items, paid at once.
class ThyjcczForm : public QDialog {
    Q_OBJECT
public:
    explicit ThyjcczForm(QWidget* parent = nullptr);

    // The whole command for the member list's current card (empty: nothing
    // happens). True when the operator saved.
    bool recharge(const QString& card);

    QLabel* cardLabel = nullptr;
    QLabel* nameLabel = nullptr;
    QLabel* discountLabel = nullptr;
    QPushButton* renewButton = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* deleteButton = nullptr;
    common::Grid* itemsGrid = nullptr;
    QCheckBox* printCheck = nullptr;
    QComboBox* methodBox = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

Q_SIGNALS:
    void memberChanged(const QString& card);

private:
    void renewItem();
    void addItem();
    void deleteItem();
    void reopenItems();
    void save();
    void closeItems();

    prepaid::CountCardMember member_;
    bool saved_ = false;
};

extern ThyjcczForm* hyjcczForm;
