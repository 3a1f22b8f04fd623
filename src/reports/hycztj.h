// 会员充值统计 and 兑换商品统计 windows: the top-ups and exchanges of a range.
#pragma once
#include "reports/statspage.h"

// Recharge statistics "会员充值统计": the top-ups of a range.
class ThycztjForm : public reports::StatsWindow {
    Q_OBJECT
public:
    explicit ThycztjForm(QWidget* parent = nullptr);
};

// Exchange statistics "兑换商品统计": the points exchanges of a range.
class TdhsptjForm : public reports::StatsWindow {
    Q_OBJECT
public:
    explicit TdhsptjForm(QWidget* parent = nullptr);
};

inline ThycztjForm* hycztjForm = nullptr;
inline TdhsptjForm* dhsptjForm = nullptr;
