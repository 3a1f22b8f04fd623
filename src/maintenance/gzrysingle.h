// 操作人员 window: the new-operator dialog.
#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// The new-operator dialog "操作人员".
class TgzrysingleForm : public QDialog {
    Q_OBJECT
public:
    explicit TgzrysingleForm(QWidget* parent = nullptr);

    // Opens with every field empty; true when an operator was added.
    bool addOperator();

    QLineEdit* nameEdit = nullptr;
    QLineEdit* passwordEdit = nullptr;
    QLineEdit* confirmEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    void save();
};
