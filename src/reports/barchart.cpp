/*
 * Keeps a title and a list of bars and paints both anew on every paint event. The setters store
 * their data and call update, which schedules the repaint. All geometry comes from the current
 * widget size and font height, so resizing needs no extra code.
 */
#include "reports/barchart.h"

#include <QPainter>
#include <algorithm>

namespace reports {

BarChart::BarChart(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("会员情况统计"));
    setFocusPolicy(Qt::StrongFocus);
    // Without this a child widget would not fill itself with the white Window colour set below.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void BarChart::setTitle(const QString& t) {
    title_ = t;
    setAccessibleDescription(t);
    update();
}

void BarChart::setBars(const QList<ChartBar>& bars) {
    bars_ = bars;
    update();
}

// 67 shares no factor with 360, so hues repeat only after 360 bars; index 6 gives 402 % 360 = 42.
QColor BarChart::colourOf(int index) { return QColor::fromHsv((index * 67) % 360, 180, 220); }

void BarChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm = p.fontMetrics();
    const int line = fm.height();
    QFont bold = p.font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    p.setFont(bold);
    p.drawText(QRect(0, 4, width(), line * 2), Qt::AlignCenter, title_);
    // The layout below relies on line and fm, which were measured with this font before the bold
    // one was set.
    p.setFont(font());
    const QRect plot(40, line * 3 + 4, width() - 60, height() - line * 6);
    p.setPen(Qt::black);
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    if (bars_.isEmpty() || plot.width() <= 0 || plot.height() <= 0) return;
    // Starting at 1 keeps the division below valid when every count is 0.
    qint64 top = 1;
    for (const ChartBar& b : bars_) top = std::max(top, b.count);
    const double slot = double(plot.width()) / bars_.size();
    for (int i = 0; i < bars_.size(); ++i) {
        // The largest count fills the plot: with top 50 and a height of 300, a count of 20 gives
        // 120 pixels.
        const int h = static_cast<int>(plot.height() * double(bars_[i].count) / double(top));
        const QRectF bar(plot.left() + slot * i + slot * 0.15, plot.bottom() - h, slot * 0.7, h);
        p.fillRect(bar, colourOf(i));
        p.setPen(Qt::black);
        p.drawText(QRectF(bar.left() - slot * 0.15, bar.top() - line - 2, slot, line), Qt::AlignCenter,
                   QString::number(bars_[i].count));
        p.drawText(QRectF(plot.left() + slot * i, plot.bottom() + 4, slot, line * 2), Qt::AlignHCenter | Qt::AlignTop,
                   fm.elidedText(bars_[i].label, Qt::ElideRight, static_cast<int>(slot)));
    }
}

}  // namespace reports
