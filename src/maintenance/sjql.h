// 数据清理 window: the full cleanup of business records.
#pragma once
#include <QDialog>

class QPushButton;
class QTextEdit;

// The full cleanup dialog "数据清理".
class TsjqlForm : public QDialog {
    Q_OBJECT
public:
    explicit TsjqlForm(QWidget* parent = nullptr);

    void openModal();
    void clearData();

    QPushButton* startButton = nullptr;
    QTextEdit* note = nullptr;

Q_SIGNALS:
    void cleared();  // the member page shows no member any more
};
