// 每日提醒 window: today's reminders, shown once after login.
#pragma once
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
namespace common {
class Grid;
}

// The daily reminder window ("每日提醒"): today's expiry rows and the day's
// event and low-balance reminders, shown once after login.
class TmrtxForm : public QDialog {
    Q_OBJECT
public:
    explicit TmrtxForm(QWidget* parent = nullptr);

    // Ticks "每次软件启动显示本窗口" and shows the tab of the expiry rows, or
    // that of the event rows when there are none.
    void prepare(bool hasExpiry);
    // The non-empty phones of the active tab, in grid order, duplicates kept.
    QStringList phonesOfActiveTab() const;

    QTabWidget* tabs = nullptr;
    common::Grid* expiryGrid = nullptr;
    common::Grid* eventGrid = nullptr;
    QLabel* picture = nullptr;
    QTimer* blink = nullptr;
    QCheckBox* showAtStart = nullptr;
    QPushButton* closeButton = nullptr;
    QPushButton* smsButton = nullptr;
    QPushButton* exportButton = nullptr;

protected:
    void done(int r) override;

private:
    void closeClicked();
};

extern TmrtxForm* mrtxForm;

// After login: builds the day's list and shows the window when there is
// anything to show. A database failure is reported once; the operator stays
// logged in.
void GenerateDailyReminders();
