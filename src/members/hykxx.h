// 会员卡信息 window: what a card holds, shown only.
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
namespace members {
struct CardRow;
}

// "会员卡信息": what a card holds, shown only.
class ThykxxForm : public QDialog {
    Q_OBJECT
public:
    explicit ThykxxForm(QWidget* parent = nullptr);
    void showCard(const members::CardRow& c);

    QLabel* cardLabel = nullptr;
    QLabel* nameLabel = nullptr;
    QLabel* methodLabel = nullptr;
    QLabel* levelLabel = nullptr;
    QLabel* balanceLabel = nullptr;
    QLabel* spendingLabel = nullptr;
    QLabel* otherLabel = nullptr;
    QPushButton* exitButton = nullptr;
};

extern ThykxxForm* hykxxForm;
