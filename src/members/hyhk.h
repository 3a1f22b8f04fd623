// 会员换卡 window: the member's card number replaced by a new one.
#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
namespace members {
struct CardRow;
}

// "会员换卡": the member's card number replaced by a new one.
class ThyhkForm : public QDialog {
    Q_OBJECT
public:
    explicit ThyhkForm(QWidget* parent = nullptr);
    // Shows the card and returns true when the card was changed.
    bool changeCard(const members::CardRow& c);

    QLabel* cardLabel = nullptr;
    QLabel* nameLabel = nullptr;
    QLabel* methodLabel = nullptr;
    QLabel* levelLabel = nullptr;
    QLabel* balanceLabel = nullptr;
    QLabel* spendingLabel = nullptr;
    QLineEdit* newCardEdit = nullptr;
    QLineEdit* oldPasswordEdit = nullptr;
    QLineEdit* newPasswordEdit = nullptr;
    QLineEdit* confirmEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    void okClick();
    QString card_;
    bool changed_ = false;
};

extern ThyhkForm* hyhkForm;
