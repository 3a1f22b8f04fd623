// 操作手册 window: readme.htm inside the program.
#pragma once
#include <QDialog>

class QPushButton;
class QTextBrowser;

// "操作手册" inside the program: readme.htm in a text browser, for desktops
// that have no program to open it. Not modal, so the operator can read and
// work at the same time.
class TczscForm : public QDialog {
    Q_OBJECT
public:
    explicit TczscForm(QWidget* parent = nullptr);

    QTextBrowser* browser = nullptr;
    QPushButton* closeButton = nullptr;

    // Shows the manual at `path` from its top, over the main window.
    void showManual(const QString& path);
};
