// 开店准备 window: the first-day steps.
#pragma once
#include <QDialog>
#include <QList>

class QPushButton;

// "开店准备": the first-day steps, shown after a login of "超级用户" with the
// initial password until that password is changed. Each step is a button
// that asks the main window for its command (gate included); the window
// stays open beside the main window while the operator works through it.
class TkdzbForm : public QDialog {
    Q_OBJECT
public:
    explicit TkdzbForm(QWidget* parent = nullptr);

    struct Step {
        QString caption;  // the button
        QString command;  // the main window's command it runs
        QString note;     // what the step is for
    };
    static const QList<Step>& steps();

    QList<QPushButton*> stepButtons;  // in the order of steps()
    QPushButton* closeButton = nullptr;

Q_SIGNALS:
    void commandChosen(const QString& command);
};

extern TkdzbForm* kdzbForm;
