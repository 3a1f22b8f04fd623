// 储值卡等级设置 window: adds or modifies one card level.
#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// The card level editor: add or modify one level.
class TczkdjForm : public QDialog {
    Q_OBJECT
public:
    explicit TczkdjForm(QWidget* parent = nullptr);

    // Empties the fields for a new level.
    void prepareAdd();
    // Fills the fields from the current row of ADODS_czkdj.
    void prepareModify();
    bool adding() const { return key_ < 0; }

    QLineEdit* codeEdit = nullptr;
    QLineEdit* nameEdit = nullptr;
    QLineEdit* serviceRateEdit = nullptr;
    QLineEdit* productRateEdit = nullptr;
    QLineEdit* lowestEdit = nullptr;
    QLineEdit* highestEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    void save();
    qint64 key_ = -1;
};

extern TczkdjForm* czkdjForm;
