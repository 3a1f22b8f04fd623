// 兑换商品设置 window: the exchange goods editor and its panel on the goods page.
#pragma once
#include <QDialog>
#include <QWidget>

class QLineEdit;
class QPushButton;
namespace common {
class Grid;
}

// The exchange goods editor "兑换商品设置".
class TdhspForm : public QDialog {
    Q_OBJECT
public:
    explicit TdhspForm(QWidget* parent = nullptr);
    // Add mode: empty, the number editable. True when saved.
    bool addGoods();
    // Modify mode: the row's values, the number fixed.
    bool modifyGoods(qint64 key, const QString& number, const QString& name, qint64 stock, qint64 points);

    QLineEdit* numberEdit = nullptr;
    QLineEdit* nameEdit = nullptr;
    QLineEdit* stockEdit = nullptr;
    QLineEdit* pointsEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    bool run();
    void okClick();
    bool adding_ = true;
    qint64 key_ = 0;
};

// The panel "兑换商品设置" of the goods page: the exchange goods and their
// commands (the settings area is guarded by "系统设置").
class ExchangeGoodsPanel : public QWidget {
    Q_OBJECT
public:
    explicit ExchangeGoodsPanel(QWidget* parent = nullptr);
    ~ExchangeGoodsPanel() override;
    void reopen();

    common::Grid* grid = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* modifyButton = nullptr;
    QPushButton* deleteButton = nullptr;

private:
    void modifyClick();
    void deleteClick();
};

extern TdhspForm* dhspForm;
extern ExchangeGoodsPanel* exchangeGoodsPanel;
