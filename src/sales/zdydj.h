// 自定义单价 window: a goods item added with a typed rate or price.
#pragma once
#include <QDialog>
#include <optional>

#include "sales/TicketLines.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace sales {
struct ChosenLine;
}

// The custom price dialog "自定义单价": a goods item added with a rate or a
// unit price typed by the operator.
class TzdydjForm : public QDialog {
    Q_OBJECT
public:
    explicit TzdydjForm(QWidget* parent = nullptr);
    // The line at the typed rate or unit price; nullopt when cancelled.
    std::optional<sales::ChosenLine> choose(const QString& number, const QString& name, double price, double rate);

    // What leaving the two boxes does (also run on focus loss).
    void rateLeft();
    void unitPriceLeft();

    QLabel* numberLabel = nullptr;
    QLabel* nameLabel = nullptr;
    QLabel* priceLabel = nullptr;
    QLineEdit* rateEdit = nullptr;
    QLineEdit* unitPriceEdit = nullptr;
    QLineEdit* quantityEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    void okClick();
    QString number_, name_;
    double price_ = 0;
    std::optional<sales::ChosenLine> chosen_;
};

extern TzdydjForm* zdydjForm;

namespace sales {
// The question when a typed rate is below the minimum discount; true when
// the rate may be used.
bool acceptRate(double rate, double minDiscount);
}  // namespace sales
