// 数据压缩 window: compacts the database file.
#pragma once
#include <QDialog>

class QPushButton;
class QTextEdit;

// The compaction dialog "数据压缩".
class TsjysForm : public QDialog {
    Q_OBJECT
public:
    explicit TsjysForm(QWidget* parent = nullptr);

    void openModal(const QString& livePath, const QString& key);
    void compact();

    QPushButton* startButton = nullptr;
    QTextEdit* note = nullptr;

Q_SIGNALS:
    void reconnected();

private:
    QString live_, key_;
};
