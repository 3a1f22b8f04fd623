/*
 * Collects ticked search criteria and sets them as a filter on one of two member lists. The
 * constructor creates the inputs first and then lays them out, one row per criterion, each behind
 * a tick box that enables it. openFor() resets the form, notes the target list and runs the
 * window; the query button then gathers the ticked rows into AdvancedCriteria, has MemberQuery
 * validate them and build the filter, and applies it to target(). A refused value keeps the window
 * open.
 */
#include "members/gjcx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Clock.h"
#include "common/Command.h"
#include "common/buttonrow.h"
#include "common/editdialog.h"
#include "common/modal.h"
#include "data/GlossdeskDM.h"
#include "members/CardLevels.h"
#include "members/MemberQuery.h"

TgjcxForm* gjcxForm = nullptr;

namespace {

// The item text itself is handed to MemberQuery as the operator, so it must not be translated or
// decorated. "=" stands first because reset() selects index 0.
QComboBox* comparisonList() {
    auto* c = new QComboBox;
    c->addItems({QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<")});
    return c;
}

QComboBox* choiceList(const QStringList& items) {
    auto* c = new QComboBox;
    c->addItems(items);
    return c;
}

// A from-to pair of boxes on one row.
QWidget* rangeBox(QLineEdit* from, QLineEdit* to) {
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    // Without margins the pair lines up with the single boxes in the other rows.
    h->setContentsMargins(0, 0, 0, 0);
    // The from box becomes a child before the to box. addCriterion finds them through findChildren
    // and relies on this order to name them.
    from->setParent(w);
    to->setParent(w);
    h->addWidget(from);
    h->addWidget(new QLabel(QStringLiteral("至"), w));
    h->addWidget(to);
    return w;
}

}  // namespace

TgjcxForm::TgjcxForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("高级查询"));
    // Has to come before buildCriteria, which copies the input pointers into its lists; created
    // later, they would still be null there.
    createInputs();
    QGridLayout* criteria = buildCriteria();
    queryButton = new QPushButton(QStringLiteral("查询"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    auto* buttons = common::buttonRow({queryButton, cancelButton});
    auto* v = new QVBoxLayout(this);
    v->addLayout(criteria);
    v->addLayout(buttons);
    setMinimumWidth(460);
    connect(queryButton, &QPushButton::clicked, this, &TgjcxForm::runQuery);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    common::enterMovesFocus(this);
}

// The inputs come without a parent: each criterion's row takes its own, so
// the tab order follows the rows.
void TgjcxForm::createInputs() {
    cardEdit = new QLineEdit;
    nameEdit = new QLineEdit;
    sexList = choiceList({QStringLiteral("男"), QStringLiteral("女")});
    levelList = new QComboBox;
    discountList = new QComboBox;
    pointsOp = comparisonList();
    pointsEdit = new QLineEdit;
    common::numericBox(pointsEdit, 0, QStringLiteral("0"));
    spendingOp = comparisonList();
    spendingEdit = new QLineEdit;
    common::numericBox(spendingEdit, 2, QStringLiteral("0.00"));
    balanceOp = comparisonList();
    balanceEdit = new QLineEdit;
    common::numericBox(balanceEdit, 2, QStringLiteral("0.00"));
    joinedFromEdit = new QLineEdit;
    joinedToEdit = new QLineEdit;
    bornFromEdit = new QLineEdit;
    bornToEdit = new QLineEdit;
    phoneEdit = new QLineEdit;
    stateList = choiceList({QStringLiteral("可用"), QStringLiteral("不可用")});
    addressEdit = new QLineEdit;
    otherEdit = new QLineEdit;
    documentKindEdit = new QLineEdit;
    documentNumberEdit = new QLineEdit;
    occupationEdit = new QLineEdit;
    emailEdit = new QLineEdit;
}

// The order of these calls is the order of the rows on screen. Each call also creates the tick box
// and stores it in the member passed by reference.
QGridLayout* TgjcxForm::buildCriteria() {
    auto* g = new QGridLayout;
    addCriterion(g, cardCheck, QStringLiteral("会员卡号"), {cardEdit});
    addCriterion(g, nameCheck, QStringLiteral("会员姓名"), {nameEdit});
    addCriterion(g, sexCheck, QStringLiteral("性    别"), {sexList});
    addCriterion(g, levelCheck, QStringLiteral("会员等级"), {levelList});
    addCriterion(g, discountCheck, QStringLiteral("优惠方式"), {discountList});
    addCriterion(g, pointsCheck, QStringLiteral("会员积分"), {pointsOp, pointsEdit});
    addCriterion(g, spendingCheck, QStringLiteral("累计消费"), {spendingOp, spendingEdit});
    addCriterion(g, balanceCheck, QStringLiteral("卡内余额"), {balanceOp, balanceEdit});
    addCriterion(g, joinedCheck, QStringLiteral("加入日期"), {rangeBox(joinedFromEdit, joinedToEdit)});
    addCriterion(g, bornCheck, QStringLiteral("出生日期"), {rangeBox(bornFromEdit, bornToEdit)});
    addCriterion(g, phoneCheck, QStringLiteral("联系电话"), {phoneEdit});
    addCriterion(g, stateCheck, QStringLiteral("会员状态"), {stateList});
    addCriterion(g, addressCheck, QStringLiteral("联系地址"), {addressEdit});
    addCriterion(g, otherCheck, QStringLiteral("其它信息"), {otherEdit});
    addCriterion(g, documentKindCheck, QStringLiteral("证件类型"), {documentKindEdit});
    addCriterion(g, documentNumberCheck, QStringLiteral("证件号码"), {documentNumberEdit});
    addCriterion(g, occupationCheck, QStringLiteral("单位职业"), {occupationEdit});
    addCriterion(g, emailCheck, QStringLiteral("电子邮件"), {emailEdit});
    return g;
}

// One criterion per row: its tick box enables its inputs.
void TgjcxForm::addCriterion(QGridLayout* g, QCheckBox*& check, const QString& caption, const QList<QWidget*>& inputs) {
    // The number of tick boxes added so far is the next free row, so the first criterion gets row
    // 0. check is appended only at the end.
    const int row = int(checks_.size());
    check = new QCheckBox(caption, this);
    g->addWidget(check, row, 0);
    int col = 1;
    // A reader announces each input by its criterion: the comparison
    // first, then the value; a range's two boxes as from and to.
    const QString name = QString(caption).remove(u' ');
    for (QWidget* w : inputs) {
        // A combo box counts as the comparison only when a value box follows it: points gives
        // "会员积分比较" and "会员积分", while the lone list of sexes is named just "性别". A range is
        // recognised by the line edits inside its widget; a plain line edit has none.
        if (qobject_cast<QComboBox*>(w) && inputs.size() > 1)
            w->setAccessibleName(name + QStringLiteral("比较"));
        else if (const auto edits = w->findChildren<QLineEdit*>(); !edits.isEmpty()) {
            edits.value(0)->setAccessibleName(name + QStringLiteral("从"));
            edits.value(1)->setAccessibleName(name + QStringLiteral("至"));
        } else
            w->setAccessibleName(name);
        // Taking the parent here, row by row, makes the inputs children of the window in row
        // order, after their own tick box.
        w->setParent(this);
        // The last input reaches the right edge, so every row ends in line.
        const int span = w == inputs.back() ? 4 - col : 1;
        // Inputs share columns 1 to 3. A single input starts at column 1 and spans 4 - 1 = 3; with
        // an operator the operator takes column 1 and the value spans 4 - 2 = 2.
        g->addWidget(w, row, col, 1, span);
        col += span;
        // The tick box starts unticked and sends no signal for that, so the input is disabled by
        // hand; from then on toggled keeps both in step. Disabling a range widget also disables
        // the two boxes in it.
        w->setEnabled(false);
        connect(check, &QCheckBox::toggled, w, &QWidget::setEnabled);
    }
    checks_.append(check);
}

// Returns the form to its opening state: fresh lists, nothing ticked, default values. The lists
// are refilled first, so that index 0 below refers to the new entries.
void TgjcxForm::reset() {
    common::runCommand([this] {
        // Both lists are read before either combo box is cleared; if a read throws, the earlier
        // entries are still there.
        const QStringList levels = members::CardLevels::memberLevels();
        const QStringList methods = members::DiscountMethods::names();
        levelList->clear();
        levelList->addItems(levels);
        discountList->clear();
        discountList->addItems(methods);
    });
    // Unticking a ticked box raises toggled, which also disables the inputs of its row.
    for (QCheckBox* c : checks_) c->setChecked(false);
    for (QLineEdit* e : {cardEdit, nameEdit, phoneEdit, addressEdit, otherEdit, documentKindEdit, documentNumberEdit,
                         occupationEdit, emailEdit})
        e->clear();
    pointsEdit->setText(QStringLiteral("0"));
    // An empty list, for instance when no levels could be loaded, gets index -1, which means no
    // selection.
    for (QComboBox* c : {sexList, levelList, discountList, pointsOp, spendingOp, balanceOp, stateList})
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    // The date is read once, so the four boxes agree even if midnight passes in between.
    const QString today = common::clock().today().toString(QStringLiteral("yyyy-MM-dd"));
    for (QLineEdit* e : {joinedFromEdit, joinedToEdit, bornFromEdit, bornToEdit}) e->setText(today);
    spendingEdit->setText(QStringLiteral("0.00"));
    balanceEdit->setText(QStringLiteral("0.00"));
}

void TgjcxForm::openFor(Mode m) {
    // Every opening starts from scratch; criteria from the previous query are not carried over.
    reset();
    // Must be set before the window runs, because target() reads it when the query button is
    // pressed.
    mode = m;
    common::runModal(*this);
}

data::Dataset& TgjcxForm::target() const { return mode == SmsMode ? dm().ADODS_dxhy : dm().ADODS_hyxx; }

void TgjcxForm::runQuery() {
    // An emptied points box counts as 0, whether or not its criterion is ticked.
    if (pointsEdit->text().trimmed().isEmpty()) pointsEdit->setText(QStringLiteral("0"));
    members::AdvancedCriteria c;
    // The tick box alone decides presence. A ticked box with empty text yields an empty string,
    // not nullopt, and text left in an unticked row is ignored.
    auto text = [](QCheckBox* check, QLineEdit* e) { return check->isChecked() ? std::optional(e->text()) : std::nullopt; };
    auto choice = [](QCheckBox* check, QComboBox* l) {
        return check->isChecked() ? std::optional(l->currentText()) : std::nullopt;
    };
    // Operator first, value second, as AdvancedCriteria::Compare expects; for example ">" with
    // "100".
    auto compare = [](QCheckBox* check, QComboBox* op, QLineEdit* e) {
        return check->isChecked() ? std::optional(std::pair(op->currentText(), e->text())) : std::nullopt;
    };
    // The dates stay as typed text; validate() below is what judges them.
    auto range = [](QCheckBox* check, QLineEdit* a, QLineEdit* b) {
        return check->isChecked() ? std::optional(std::pair(a->text(), b->text())) : std::nullopt;
    };
    c.card = text(cardCheck, cardEdit);
    c.name = text(nameCheck, nameEdit);
    c.sex = choice(sexCheck, sexList);
    c.level = choice(levelCheck, levelList);
    c.discountMethod = choice(discountCheck, discountList);
    c.points = compare(pointsCheck, pointsOp, pointsEdit);
    c.spending = compare(spendingCheck, spendingOp, spendingEdit);
    c.balance = compare(balanceCheck, balanceOp, balanceEdit);
    c.joined = range(joinedCheck, joinedFromEdit, joinedToEdit);
    c.born = range(bornCheck, bornFromEdit, bornToEdit);
    c.phone = text(phoneCheck, phoneEdit);
    c.state = choice(stateCheck, stateList);
    c.address = text(addressCheck, addressEdit);
    c.other = text(otherCheck, otherEdit);
    c.documentKind = text(documentKindCheck, documentKindEdit);
    c.documentNumber = text(documentNumberCheck, documentNumberEdit);
    c.occupation = text(occupationCheck, occupationEdit);
    c.email = text(emailCheck, emailEdit);
    // The boxes stand in the order of MemberQuery::Field, from Points = 0 to BornTo = 6, so a
    // field number and a position here mean the same box. A new field needs its box at the
    // matching place.
    if (common::refused(members::MemberQuery::validate(c),
                        {pointsEdit, spendingEdit, balanceEdit, joinedFromEdit, joinedToEdit, bornFromEdit, bornToEdit}))
        return;
    // Built only after validation has passed, since the texts in c are still unconverted.
    data::Filter f = members::MemberQuery::advanced(c);
    // Replaces the filter on the list chosen by mode; the other list is left alone.
    common::runCommand([&] { target().setFilter(f); });
    accept();
}
