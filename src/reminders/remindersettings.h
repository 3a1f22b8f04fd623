// 提醒设置 group of the settings page: the reminder switches.
#pragma once
#include <QGroupBox>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The "提醒设置：" group of the settings page: the birthday, low-balance and
// daily-window switches of [提醒项目].
class ReminderSettingsGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit ReminderSettingsGroup(QWidget* parent = nullptr);

    // Fills the boxes from [提醒项目].
    void load();
    // "确定"
    void save();

    QCheckBox* birthdayBox = nullptr;
    QLineEdit* daysEdit = nullptr;
    QCheckBox* balanceBox = nullptr;
    QLineEdit* amountEdit = nullptr;
    QCheckBox* dailyBox = nullptr;
    QPushButton* okButton = nullptr;
};
