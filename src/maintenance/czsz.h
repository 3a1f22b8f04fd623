// 操作人员权限设置 window: operators and the rights of the selected one.
#pragma once
#include <QDialog>

class QListWidget;
class QPushButton;
class QTableWidget;
class TgzrysingleForm;

// The operator rights screen "操作人员权限设置": operators on the left, the
// selected operator's rights on the right, each right written when ticked.
class TczszForm : public QDialog {
    Q_OBJECT
public:
    explicit TczszForm(QWidget* parent = nullptr);

    void openModal();  // after the menu item's gate
    void addOperator();
    void deleteOperator();
    void showRightsOf(const QString& name);
    // A click on the right cell of a row: flips and stores it.
    void toggleRight(int row);

    QListWidget* operatorList = nullptr;
    QTableWidget* rightsGrid = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* deleteButton = nullptr;
    TgzrysingleForm* operatorDialog = nullptr;

private:
    void reloadOperators(const QString& current = {});
    QString shown_;
};

extern TczszForm* czszForm;
