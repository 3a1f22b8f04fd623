// 会员基本信息 window: the member editor for a new card or a member's details.
#pragma once
#include <QDialog>

#include "members/MemberEditor.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
namespace common {
class Grid;
}

// The member editor: creates a member card (with its opening deposit and
// count-card items) or changes a member's details.
class ThyxxForm : public QDialog {
    Q_OBJECT
public:
    explicit ThyxxForm(QWidget* parent = nullptr);

    // Both openers pass the permission gate themselves ("添加会员",
    // "修改会员"), so callers do not check again. They return true when a
    // member was saved. An empty card (no current row) opens nothing.
    bool addMember();
    bool modifyMember(const QString& card);
    bool adding() const { return adding_; }

    // Fields
    QLineEdit* cardEdit = nullptr;
    QLineEdit* nameEdit = nullptr;
    QComboBox* levelList = nullptr;
    QLineEdit* passwordEdit = nullptr;
    QLineEdit* confirmEdit = nullptr;
    QComboBox* discountList = nullptr;
    QLineEdit* pointsEdit = nullptr;
    QLineEdit* discountRateEdit = nullptr;
    QLineEdit* depositEdit = nullptr;
    QLabel* paymentLabel = nullptr;
    QComboBox* paymentList = nullptr;
    QCheckBox* autoUpgradeCheck = nullptr;
    QCheckBox* endDateCheck = nullptr;
    QLineEdit* endDateEdit = nullptr;
    QCheckBox* usableCheck = nullptr;
    QLineEdit* remarkEdit = nullptr;
    QTabWidget* tabs = nullptr;
    // "详细信息"
    QComboBox* sexList = nullptr;
    QLineEdit* birthDateEdit = nullptr;
    QLineEdit* occupationEdit = nullptr;
    QLineEdit* phoneEdit = nullptr;
    QLineEdit* fixedPhoneEdit = nullptr;
    QLineEdit* emailEdit = nullptr;
    QComboBox* documentKindList = nullptr;
    QLineEdit* documentNumberEdit = nullptr;
    QLineEdit* addressEdit = nullptr;
    QLineEdit* otherEdit = nullptr;
    QLineEdit* joinDateEdit = nullptr;
    QLineEdit* referrerEdit = nullptr;
    QPushButton* findReferrerButton = nullptr;
    QPushButton* clearReferrerButton = nullptr;
    QLabel* photoArea = nullptr;
    QString photoPath;
    // Referrer search panel
    QGroupBox* searchPanel = nullptr;
    QLineEdit* searchEdit = nullptr;
    common::Grid* referrerGrid = nullptr;
    QPushButton* searchOkButton = nullptr;
    QPushButton* searchCancelButton = nullptr;
    // "到期提醒"
    QWidget* expiryTab = nullptr;
    common::Grid* expiryGrid = nullptr;
    QPushButton* addExpiryButton = nullptr;
    QPushButton* modifyExpiryButton = nullptr;
    QPushButton* deleteExpiryButton = nullptr;
    // "该会员的计次项目"
    QWidget* countCardTab = nullptr;
    common::Grid* countCardGrid = nullptr;
    QPushButton* addItemButton = nullptr;
    QPushButton* deleteItemButton = nullptr;

    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

    // Photo menu commands ("浏览", "放大", "清除") and the double-click.
    void browsePhoto();
    void enlargePhoto();
    void clearPhoto();

protected:
    void reject() override;

private:
    void buildLayout();
    QWidget* buildCardFields();
    QWidget* buildDetailsTab();
    void buildExpiryTab();
    void buildCountCardTab();
    void buildReferrerSearch();
    void connectCommands();
    void fillLists();
    void levelChosen();
    void showPhoto();
    members::MemberFields fields() const;
    void save();
    void closeLists();
    void openExpiryList(const QString& card);
    void addExpiry();
    void modifyExpiry();
    void deleteExpiry();
    void addItem();
    void deleteItem();
    void findReferrer();
    void takeReferrer();
    bool adding_ = true;
    std::optional<qint64> pointsShown_;  // modifying: as the editor opened
    bool saved_ = false;
};

extern ThyxxForm* hyxxForm;
