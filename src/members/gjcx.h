// 高级查询 window: the advanced query of up to eighteen ticked criteria.
#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
namespace data {
class Dataset;
}

// The advanced query: up to eighteen ticked criteria, combined with AND,
// narrow the member list or the SMS window's member list.
class TgjcxForm : public QDialog {
    Q_OBJECT
public:
    // Decides which dataset gets the filter: MemberListMode ADODS_hyxx, SmsMode ADODS_dxhy.
    enum Mode { MemberListMode, SmsMode };
    explicit TgjcxForm(QWidget* parent = nullptr);

    // Resets every criterion, sets the target list by mode and runs modally.
    void openFor(Mode mode);
    // Reloads the level and discount lists, unticks every criterion and restores the defaults: 0
    // for figures, today for dates. openFor() calls it before each showing.
    void reset();
    // Set by openFor(); read when the query runs.
    Mode mode = MemberListMode;

    // Each tick box is created by addCriterion, while the inputs beside it come from createInputs.
    // An input is enabled only while its box is ticked.
    QCheckBox* cardCheck = nullptr;
    QLineEdit* cardEdit = nullptr;
    QCheckBox* nameCheck = nullptr;
    QLineEdit* nameEdit = nullptr;
    QCheckBox* sexCheck = nullptr;
    QComboBox* sexList = nullptr;
    QCheckBox* levelCheck = nullptr;
    QComboBox* levelList = nullptr;
    QCheckBox* discountCheck = nullptr;
    QComboBox* discountList = nullptr;
    QCheckBox* pointsCheck = nullptr;
    // Offers "=", ">" and "<"; the chosen text is passed on as the operator.
    QComboBox* pointsOp = nullptr;
    QLineEdit* pointsEdit = nullptr;
    QCheckBox* spendingCheck = nullptr;
    QComboBox* spendingOp = nullptr;
    QLineEdit* spendingEdit = nullptr;
    QCheckBox* balanceCheck = nullptr;
    QComboBox* balanceOp = nullptr;
    QLineEdit* balanceEdit = nullptr;
    QCheckBox* joinedCheck = nullptr;
    // Date boxes hold plain text, preset as yyyy-MM-dd.
    QLineEdit* joinedFromEdit = nullptr;
    QLineEdit* joinedToEdit = nullptr;
    QCheckBox* bornCheck = nullptr;
    QLineEdit* bornFromEdit = nullptr;
    QLineEdit* bornToEdit = nullptr;
    QCheckBox* phoneCheck = nullptr;
    QLineEdit* phoneEdit = nullptr;
    QCheckBox* stateCheck = nullptr;
    QComboBox* stateList = nullptr;
    QCheckBox* addressCheck = nullptr;
    QLineEdit* addressEdit = nullptr;
    QCheckBox* otherCheck = nullptr;
    QLineEdit* otherEdit = nullptr;
    QCheckBox* documentKindCheck = nullptr;
    QLineEdit* documentKindEdit = nullptr;
    QCheckBox* documentNumberCheck = nullptr;
    QLineEdit* documentNumberEdit = nullptr;
    QCheckBox* occupationCheck = nullptr;
    QLineEdit* occupationEdit = nullptr;
    QCheckBox* emailCheck = nullptr;
    QLineEdit* emailEdit = nullptr;
    QPushButton* queryButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    // Must run before buildCriteria(), which takes the inputs over into the rows.
    void createInputs();
    QGridLayout* buildCriteria();
    // check is an output: the new tick box is stored in it. inputs are placed from left to right,
    // the last one filling the row.
    void addCriterion(QGridLayout* g, QCheckBox*& check, const QString& caption, const QList<QWidget*>& inputs);
    void runQuery();
    data::Dataset& target() const;
    // The tick boxes in row order; the size gives the next row, and reset() walks the list to
    // untick them.
    QList<QCheckBox*> checks_;
};

extern TgjcxForm* gjcxForm;
