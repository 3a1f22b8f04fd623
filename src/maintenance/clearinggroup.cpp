/*
 * Lets the super user remove consumptions or exchanges within dates and reset the members' points.
 * The three boxes and four date fields are the only state; clearData turns them into a
 * maintenance::Clearing, asks for confirmation and passes it to clearSelected in one call. The
 * rights test, the reading of the dates and the question all come before the first change to the
 * data. A points reset is announced by a signal once it is stored.
 */
#include "maintenance/clearinggroup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Clock.h"
#include "common/Command.h"
#include "common/Messages.h"
#include "common/Permission.h"
#include "data/DateText.h"
#include "maintenance/DataCleanup.h"

DataClearingGroup::DataClearingGroup(QWidget* parent) : QGroupBox(QStringLiteral("清除数据："), parent) {
    auto* grid = new QGridLayout(this);
    const auto dateBox = [&](const QString& name) {
        auto* edit = new QLineEdit(this);
        edit->setAccessibleName(name);
        // The mask fixes the dashes and limits the other places to digits, but knows no calendar:
        // 2024-02-31 fits it, so clearData still has to parse the text.
        edit->setInputMask(QStringLiteral("0000-00-00"));
        edit->setMaximumWidth(110);
        return edit;
    };
    // Lays out one clearing per grid row: the box in column 0, the captions in 1 and 3, the dates
    // in 2 and 4.
    const auto addRange = [&](int row, QCheckBox* box, QLineEdit* from, QLineEdit* to) {
        auto* fromLabel = new QLabel(QStringLiteral("从"), this);
        auto* toLabel = new QLabel(QStringLiteral("至"), this);
        fromLabel->setBuddy(from);
        toLabel->setBuddy(to);
        grid->addWidget(box, row, 0);
        grid->addWidget(fromLabel, row, 1);
        grid->addWidget(from, row, 2);
        grid->addWidget(toLabel, row, 3);
        grid->addWidget(to, row, 4);
    };
    consumptionsBox = new QCheckBox(QStringLiteral("清除会员消费记录"), this);
    consumptionsFrom = dateBox(QStringLiteral("清除会员消费记录从"));
    consumptionsTo = dateBox(QStringLiteral("清除会员消费记录至"));
    addRange(0, consumptionsBox, consumptionsFrom, consumptionsTo);
    exchangesBox = new QCheckBox(QStringLiteral("清除会员兑换商品记录"), this);
    exchangesFrom = dateBox(QStringLiteral("清除会员兑换商品记录从"));
    exchangesTo = dateBox(QStringLiteral("清除会员兑换商品记录至"));
    addRange(1, exchangesBox, exchangesFrom, exchangesTo);
    pointsBox = new QCheckBox(QStringLiteral("清除会员积分和累计消费金额"), this);
    grid->addWidget(pointsBox, 2, 0);
    // Spans columns 1 to 5 and so reaches the stretching column, which gives the long text room
    // beside the narrow date fields.
    grid->addWidget(new QLabel(QStringLiteral("（包括折扣卡和储值卡积分累计金额，清除后积分和累计金额为0）"), this), 2, 1, 1,
                    5);
    okButton = new QPushButton(QStringLiteral("确定"), this);
    grid->addWidget(okButton, 3, 0);
    grid->addWidget(new QLabel(QStringLiteral("此功能只有超级用户才能权限使用"), this), 4, 0, 1, 6);
    // Column 5 takes the spare width, which keeps the date fields close to their captions.
    grid->setColumnStretch(5, 1);
    connect(okButton, &QPushButton::clicked, this, [this] { common::runCommand([&] { clearData(); }); });
    // Comes last because it writes to the boxes and date fields created above.
    reset();
}

void DataClearingGroup::reset() {
    // The format has to match the input mask of the date fields, four digits, two and two.
    const QString today = common::clock().today().toString(QStringLiteral("yyyy-MM-dd"));
    for (QCheckBox* b : {consumptionsBox, exchangesBox, pointsBox}) b->setChecked(false);
    // With today at both ends, ticking a box without touching its dates covers just the current
    // day.
    for (QLineEdit* e : {consumptionsFrom, consumptionsTo, exchangesFrom, exchangesTo}) e->setText(today);
}

void DataClearingGroup::clearData() {
    // The right is tested at the action itself, so showing the group needs no test of its own.
    if (!common::RequireSuperUser()) return;
    maintenance::Clearing c;
    // Every ticked range is read before the question, so a bad date stops
    // the clearing before anything is removed.
    const auto read = [](QLineEdit* box, QDate& into) {
        // On a bad date the focus goes to the field concerned, and the false result ends
        // clearData.
        const auto d = data::DateText::parseDate(box->text());
        if (!d) {
            common::error(QStringLiteral("请输入正确的日期！"));
            box->setFocus();
            return false;
        }
        into = *d;
        return true;
    };
    c.consumptions = consumptionsBox->isChecked();
    // The dates are read only for a ticked box, so odd text beside an unticked one does no harm. A
    // bad first date also skips the second, which gives one message instead of two.
    if (c.consumptions && !(read(consumptionsFrom, c.consumptionsFrom) && read(consumptionsTo, c.consumptionsTo))) return;
    c.exchanges = exchangesBox->isChecked();
    if (c.exchanges && !(read(exchangesFrom, c.exchangesFrom) && read(exchangesTo, c.exchangesTo))) return;
    c.points = pointsBox->isChecked();
    if (!common::messages().show(QStringLiteral("清除数据"), QStringLiteral("清除后数据将不能恢复，是否确定要清除？"),
                                 common::MsgIcon::Question, true))
        return;
    maintenance::clearSelected(c);
    // Emitted after clearSelected has returned, so a list that reads the members again finds the
    // zeros. If clearing throws, neither the signal nor the message below follows.
    if (c.points) Q_EMIT pointsReset();
    common::warning(QStringLiteral("清除数据完成！"));
}
