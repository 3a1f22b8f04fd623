// 数据备份 window: writes mry.clb into the chosen folder.
#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// The backup dialog "数据备份": writes mry.clb into the chosen folder.
class TbackupForm : public QDialog {
    Q_OBJECT
public:
    explicit TbackupForm(QWidget* parent = nullptr);

    // Opens modally with the default folder; `key` is the database password.
    void openModal(const QString& defaultFolder, const QString& key);
    void choosePath();
    void backup();

    QLineEdit* folderEdit = nullptr;
    QPushButton* chooseButton = nullptr;
    QPushButton* backupButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    QString key_;
};
