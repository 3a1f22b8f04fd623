// Bar chart of the member statistics, drawn by hand.
#pragma once
#include <QColor>
#include <QList>
#include <QWidget>

#include "reports/MemberChart.h"

namespace reports {

// A bar chart drawn by hand: one bar per entry, each in a colour of its own,
// its value written above it and its label below.
class BarChart : public QWidget {
    Q_OBJECT
public:
    explicit BarChart(QWidget* parent = nullptr);
    void setTitle(const QString& t);
    const QString& title() const { return title_; }
    // Replaces every bar.
    void setBars(const QList<ChartBar>& bars);
    const QList<ChartBar>& bars() const { return bars_; }
    static QColor colourOf(int index);
    QSize sizeHint() const override { return {640, 400}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString title_;
    QList<ChartBar> bars_;
};

}  // namespace reports
