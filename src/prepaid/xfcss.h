// 计次消费 window: whether an item is used now, how many uses, who served it.
#pragma once
#include <QDialog>

#include "prepaid/CountConsumption.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The item dialog "计次消费": whether an item is used now, how many uses,
// and who served it.
class TxfcssForm : public QDialog {
    Q_OBJECT
public:
    explicit TxfcssForm(QWidget* parent = nullptr);

    // Opens for a working-set item, ticked with one use; true when the
    // operator confirmed (the item's row then holds the choice).
    bool edit(const prepaid::CountConsumption::Item& item);

    QLabel* nameLabel = nullptr;
    QCheckBox* useCheck = nullptr;
    QLineEdit* usesEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    void ticked(bool on);
    void save();

    prepaid::CountConsumption::Item item_;
};

extern TxfcssForm* xfcssForm;
