// 修改单价 window: the rate and discounted price of a ticket line.
#pragma once
#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// The price change dialog "修改单价": the rate and discounted price of a
// ticket line. Its commission rows stay as they are.
class TxgdjForm : public QDialog {
    Q_OBJECT
public:
    explicit TxgdjForm(QWidget* parent = nullptr);
    // The rate and discounted price typed for a ticket line; nullopt when
    // cancelled or when no line has the key.
    struct Repriced {
        double rate = 1;
        double unitPrice = 0;
    };
    std::optional<Repriced> ask(qint64 lineKey);

    void rateLeft();
    void priceLeft();

    QLabel* nameLabel = nullptr;
    QLabel* listPriceLabel = nullptr;  // "原单价："
    QLineEdit* rateEdit = nullptr;
    QLineEdit* priceEdit = nullptr;  // "折后价："
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    void okClick();
    double listPrice_ = 0;
    double minDiscount_ = 0;
    std::optional<Repriced> chosen_;
};

extern TxgdjForm* xgdjForm;
