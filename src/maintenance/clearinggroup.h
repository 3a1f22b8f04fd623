// 清除数据 group of the settings page: clears consumptions or exchanges of a range.
#pragma once
#include <QGroupBox>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The group "清除数据：" of the reminder-settings page: clears consumptions or
// exchanges of a date range and resets points; for "超级用户" only.
class DataClearingGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit DataClearingGroup(QWidget* parent = nullptr);

    // Unticks the boxes and puts today into the four dates.
    void reset();
    void clearData();

    QCheckBox* consumptionsBox = nullptr;
    QLineEdit* consumptionsFrom = nullptr;
    QLineEdit* consumptionsTo = nullptr;
    QCheckBox* exchangesBox = nullptr;
    QLineEdit* exchangesFrom = nullptr;
    QLineEdit* exchangesTo = nullptr;
    QCheckBox* pointsBox = nullptr;
    QPushButton* okButton = nullptr;

Q_SIGNALS:
    void pointsReset();  // the member list reads the members anew
};
