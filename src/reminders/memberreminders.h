// 提醒记录 tab commands of the member page: the shown member's reminders.
#pragma once
#include <QObject>

class MemberPage;

// The commands of the member page's "提醒记录" tab: adding, modifying and
// deleting the shown member's expiry reminders and event rules. The page
// has passed the permission gate when it asks.
class MemberReminders : public QObject {
    Q_OBJECT
public:
    explicit MemberReminders(MemberPage* page, QObject* parent = nullptr);

    void addReminder();
    void modifyReminder();
    void deleteReminder();

private:
    void refreshPage();
    MemberPage* page_;
};
