// 会员情况统计 window: every member with balances, totals and the chart.
#pragma once
#include "reports/statspage.h"

class QComboBox;
class QPushButton;

namespace reports {
class BarChart;
}

// Member statistics "会员情况统计": every member with balances and totals,
// filtered by level, discount method, join date, card and name; and bar
// charts of member counts.
class ThyqktjForm : public reports::StatsWindow {
    Q_OBJECT
public:
    explicit ThyqktjForm(QWidget* parent = nullptr);
    // "统计": the bars of the chosen entry replace the chart's.
    void drawChart();

    QComboBox* chartChoice = nullptr;
    QPushButton* chartButton = nullptr;
    QPushButton* chartExitButton = nullptr;
    reports::BarChart* chart = nullptr;

protected:
    void resetExtra() override;
    void closeExtra() override;
};

inline ThyqktjForm* hyqktjForm = nullptr;
