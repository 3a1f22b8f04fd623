// 选择消费商品 window: the goods picker.
#pragma once
#include <QDialog>

#include "sales/TicketLines.h"

class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
namespace common {
class Grid;
}

// The goods picker "选择消费商品": goods chosen from a list or the category
// tree. It tells what was chosen or taken out; the ticket that opened it
// books the lines and answers with its new totals.
class TxzxfspForm : public QDialog {
    Q_OBJECT
public:
    explicit TxzxfspForm(QWidget* parent = nullptr);
    // Opens the picker over a ticket with these rates and totals.
    void pick(const sales::Rates& rates, const sales::TicketTotals& totals);
    // The ticket's totals after a line came or went.
    void showTotals(const sales::TicketTotals& totals);

    // Selects a goods item as a click on the list or a goods node does.
    void select(const QString& number, const QString& name, double price);
    void selectListRow(int row);
    void addClick();
    void removeClick();
    void customPrice();  // the right button on a goods item
    bool hasSelection() const { return !number_.isEmpty(); }
    double currentRate() const { return rate_; }

    QTabWidget* pages = nullptr;
    QLineEdit* searchEdit = nullptr;  // "商品编号或名称："
    common::Grid* goodsGrid = nullptr;
    QTreeWidget* goodsTree = nullptr;
    common::Grid* selectedGrid = nullptr;    // "已选商品"
    QLineEdit* quantityEdit = nullptr;       // "消费数目："
    QLineEdit* quantityTotalEdit = nullptr;  // "数量合计："
    QLineEdit* amountTotalEdit = nullptr;    // "金额合计："
    QPushButton* addButton = nullptr;
    QPushButton* removeButton = nullptr;
    QPushButton* returnButton = nullptr;

Q_SIGNALS:
    void chosen(const sales::ChosenLine& line);
    // The ticket line with this key is to be taken out.
    void removeRequested(qint64 key, double quantity, double total);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildGoodsPages();
    void buildChosenGoods();
    void layOut();
    void connectCommands();
    sales::Rates rates_;
    QString number_, name_;
    double price_ = 0;
    double rate_ = 1;
};

extern TxzxfspForm* xzxfspForm;
