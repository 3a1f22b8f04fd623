// 选择退款方式 window: cash or the stored-value card for a refund.
#pragma once
#include <QDialog>
#include <optional>

#include "sales/RefundWay.h"

class QPushButton;
class QRadioButton;

// "选择退款方式": whether the money of a deleted or returned consumption is
// handed back in cash or goes onto the stored-value card.
class TxztkfsForm : public QDialog {
    Q_OBJECT
public:
    explicit TxztkfsForm(QWidget* parent = nullptr);
    // Opens with "现金" chosen; the way confirmed, nullopt when cancelled.
    std::optional<sales::RefundWay> ask();

    QRadioButton* cashRadio = nullptr;
    QRadioButton* storedRadio = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};

extern TxztkfsForm* xztkfsForm;
