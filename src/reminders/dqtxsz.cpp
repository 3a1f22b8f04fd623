/*
 * Edits one expiry reminder of a member and, in a panel that folds out below, the catalogue of
 * event names it picks from. A caller first uses prepareAdd or prepareModify, which set the card,
 * the row key and the refresh callback that save relies on. Catalogue edits go straight to the
 * shared dataset ADODS_sjmc and are independent of the dialog's own 确定 and 取消. editingRow_ links
 * the name box to the row being edited, with -1 meaning none. Leaving the panel by choosing or
 * closing refills the event list from the table.
 */
#include "reminders/dqtxsz.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/accessible.h"
#include "common/Clock.h"
#include "common/Command.h"
#include "common/buttonrow.h"
#include "common/editdialog.h"
#include "common/grid.h"
#include "data/GlossdeskDM.h"
#include "reminders/ExpiryReminders.h"

TdqtxszForm* dqtxszForm = nullptr;

using reminders::ExpiryReminders;

// Both build functions must run before the connect calls, since they create the widgets being
// connected.
TdqtxszForm::TdqtxszForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("到期提醒设置"));
    QLayout* fields = buildReminderFields();
    okButton = new QPushButton(QStringLiteral("确定"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    auto* buttons = common::buttonRow({okButton, cancelButton});
    buildCataloguePanel();

    auto* v = new QVBoxLayout(this);
    v->addLayout(fields);
    v->addLayout(buttons);
    v->addWidget(cataloguePanel);

    connect(catalogueButton, &QPushButton::clicked, this, &TdqtxszForm::toggleCatalogue);
    connect(addNameButton, &QPushButton::clicked, this, &TdqtxszForm::addCatalogueName);
    connect(editNameButton, &QPushButton::clicked, this, &TdqtxszForm::editCatalogueName);
    // editingFinished comes on Return and when the box loses focus, so a typed name is stored
    // without a save button of its own.
    connect(catalogueNameEdit, &QLineEdit::editingFinished, this, &TdqtxszForm::storeEditedName);
    connect(deleteNameButton, &QPushButton::clicked, this, &TdqtxszForm::deleteCatalogueName);
    connect(chooseNameButton, &QPushButton::clicked, this, &TdqtxszForm::chooseCatalogueName);
    connect(catalogueGrid, &QAbstractItemView::doubleClicked, this, &TdqtxszForm::chooseCatalogueName);
    connect(closePanelButton, &QPushButton::clicked, this, &TdqtxszForm::closeCatalogue);
    connect(okButton, &QPushButton::clicked, this, &TdqtxszForm::save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    common::enterMovesFocus(this);
    common::nameFieldsByCaptions(this);
}

// The reminder itself: the event name with its catalogue button, the due
// date and the remark.
QLayout* TdqtxszForm::buildReminderFields() {
    eventList = new QComboBox(this);
    eventList->setMinimumWidth(180);
    catalogueButton = new QPushButton(QStringLiteral("…"), this);
    catalogueButton->setFixedWidth(30);
    catalogueButton->setToolTip(QStringLiteral("设置提醒内容"));
    catalogueButton->setAccessibleName(QStringLiteral("设置提醒内容"));
    // Push buttons in a QDialog are auto-default, so Enter could otherwise press this one and open
    // the panel.
    catalogueButton->setAutoDefault(false);
    dueDateEdit = new QLineEdit(this);
    dueDateEdit->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    remarkEdit = new QPlainTextEdit(this);
    // Tab moves on to the next control instead of being typed into the remark.
    remarkEdit->setTabChangesFocus(true);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(eventList, 1);
    nameRow->addWidget(catalogueButton);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("事件名称："), nameRow);
    form->addRow(QStringLiteral("到期时间："), dueDateEdit);
    form->addRow(QStringLiteral("备    注："), remarkEdit);
    // The field of this row is a layout, for which QFormLayout sets no buddy, so the label is tied
    // to the combo box by hand.
    if (auto* l = qobject_cast<QLabel*>(form->labelForField(nameRow))) l->setBuddy(eventList);
    return form;
}

// The catalogue of event names [事件名称] under the buttons, hidden until "…".
void TdqtxszForm::buildCataloguePanel() {
    cataloguePanel = new QWidget(this);
    catalogueGrid = new common::Grid(cataloguePanel);
    catalogueGrid->bind(dm().ADODS_sjmc, {{QStringLiteral("事件名称"), 200}});
    catalogueGrid->setAccessibleName(QStringLiteral("事件名称列表"));
    catalogueNameEdit = new QLineEdit(cataloguePanel);
    // The name box stays locked until an add or edit has set editingRow_, so that typing has a row
    // to go to.
    catalogueNameEdit->setEnabled(false);
    catalogueNameEdit->setAccessibleName(QStringLiteral("事件名称"));
    addNameButton = new QPushButton(QStringLiteral("增加"), cataloguePanel);
    editNameButton = new QPushButton(QStringLiteral("修改"), cataloguePanel);
    deleteNameButton = new QPushButton(QStringLiteral("删除"), cataloguePanel);
    chooseNameButton = new QPushButton(QStringLiteral("确定"), cataloguePanel);
    closePanelButton = new QPushButton(QStringLiteral("关闭"), cataloguePanel);
    auto* pb = new QHBoxLayout;
    for (QPushButton* b : {addNameButton, editNameButton, deleteNameButton, chooseNameButton, closePanelButton}) {
        b->setAutoDefault(false);
        pb->addWidget(b);
    }
    auto* pv = new QVBoxLayout(cataloguePanel);
    pv->setContentsMargins(0, 0, 0, 0);
    pv->addWidget(catalogueGrid);
    pv->addWidget(catalogueNameEdit);
    pv->addLayout(pb);
    cataloguePanel->hide();
}

void TdqtxszForm::toggleCatalogue() {
    if (cataloguePanel->isVisible()) {
        cataloguePanel->hide();
        return;
    }
    // The catalogue is read again at each opening, so the panel starts from the stored names.
    common::runCommand([] { dm().ADODS_sjmc.reopen(); });
    catalogueGrid->applyLayout();
    cataloguePanel->show();
}

// The row is appended before its name is typed; storeEditedName fills in the name later. If the
// append fails, no edit begins.
void TdqtxszForm::addCatalogueName() {
    auto& ds = dm().ADODS_sjmc;
    if (!common::runCommand([&] { ds.appendRow({QStringLiteral("")}); })) return;
    editingRow_ = ds.recNo();
    catalogueGrid->selectRow(editingRow_);
    catalogueNameEdit->clear();
    catalogueNameEdit->setEnabled(true);
    catalogueNameEdit->setFocus();
}

void TdqtxszForm::editCatalogueName() {
    auto& ds = dm().ADODS_sjmc;
    if (!ds.isOpen() || ds.isEmpty()) return;
    // With no row selected the grid's index is negative, and the edit then falls to the first row.
    editingRow_ = std::max(0, catalogueGrid->currentRow());
    ds.moveTo(editingRow_);
    catalogueNameEdit->setText(ds.field(QStringLiteral("事件名称")).toString());
    catalogueNameEdit->setEnabled(true);
    catalogueNameEdit->setFocus();
}

// Deletes the selected name without asking first. The edit state is reset only after a successful
// delete, because row numbers shift and a remembered one could send the name box's text to another
// row.
void TdqtxszForm::deleteCatalogueName() {
    if (!common::deleteCurrentRow(dm().ADODS_sjmc, catalogueGrid, common::AskFirst::No)) return;
    editingRow_ = -1;
    catalogueNameEdit->clear();
    catalogueNameEdit->setEnabled(false);
}

// The chosen name goes into the event list and the catalogue closes.
void TdqtxszForm::chooseCatalogueName() {
    // A name still being typed is stored first, so that the value read below is the edited one.
    storeEditedName();
    auto& ds = dm().ADODS_sjmc;
    QString name;
    if (ds.isOpen() && !ds.isEmpty()) {
        ds.moveTo(std::max(0, catalogueGrid->currentRow()));
        // If no row can be read, name stays empty and fillEventList leaves the event list without
        // a selection.
        if (!ds.eof()) name = ds.field(QStringLiteral("事件名称")).toString();
    }
    fillEventList(name);
    cataloguePanel->hide();
}

// Keeps the event chosen before the panel was opened, unless that name has since been renamed or
// deleted, in which case nothing is selected.
void TdqtxszForm::closeCatalogue() {
    storeEditedName();
    fillEventList(eventList->currentText());
    cataloguePanel->hide();
}

// Runs from editingFinished as well as from choosing and closing, so it may be called twice for
// one edit; with no edit open it returns at once.
void TdqtxszForm::storeEditedName() {
    if (editingRow_ < 0) return;
    const int row = editingRow_;
    // Cleared before the box is disabled: disabling takes the focus away, which can emit
    // editingFinished again, and that nested call must find no row left to write.
    editingRow_ = -1;
    const QString text = catalogueNameEdit->text().trimmed();
    catalogueNameEdit->setEnabled(false);
    common::runCommand([&] { dm().ADODS_sjmc.setValue(row, QStringLiteral("事件名称"), text); });
}

// Reloads the names and selects the given one by exact text. A combo box picks its first item once
// items are added, so -1 is set explicitly for an empty name; findText also returns -1 for a name
// not in the catalogue.
void TdqtxszForm::fillEventList(const QString& select) {
    eventList->clear();
    common::runCommand([&] { eventList->addItems(ExpiryReminders::eventNames()); });
    eventList->setCurrentIndex(select.isEmpty() ? -1 : eventList->findText(select));
}

// Key -1 makes save insert a new row. The due date starts as today and no event is selected, so
// the user has to pick one before the save is accepted.
void TdqtxszForm::prepareAdd(const QString& card, std::function<void()> refresh) {
    card_ = card;
    key_ = -1;
    refresh_ = std::move(refresh);
    fillEventList(QString());
    dueDateEdit->setText(common::clock().today().toString(QStringLiteral("yyyy-MM-dd")));
    remarkEdit->clear();
    cataloguePanel->hide();
    eventList->setFocus();
}

// The key decides which row save updates. If eventName is no longer in the catalogue, the list
// shows no selection and the save is refused until another name is chosen.
void TdqtxszForm::prepareModify(const QString& card, qint64 key, const QString& eventName, const QString& dueDate,
                                const QString& remark, std::function<void()> refresh) {
    card_ = card;
    key_ = key;
    refresh_ = std::move(refresh);
    fillEventList(eventName);
    dueDateEdit->setText(dueDate);
    remarkEdit->setPlainText(remark);
    cataloguePanel->hide();
    eventList->setFocus();
}

// Runs in the order check, write, refresh, close. A refusal or a failed write returns early, so
// the dialog stays open with the entries intact and the caller's list is not refreshed.
void TdqtxszForm::save() {
    // Having no selection is turned into an empty name, which validate refuses.
    const reminders::ExpiryReminder r{card_, eventList->currentIndex() < 0 ? QString() : eventList->currentText(),
                                      dueDateEdit->text(), remarkEdit->toPlainText()};
    // The widgets follow the order of ExpiryReminders::Field, EventName then DueDate; a new field
    // needs its widget at the matching place.
    if (common::refused(ExpiryReminders::validate(r), {eventList, dueDateEdit})) return;
    if (!common::runCommand([&] { ExpiryReminders::save(r, key_); })) return;
    // The callback is optional; calling an empty std::function would throw.
    if (refresh_) refresh_();
    accept();
}
