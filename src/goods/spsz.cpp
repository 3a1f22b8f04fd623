/*
 * Edits one goods item in a modal dialog, either as a new item or from an existing row. addGoods()
 * and modifyGoods() set adding_, call prepare() to reload the category list before selecting from
 * it, fill the boxes and run the dialog. save() gathers the boxes into a GoodsForm and passes it
 * to GoodsEditor to add or modify, then refreshes the goods data sets that are open. The
 * commission radios decide both the labels shown and the kind that is saved.
 */
#include "goods/spsz.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/accessible.h"
#include "common/Clock.h"
#include "common/Command.h"
#include "common/editdialog.h"
#include "common/modal.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "goods/GoodsEditor.h"
#include "common/Session.h"

TspszForm* spszForm = nullptr;

namespace {

const QString kHelpText = QStringLiteral(
    "\n"
    "  在商品项目设置中有个属性“最低折扣”这里给大家详细解释一下，\n"
    "比如啤酒这个商品我们设置“最低折扣”为8折（即0.8），那么不同人\n"
    "消费这个啤酒折扣会有所不同，比如普通会员消费打9折，那么普通会\n"
    "员消费啤酒就打9折。高级会员打折属性是7折，那么当他消费这个啤酒\n"
    "时，7折小于最低折扣8折，那么还按照8折来走。如果最低折扣是1，那\n"
    "么所有会员消费这个商品都不再打折，这样设置适合特价商品的情况。\n"
    "如果最低折扣是0，那么此商品的实际折扣按照会员折扣来确定。");

// Window heights in pixels for setHelpShown(). The second is 124 larger, which is the room for the
// help panel. The height is fixed, so the window does not grow by itself when rows or help lines
// are added; these values must then be adjusted.
constexpr int kHeightWithoutHelp = 306;
constexpr int kHeightWithHelp = 430;

}  // namespace

TspszForm::TspszForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("商品信息设置"));
    QGridLayout* fields = buildFields();
    QHBoxLayout* buttons = buildButtons();

    helpPanel = new QLabel(kHelpText, this);
    helpPanel->setFrameShape(QFrame::StyledPanel);
    helpPanel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* v = new QVBoxLayout(this);
    v->addLayout(fields);
    v->addStretch();
    v->addLayout(buttons);
    v->addWidget(helpPanel);

    // Listening to one radio is enough: the two share a parent and exclude each other, so
    // byRateButton toggles whenever the choice moves between them.
    connect(byRateButton, &QRadioButton::toggled, this, &TspszForm::showCommissionKind);
    connect(okButton, &QPushButton::clicked, this, &TspszForm::save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, &TspszForm::toggleHelp);
    common::nameFieldsByCaptions(this);
    common::enterMovesFocus(this);
    // This needs both helpPanel and helpButton, so it can run only after they have been created.
    setHelpShown(false);
}

// The goods' fields in two columns of caption and box, and how the
// commission is counted.
QGridLayout* TspszForm::buildFields() {
    auto* grid = new QGridLayout;
    int row = 0;
    int col = 0;
    // Two columns of caption + box, filled left column first.
    auto place = [&](const QString& caption, QWidget* box, QLabel** labelOut = nullptr) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(box);
        grid->addWidget(label, row, col);
        grid->addWidget(box, row, col + 1);
        if (labelOut) *labelOut = label;
        ++row;
    };
    numberEdit = new QLineEdit(this);
    nameEdit = new QLineEdit(this);
    categoryList = new QComboBox(this);
    barcodeEdit = new QLineEdit(this);
    modelEdit = new QLineEdit(this);
    unitEdit = new QLineEdit(this);
    salePriceEdit = new QLineEdit(this);
    purchasePriceEdit = new QLineEdit(this);
    quantityEdit = new QLineEdit(this);
    minDiscountEdit = new QLineEdit(this);
    commissionEdit = new QLineEdit(this);
    place(QStringLiteral("商品编号："), numberEdit);
    place(QStringLiteral("商品名称："), nameEdit);
    place(QStringLiteral("所属类别："), categoryList);
    place(QStringLiteral("商品条码："), barcodeEdit);
    place(QStringLiteral("规格型号："), modelEdit);
    place(QStringLiteral("单    位："), unitEdit);
    // The second half starts again at the top, with captions in grid column 2 and boxes in column
    // 3. Column 4 stays free for the commission unit.
    row = 0;
    col = 2;
    place(QStringLiteral("预售单价："), salePriceEdit);
    place(QStringLiteral("进货单价："), purchasePriceEdit);
    place(QStringLiteral("商品数量："), quantityEdit);
    place(QStringLiteral("最低折扣："), minDiscountEdit);
    place(QStringLiteral("提成比例："), commissionEdit, &commissionLabel);
    commissionUnit = new QLabel(QStringLiteral("%"), this);
    // place() has already advanced row. Five calls leave it at 5, so row - 1 is 4, the commission
    // row, and the radios below go into row 5 across columns 2 to 4.
    grid->addWidget(commissionUnit, row - 1, 4);
    byRateButton = new QRadioButton(QStringLiteral("提成按比例"), this);
    byAmountButton = new QRadioButton(QStringLiteral("提成按金额"), this);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(byRateButton);
    kinds->addWidget(byAmountButton);
    grid->addLayout(kinds, row, 2, 1, 3);
    grid->setColumnMinimumWidth(1, 150);
    grid->setColumnMinimumWidth(3, 110);
    grid->setColumnMinimumWidth(4, 16);

    common::numericBox(salePriceEdit, 2, QStringLiteral("0.00"));
    common::numericBox(purchasePriceEdit, 2, QStringLiteral("0.00"));
    common::numericBox(quantityEdit, -1, QStringLiteral("1.00"));
    common::numericBox(minDiscountEdit, -1, QStringLiteral("0"));
    common::numericBox(commissionEdit, -1, QStringLiteral("0"));
    return grid;
}

QHBoxLayout* TspszForm::buildButtons() {
    okButton = new QPushButton(QStringLiteral("确定"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    helpButton = new QPushButton(QStringLiteral("说明"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addWidget(helpButton);
    return buttons;
}

void TspszForm::showCommissionKind() {
    const bool byRate = byRateButton->isChecked();
    commissionLabel->setText(byRate ? QStringLiteral("提成比例：") : QStringLiteral("提成金额："));
    commissionUnit->setText(byRate ? QStringLiteral("%") : QStringLiteral("元"));
}

void TspszForm::setHelpShown(bool shown) {
    helpPanel->setVisible(shown);
    helpButton->setText(shown ? QStringLiteral("隐藏") : QStringLiteral("说明"));
    setFixedHeight(shown ? kHeightWithHelp : kHeightWithoutHelp);
}

// isVisible() is also false while the dialog itself is hidden, so this test relies on the dialog
// being on screen, as it is when helpButton is clicked.
void TspszForm::toggleHelp() { setHelpShown(!helpPanel->isVisible()); }

void TspszForm::prepare() {
    setHelpShown(false);
    categoryList->clear();
    // The result of the command is not passed on: if the names cannot be loaded, the list stays
    // empty and the caller carries on.
    common::runCommand([&] { categoryList->addItems(goods::GoodsEditor::categoryNames()); });
}

bool TspszForm::addGoods() {
    adding_ = true;
    prepare();
    categoryList->setCurrentIndex(categoryList->count() > 0 ? 0 : -1);
    QString number;
    // Without a proposed number the editor is not opened, and the caller gets false just as after
    // a cancel.
    if (!common::runCommand([&] { number = goods::GoodsEditor::proposeNumber(); })) return false;
    numberEdit->setText(number);
    for (QLineEdit* e : {nameEdit, unitEdit, barcodeEdit, modelEdit}) e->clear();
    quantityEdit->setText(QStringLiteral("1.00"));
    minDiscountEdit->setText(QStringLiteral("0.00"));
    commissionEdit->setText(QStringLiteral("0.00"));
    salePriceEdit->setText(QStringLiteral("0.00"));
    purchasePriceEdit->setText(QStringLiteral("0.00"));
    byRateButton->setChecked(true);
    // setChecked() emits toggled only on a change, so nothing is signalled when byRateButton was
    // already checked. The direct call sets the label and unit in either case.
    showCommissionKind();
    // modifyGoods() disables these two boxes, so they must be enabled again when the same dialog
    // is used for adding.
    numberEdit->setEnabled(true);
    quantityEdit->setEnabled(true);
    numberEdit->setFocus();
    return common::runModal(*this) == QDialog::Accepted;
}

bool TspszForm::modifyGoods(const QVariantMap& r) {
    adding_ = false;
    prepare();
    // A column that is absent from the row gives an invalid QVariant: text() then yields an empty
    // string and fixed() formats 0.
    auto text = [&](const char* column) { return r.value(QString::fromUtf8(column)).toString(); };
    auto fixed = [&](const char* column) { return data::Money::fixed2(r.value(QString::fromUtf8(column)).toDouble()); };
    numberEdit->setText(text("商品编号"));
    nameEdit->setText(text("商品名称"));
    // findText() returns -1 for a category that is not in the list. The box then has no selection,
    // and save() passes an empty category unless the user picks one.
    categoryList->setCurrentIndex(categoryList->findText(text("所属类别"), Qt::MatchExactly));
    barcodeEdit->setText(text("商品条码"));
    modelEdit->setText(text("规格型号"));
    unitEdit->setText(text("单位"));
    salePriceEdit->setText(fixed("预售单价"));
    purchasePriceEdit->setText(fixed("进货单价"));
    quantityEdit->setText(fixed("数量"));
    minDiscountEdit->setText(fixed("最低折扣"));
    commissionEdit->setText(fixed("提成比例/金额"));
    // A kind other than 2 (possible after an import) shows as a rate.
    const bool byAmount = r.value(QStringLiteral("提成类别")).toInt() == static_cast<int>(goods::CommissionKind::ByAmount);
    (byAmount ? byAmountButton : byRateButton)->setChecked(true);
    // On a first call neither radio is checked yet. Checking byAmountButton then leaves
    // byRateButton unchanged and sends no signal, so without this call the caption and unit would
    // still read as a rate.
    showCommissionKind();
    // GoodsEditor::modify() gets only the form, with no separate key for the old row, so the
    // number has to stay as loaded. The quantity is locked too; both are still sent with the form.
    numberEdit->setEnabled(false);
    quantityEdit->setEnabled(false);
    nameEdit->setFocus();
    return common::runModal(*this) == QDialog::Accepted;
}

void TspszForm::save() {
    goods::GoodsForm f;
    f.number = numberEdit->text();
    f.name = nameEdit->text();
    f.category = categoryList->currentText();
    f.barcode = barcodeEdit->text();
    f.model = modelEdit->text();
    f.unit = unitEdit->text();
    f.salePrice = salePriceEdit->text();
    f.purchasePrice = purchasePriceEdit->text();
    f.quantity = quantityEdit->text();
    f.minDiscount = minDiscountEdit->text();
    f.commission = commissionEdit->text();
    // Both entry points check one of the radios before the dialog runs, so an unchecked
    // byRateButton means the amount was chosen.
    f.commissionKind = byRateButton->isChecked() ? goods::CommissionKind::ByRate : goods::CommissionKind::ByAmount;

    common::acceptUnlessRefused(
        *this,
        [&]() -> common::Check {
            const auto refusal = adding_ ? goods::GoodsEditor::add(f, common::currentOperator(), common::clock().today())
                                         : goods::GoodsEditor::modify(f);
            // A refusal leaves before the data sets are touched. After a successful save only
            // those already open are read again; a closed one stays closed.
            if (refusal) return refusal;
            for (data::Dataset* ds : {&dm().ADODS_spxx, &dm().ADODS_spxm})
                if (ds->isOpen()) ds->reopen();
            return std::nullopt;
        },
        // In the order of goods::GoodsField.
        {categoryList, numberEdit, nameEdit, salePriceEdit, purchasePriceEdit, quantityEdit, minDiscountEdit, commissionEdit});
}
