// 公司信息设置 window: the shop's own details.
#pragma once
#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

// The company information editor "公司信息设置".
class TuserinfoForm : public QDialog {
    Q_OBJECT
public:
    explicit TuserinfoForm(QWidget* parent = nullptr);

    // Shows the stored details modally; the saved name, or nothing when
    // the operator cancelled.
    std::optional<QString> edit();

    QLineEdit* nameEdit = nullptr;
    QLineEdit* phoneEdit = nullptr;
    QLineEdit* emailEdit = nullptr;
    QLineEdit* webEdit = nullptr;
    QLineEdit* addressEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    void save();
    QString saved_;
};
