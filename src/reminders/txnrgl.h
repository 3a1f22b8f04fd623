// 提醒内容过滤 window: the filter of the reminder rules.
#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// The filter dialog of the reminder content page ("提醒内容过滤"): the rules
// of a status and method that fall within a range of days.
class TtxnrglForm : public QDialog {
    Q_OBJECT
public:
    explicit TtxnrglForm(QWidget* parent = nullptr);

    // Both dates today, both lists "全部".
    void prepare();
    // "确定": rebuilds the page's list and closes.
    void apply();

    QLineEdit* fromEdit = nullptr;
    QLineEdit* toEdit = nullptr;
    QComboBox* statusList = nullptr;
    QComboBox* methodList = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};

extern TtxnrglForm* txnrglForm;
