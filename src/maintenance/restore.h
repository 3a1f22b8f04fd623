// 数据恢复 window: puts a checked backup in place of the live database.
#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// The restore dialog "数据恢复": puts a checked backup in place of the live
// database and reconnects.
class TrestoreForm : public QDialog {
    Q_OBJECT
public:
    explicit TrestoreForm(QWidget* parent = nullptr);

    void openModal(const QString& defaultFolder, const QString& livePath, const QString& key);
    void chooseFile();
    void restore();

    QLineEdit* fileEdit = nullptr;
    QPushButton* chooseButton = nullptr;
    QPushButton* restoreButton = nullptr;
    QPushButton* cancelButton = nullptr;

Q_SIGNALS:
    // The connection was closed and opened again: every page reads anew.
    void reconnected();

private:
    QString folder_, live_, key_;
};
