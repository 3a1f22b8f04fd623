// 库存商品统计 and 商品消费统计 windows: stock and goods movements.
#pragma once
#include "reports/statspage.h"

// Stock statistics "库存商品统计": the stock of every goods item at purchase
// price, and the purchases and returns of a range.
class TkcsptjForm : public reports::StatsWindow {
    Q_OBJECT
public:
    explicit TkcsptjForm(QWidget* parent = nullptr);
};

// Goods consumption statistics "商品消费统计": what was sold, per goods item
// and line by line.
class TspxftjForm : public reports::StatsWindow {
    Q_OBJECT
public:
    explicit TspxftjForm(QWidget* parent = nullptr);
};

inline TkcsptjForm* kcsptjForm = nullptr;
inline TspxftjForm* spxftjForm = nullptr;
