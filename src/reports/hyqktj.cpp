/*
 * Builds the member statistics window from two tabs. The table tab is only described, as a
 * PageSpec passed to addPage, while the chart tab is laid out by hand and added to tabs directly.
 * On the chart tab, drawChart reads the chosen entry, gets its bars and puts them into the chart.
 * resetExtra brings that tab back to its first entry with an empty chart, and closeExtra drops the
 * bars.
 */
#include "reports/hyqktj.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/Command.h"
#include "common/buttonrow.h"
#include "data/GlossdeskDM.h"
#include "members/CardLevels.h"
#include "reports/MemberChart.h"
#include "reports/StatsLists.h"
#include "reports/barchart.h"

using reports::ListColumn;
using reports::PageDates;
using reports::PageSpec;

namespace {
const QString kChartTitle = QStringLiteral("会员情况统计");
}

ThyqktjForm::ThyqktjForm(QWidget* parent) : StatsWindow(QStringLiteral("会员情况统计"), parent) {
    PageSpec table;
    table.tab = QStringLiteral("表格显示");
    table.dates = PageDates::Filter;
    table.dateCaption = QStringLiteral("加入时间：");
    table.dateColumn = QStringLiteral("加入日期");
    table.lists = {
        {QStringLiteral("优惠方式："), QStringLiteral("所有类型"), &members::DiscountMethods::names,
         QStringLiteral("优惠方式")},
        {QStringLiteral("会员等级："), QStringLiteral("所有名称"), reports::levelNames, QStringLiteral("会员卡等级")}};
    table.texts = {{QStringLiteral("会员卡号："), {QStringLiteral("会员卡号")}},
                   {QStringLiteral("会员姓名："), {QStringLiteral("会员姓名")}}};
    table.master = &dm().ADODS_hyqktj;
    // The level column is given two names: 会员等级, and 会员卡等级, which is also the column the level
    // list above filters by.
    table.report = {QStringLiteral("会员情况统计表"),
                    {},
                    {},
                    {ListColumn::plain(QStringLiteral("会员卡号")), ListColumn::plain(QStringLiteral("加入日期")),
                     ListColumn::plain(QStringLiteral("会员姓名")), ListColumn::plain(QStringLiteral("性别")),
                     ListColumn::plain(QStringLiteral("会员等级"), QStringLiteral("会员卡等级")),
                     ListColumn::plain(QStringLiteral("卡内余额")), ListColumn::plain(QStringLiteral("累计消费")),
                     ListColumn::plain(QStringLiteral("会员积分")), ListColumn::plain(QStringLiteral("剩余次数")),
                     ListColumn::plain(QStringLiteral("联系电话"))}};
    addPage(table);

    // This tab has no PageSpec, so its exit button and layout have to be wired here.
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    chartChoice = new QComboBox(page);
    chartChoice->addItems(reports::chartChoices());
    chartChoice->setAccessibleName(QStringLiteral("显示内容"));
    auto* caption = new QLabel(QStringLiteral("按图表显示会员情况    显示内容："), page);
    caption->setBuddy(chartChoice);
    chartButton = new QPushButton(QStringLiteral("统计"), page);
    chartExitButton = new QPushButton(QStringLiteral("退出"), page);
    row->addWidget(caption);
    row->addWidget(chartChoice);
    row->addStretch(1);
    row->addLayout(common::buttonRow({chartButton, chartExitButton}));
    v->addLayout(row);
    chart = new reports::BarChart(page);
    v->addWidget(chart, 1);
    tabs->addTab(page, QStringLiteral("图表显示"));
    connect(chartButton, &QPushButton::clicked, this, &ThyqktjForm::drawChart);
    connect(chartExitButton, &QPushButton::clicked, this, &QDialog::reject);
    // Must come last, because it uses chartChoice and chart.
    resetExtra();
}

void ThyqktjForm::drawChart() {
    // The index is -1 when the box has no entries.
    if (chartChoice->currentIndex() < 0) return;
    common::runCommand([this] {
        const QString choice = chartChoice->currentText();
        // The bars are fetched before anything on the chart changes, so if chartBars throws, the
        // old bars and title stay together.
        chart->setBars(reports::chartBars(choice));
        chart->setTitle(choice);
    });
}

void ThyqktjForm::resetExtra() {
    chartChoice->setCurrentIndex(0);
    chart->setBars({});
    chart->setTitle(kChartTitle);
}

// The title and the chosen entry stay as they are; resetExtra is what sets those back.
void ThyqktjForm::closeExtra() { chart->setBars({}); }
