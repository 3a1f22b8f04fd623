/*
 * Builds the window that lists the day's reminders on two tabs and runs it after login.
 * GenerateDailyReminders has the day's list built first, then calls prepare to choose the tab and
 * start the blinking picture, and only then runs the window modally. The grids are bound to two
 * data sets of the shared data module, which done closes again when the window goes. The SMS and
 * export buttons work on whichever tab is in front at the moment of the click.
 */
#include "reminders/mrtx.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "common/Clock.h"
#include "common/Command.h"
#include "common/buttonrow.h"
#include "common/grid.h"
#include "common/modal.h"
#include "data/GlossdeskDM.h"
#include "reminders/DailyReminders.h"
#include "reminders/ReminderSettings.h"
#include "reports/gridexport.h"
#include "sms/fsdx.h"

TmrtxForm* mrtxForm = nullptr;

namespace {

// Draws the icon in code on a transparent ground, so the grey strip shows around it. The 36-pixel
// circle sits 6 pixels in from each edge of the 48-pixel picture, which leaves room for its
// outline, and the character is centred in the same rectangle.
QPixmap bellPicture() {
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(240, 180, 40));
    p.setPen(QPen(QColor(150, 90, 20), 2));
    p.drawEllipse(QRectF(6, 6, 36, 36));
    QFont f = p.font();
    f.setPixelSize(22);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(150, 40, 20));
    p.drawText(QRectF(6, 6, 36, 36), Qt::AlignCenter, QStringLiteral("醒"));
    return pm;
}

// Collects the phone column of the grid's data set in row order. A closed data set gives an empty
// list, and phones that are blank after trimming are left out.
QStringList phonesOf(common::Grid* grid) {
    QStringList out;
    data::Dataset& ds = grid->datasetModel()->dataset();
    if (!ds.isOpen()) return out;
    // The loop below runs to fetchedCount, so rows not fetched yet would be missed without this.
    ds.fetchAll();
    const int col = ds.columnIndex(QStringLiteral("联系电话"));
    for (int r = 0; r < ds.fetchedCount(); ++r) {
        const QString phone = ds.value(r, col).toString().trimmed();
        if (!phone.isEmpty()) out << phone;
    }
    return out;
}

}  // namespace

TmrtxForm::TmrtxForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("每日提醒"));
    TglossdeskDMForm& d = dm();

    picture = new QLabel(this);
    picture->setPixmap(bellPicture());
    picture->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    picture->setAccessibleName(QStringLiteral("提醒图标"));
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("strip"));
    strip->setStyleSheet(QStringLiteral("#strip { background: rgb(192, 192, 192); }"));
    // The fixed width holds the strip's place while the timer hides the picture; otherwise the
    // tabs beside it could shift with every blink.
    strip->setFixedWidth(64);
    auto* sv = new QVBoxLayout(strip);
    sv->addWidget(picture);
    sv->addStretch();
    blink = new QTimer(this);
    blink->setInterval(600);
    // Each timeout flips the picture, so a full cycle of hidden and shown takes two intervals,
    // 1200 ms.
    connect(blink, &QTimer::timeout, this, [this] { picture->setVisible(!picture->isVisible()); });

    tabs = new QTabWidget(this);
    tabs->setDocumentMode(true);
    expiryGrid = new common::Grid(tabs);
    expiryGrid->setAccessibleName(QStringLiteral("到期提醒"));
    expiryGrid->bind(d.ADOQ_mrdqtx, {{QStringLiteral("会员卡号"), 90},
                                     {QStringLiteral("会员姓名"), 80},
                                     {QStringLiteral("联系电话"), 110},
                                     {QStringLiteral("提醒事件"), 160},
                                     {QStringLiteral("提醒时间"), 100}});
    eventGrid = new common::Grid(tabs);
    eventGrid->setAccessibleName(QStringLiteral("事件提醒"));
    eventGrid->bind(d.ADODS_mrtx, {{QStringLiteral("会员卡号"), 90},
                                   {QStringLiteral("会员姓名"), 80},
                                   {QStringLiteral("联系电话"), 110},
                                   {QStringLiteral("提醒方式"), 90},
                                   {QStringLiteral("提醒内容"), 200}});
    tabs->addTab(expiryGrid, QStringLiteral("到期提醒"));
    tabs->addTab(eventGrid, QStringLiteral("事件提醒"));

    showAtStart = new QCheckBox(QStringLiteral("每次软件启动显示本窗口"), this);
    closeButton = new QPushButton(QStringLiteral("关闭"), this);
    smsButton = new QPushButton(QStringLiteral("短信"), this);
    exportButton = new QPushButton(QStringLiteral("导出"), this);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(showAtStart);
    bottom->addStretch();
    bottom->addLayout(common::buttonRow({smsButton, exportButton, closeButton}));
    auto* right = new QVBoxLayout;
    right->addWidget(tabs, 1);
    right->addLayout(bottom);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 8, 8);
    h->addWidget(strip);
    h->addLayout(right, 1);
    setFixedSize(660, 420);

    connect(closeButton, &QPushButton::clicked, this, &TmrtxForm::closeClicked);
    // The SMS window opens on its custom-number page with the tab's phones.
    connect(smsButton, &QPushButton::clicked, this, [this] { fsdxForm->openWithNumbers(phonesOfActiveTab()); });
    connect(exportButton, &QPushButton::clicked, this, [this] {
        // The list of the active tab, under its tab's name.
        common::Grid* grid = tabs->currentWidget() == expiryGrid ? expiryGrid : eventGrid;
        reports::exportGrid(*grid, tabs->tabText(tabs->currentIndex()));
    });
}

// Has to run before the window is shown each time, because the same window object is used again:
// done stops the timer, possibly while the picture is hidden, so the picture is shown again before
// the blinking restarts.
void TmrtxForm::prepare(bool hasExpiry) {
    showAtStart->setChecked(true);
    tabs->setCurrentWidget(hasExpiry ? expiryGrid : eventGrid);
    picture->show();
    blink->start();
}

QStringList TmrtxForm::phonesOfActiveTab() const {
    return phonesOf(tabs->currentWidget() == expiryGrid ? expiryGrid : eventGrid);
}

void TmrtxForm::closeClicked() {
    // Unticking the box switches the whole daily list off from the next login.
    if (!common::runCommand([this] { reminders::saveDailySwitch(showAtStart->isChecked()); })) return;
    accept();
}

// QDialog sends both accept and reject through done, so the clean-up here covers every button and
// the title bar.
void TmrtxForm::done(int r) {
    // "关闭" and the title bar alike close both lists; only "关闭" saves the box.
    blink->stop();
    dm().ADODS_mrtx.close();
    dm().ADOQ_mrdqtx.close();
    QDialog::done(r);
}

void GenerateDailyReminders() {
    reminders::DailyList list;
    // The list is used only if the build succeeded. After that, a day with nothing to show, or a
    // window that hasn't been created, ends the function silently.
    if (!common::runCommand([&] { list = reminders::buildDailyReminders(common::clock().today()); })) return;
    if (!list.show || !mrtxForm) return;
    mrtxForm->prepare(list.hasExpiry);
    common::runModal(*mrtxForm);
}
