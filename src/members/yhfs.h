// 优惠方式设置 window: adds or modifies one discount method.
#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The discount method editor: add or modify one method.
class TyhfsForm : public QDialog {
    Q_OBJECT
public:
    explicit TyhfsForm(QWidget* parent = nullptr);

    void prepareAdd();
    // Fills the fields from the current row of ADODS_yhfs.
    void prepareModify();
    bool adding() const { return adding_; }

    QLineEdit* codeEdit = nullptr;
    QLineEdit* nameEdit = nullptr;
    QComboBox* kindList = nullptr;
    QWidget* multiplierPanel = nullptr;
    QLineEdit* multiplierEdit = nullptr;
    QWidget* cashBackPanel = nullptr;
    QLineEdit* stepEdit = nullptr;
    QLineEdit* cashEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    void showKind();
    void save();
    bool adding_ = true;
};

extern TyhfsForm* yhfsForm;
