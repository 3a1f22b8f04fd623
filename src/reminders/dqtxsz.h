// 到期提醒设置 window: one member's expiry reminder and the event name catalogue.
#pragma once
#include <QDialog>
#include <functional>

class QComboBox;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
namespace common {
class Grid;
}

// The expiry reminder editor of one member, with the catalogue of event
// names it chooses from.
class TdqtxszForm : public QDialog {
    Q_OBJECT
public:
    explicit TdqtxszForm(QWidget* parent = nullptr);

    // The caller's refresh runs after a save.
    void prepareAdd(const QString& card, std::function<void()> refresh);
    void prepareModify(const QString& card, qint64 key, const QString& eventName, const QString& dueDate,
                       const QString& remark, std::function<void()> refresh);

    QComboBox* eventList = nullptr;
    QPushButton* catalogueButton = nullptr;
    QLineEdit* dueDateEdit = nullptr;
    QPlainTextEdit* remarkEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    // Catalogue panel: the grid and the name being edited in it.
    QWidget* cataloguePanel = nullptr;
    common::Grid* catalogueGrid = nullptr;
    QLineEdit* catalogueNameEdit = nullptr;
    QPushButton* addNameButton = nullptr;
    QPushButton* editNameButton = nullptr;
    QPushButton* deleteNameButton = nullptr;
    QPushButton* chooseNameButton = nullptr;
    QPushButton* closePanelButton = nullptr;

private:
    QLayout* buildReminderFields();
    void buildCataloguePanel();
    void toggleCatalogue();
    void addCatalogueName();
    void editCatalogueName();
    void deleteCatalogueName();
    void chooseCatalogueName();
    void closeCatalogue();
    void fillEventList(const QString& select);
    void storeEditedName();
    void save();
    QString card_;
    qint64 key_ = -1;
    int editingRow_ = -1;
    std::function<void()> refresh_;
};

extern TdqtxszForm* dqtxszForm;
