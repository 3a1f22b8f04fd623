// 更改密码 window: the operator changes their own password.
#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// "更改密码": the logged-in operator changes their own password.
class TchangemmForm : public QDialog {
    Q_OBJECT
public:
    explicit TchangemmForm(QWidget* parent = nullptr);

    QLineEdit* oldEdit = nullptr;      // "原密码："
    QLineEdit* newEdit = nullptr;      // "新密码："
    QLineEdit* confirmEdit = nullptr;  // "确认密码："
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

    // Empties the boxes and runs the window for the operator given (always
    // CurrentOperator); true when the password was changed.
    bool changePassword(const QString& operatorName);
    void okButtonClick();

Q_SIGNALS:
    void passwordChanged(const QString& operatorName);

private:
    QString operator_;
};

extern TchangemmForm* changemmForm;
