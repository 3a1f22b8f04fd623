#include "reports/PrintMedia.h"

#include <algorithm>
#include <cmath>

namespace reports {

namespace {

// Drivers state sizes in points or hundredths of millimetres; half a
// millimetre covers their rounding.
constexpr double kToleranceMm = 0.5;

bool holds(QSizeF paper, QSizeF report) {
    return paper.width() + kToleranceMm >= report.width() && paper.height() + kToleranceMm >= report.height();
}

bool same(QSizeF a, QSizeF b) {
    return std::abs(a.width() - b.width()) <= kToleranceMm && std::abs(a.height() - b.height()) <= kToleranceMm;
}

// The size turned a quarter: its unprintable edges turn with it.
MediaSize turned(const MediaSize& m) {
    const QMarginsF u = m.unprintableMm;
    return {m.name, m.mm.transposed(), QMarginsF(u.bottom(), u.left(), u.top(), u.right())};
}

double area(QSizeF s) { return s.width() * s.height(); }

QString mmText(double mm) {
    // PWG names carry whole millimetres or up to two decimals.
    QString t = QString::number(std::round(mm * 100) / 100, 'f', 2);
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    return t;
}

}  // namespace

QString customMediaName(QSizeF mm) {
    const QString dims = mmText(mm.width()) + QLatin1Char('x') + mmText(mm.height()) + QStringLiteral("mm");
    return QStringLiteral("custom_") + dims + QLatin1Char('_') + dims;
}

std::optional<MediaSize> chooseMedia(const MediaOffer& offer, QSizeF reportMm) {
    const bool landscape = reportMm.width() > reportMm.height();
    QList<MediaSize> candidates;
    for (const MediaSize& m : offer.sizes) {
        if (m.mm.isEmpty()) continue;
        candidates.append(m);
        // Sheets stand upright in the driver's list; a landscape report lies on them.
        if (landscape && m.mm.width() < m.mm.height()) candidates.append(turned(m));
    }
    for (const MediaSize& m : candidates)
        if (same(m.mm, reportMm)) return m;

    if (offer.custom && holds(offer.customMax, reportMm) && holds(reportMm, offer.customMin))
        return MediaSize{customMediaName(reportMm), reportMm, offer.customUnprintableMm};

    std::optional<MediaSize> best;
    for (const MediaSize& m : candidates)
        if (holds(m.mm, reportMm) && (!best || area(m.mm) < area(best->mm))) best = m;
    if (best) return best;

    // Nothing holds it: the paper it shrinks least on.
    auto shrink = [&reportMm](const MediaSize& m) {
        return std::min(m.mm.width() / reportMm.width(), m.mm.height() / reportMm.height());
    };
    for (const MediaSize& m : candidates)
        if (!best || shrink(m) > shrink(*best) + 1e-9 ||
            (std::abs(shrink(m) - shrink(*best)) <= 1e-9 && area(m.mm) < area(best->mm)))
            best = m;
    return best;
}

Placement placeOn(const QRectF& contentMm, const MediaSize& paper) {
    const QMarginsF u = paper.unprintableMm;
    const QRectF printable = QRectF(QPointF(0, 0), paper.mm).marginsRemoved(u);
    Placement p;
    if (contentMm.isEmpty() || printable.isEmpty()) return p;
    p.scale = std::min({1.0, printable.width() / contentMm.width(), printable.height() / contentMm.height()});
    const QRectF scaled(contentMm.topLeft() * p.scale, contentMm.size() * p.scale);
    // Where it is when that is inside the printable area, else just inside
    // the edge it crossed.
    auto shift = [](double from, double to, double low, double high) {
        if (from < low) return low - from;
        if (to > high) return std::max(low - from, high - to);
        return 0.0;
    };
    p.offsetMm = QPointF(shift(scaled.left(), scaled.right(), printable.left(), printable.right()),
                         shift(scaled.top(), scaled.bottom(), printable.top(), printable.bottom()));
    return p;
}

}  // namespace reports
