// 消费次数 window: the member's prepaid items and the uses spent now.
#pragma once
#include <QDialog>

class MemberPage;
class QLabel;
class QLineEdit;
class QPushButton;
namespace common {
class Grid;
}

// The count consumption dialog "消费次数": the member's prepaid items, the
// uses spent now, one consumption priced 0.
class TxfcsForm : public QDialog {
    Q_OBJECT
public:
    explicit TxfcsForm(QWidget* parent = nullptr);

    // "计次消费" for a card; true when a consumption was booked.
    bool spend(const QString& card);
    // The member page's "计次消费" button and pop-up item open the dialog for
    // the shown member; a booking reopens the page's consumption list.
    void attachTo(MemberPage* page);

    QLabel* cardLabel = nullptr;
    QLabel* nameLabel = nullptr;
    common::Grid* itemsGrid = nullptr;
    QLineEdit* remarkEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

Q_SIGNALS:
    void memberChanged(const QString& card);

private:
    void editRow(int row);
    void reopenItems();
    void save();

    QString card_;
    bool booked_ = false;
    MemberPage* page_ = nullptr;
};

extern TxfcsForm* xfcsForm;
