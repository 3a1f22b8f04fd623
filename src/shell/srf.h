// 设置输入法 window: which input method the listed fields switch on.
#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// The input method window "设置输入法": which installed input method the
// listed fields switch on, written to the INI file for the next start.
class TsrfForm : public QDialog {
    Q_OBJECT
public:
    // The pick-list is filled here, once, from the running framework.
    explicit TsrfForm(const QString& iniPath, QWidget* parent = nullptr);

    QComboBox* methodBox = nullptr;
    QLabel* note = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void save();
    QString iniPath_;
};

inline TsrfForm* srfForm = nullptr;
