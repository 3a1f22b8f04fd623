// 会员消费统计 window: tickets, goods lines, the ranking and held bills.
#pragma once
#include "reports/statspage.h"

// Consumption statistics "会员消费统计": tickets with their goods lines,
// goods lines, the members ranked by what they spent, and the held bills.
class ThyxftjForm : public reports::StatsWindow {
    Q_OBJECT
public:
    explicit ThyxftjForm(QWidget* parent = nullptr);
};

inline ThyxftjForm* hyxftjForm = nullptr;
