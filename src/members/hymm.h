// 会员密码 window: password verification, loss report and cancelling the loss.
#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// The member password dialog: verification, reporting a card lost and
// cancelling the loss, chosen by its mode.
class ThymmForm : public QDialog {
    Q_OBJECT
public:
    explicit ThymmForm(QWidget* parent = nullptr);

    // Sets card, name, caption and mode, clears the box and the flag, runs
    // modally and returns the confirmed flag. Modes: 1 "验证密码",
    // 2 "会员卡挂失", 3 "会员卡取消挂失".
    bool ask(const QString& card, const QString& name, int mode);

    QLineEdit* cardEdit = nullptr;
    QLineEdit* nameEdit = nullptr;
    QLineEdit* passwordEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    int mode = 0;
    bool confirmed = false;

private:
    void confirmPassword();
};

extern ThymmForm* hymmForm;
