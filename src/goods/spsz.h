// 商品信息设置 window: adds or modifies one goods item.
#pragma once
#include <QDialog>
#include <QVariantMap>

#include "goods/GoodsEditor.h"

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The goods editor "商品信息设置".
class TspszForm : public QDialog {
    Q_OBJECT
public:
    explicit TspszForm(QWidget* parent = nullptr);

    // Opens the editor modally in add mode with a proposed number; true when
    // an item was saved.
    bool addGoods();
    // Opens the editor on a row of [商品信息] (column -> value) in modify
    // mode; true when it was saved.
    bool modifyGoods(const QVariantMap& row);

    QLineEdit* numberEdit = nullptr;
    QLineEdit* nameEdit = nullptr;
    QComboBox* categoryList = nullptr;
    QLineEdit* barcodeEdit = nullptr;
    QLineEdit* modelEdit = nullptr;
    QLineEdit* unitEdit = nullptr;
    QLineEdit* salePriceEdit = nullptr;
    QLineEdit* purchasePriceEdit = nullptr;
    QLineEdit* quantityEdit = nullptr;
    QLineEdit* minDiscountEdit = nullptr;
    QLabel* commissionLabel = nullptr;
    QLineEdit* commissionEdit = nullptr;
    QLabel* commissionUnit = nullptr;
    QRadioButton* byRateButton = nullptr;
    QRadioButton* byAmountButton = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* helpButton = nullptr;
    QLabel* helpPanel = nullptr;

private:
    QGridLayout* buildFields();
    QHBoxLayout* buildButtons();
    void prepare();
    void showCommissionKind();
    void toggleHelp();
    void setHelpShown(bool shown);
    void save();
    bool adding_ = true;
};

extern TspszForm* spszForm;
