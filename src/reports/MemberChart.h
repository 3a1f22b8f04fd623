// Report rules: the bars of the member statistics chart.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace reports {

// One bar of the member statistics chart: its label and the members it counts.
struct ChartBar {
    QString label;
    qint64 count = 0;
};

// "按会员卡等级", "按出生日期", "按优惠方式", "按职业单位".
const QStringList& chartChoices();

// The bars of a choice, in the order the chart shows them. For the birth
// years the working table [出生日期统计] is rebuilt first: one row per
// four-digit year, members without a birth date under "未填", which sorts
// after the years. An unknown choice gives no bars.
QList<ChartBar> chartBars(const QString& choice);

}  // namespace reports
