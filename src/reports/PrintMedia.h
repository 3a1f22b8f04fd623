// Report rules: the papers a printer offers and their margins.
#pragma once
#include <QList>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

namespace reports {

// A paper a printer driver offers, as the print system names it, with the
// edges the printer cannot print on. Millimetres, width before length.
struct MediaSize {
    QString name;
    QSizeF mm;
    QMarginsF unprintableMm;  // left, top, right, bottom
};

// What a queue's driver offers: fixed sizes, and perhaps any size between two
// bounds (a roll printer whose driver takes the bill's own length).
struct MediaOffer {
    QList<MediaSize> sizes;
    bool custom = false;
    QSizeF customMin, customMax;
    QMarginsF customUnprintableMm;
};

// The print system's name of a size the driver makes to measure.
QString customMediaName(QSizeF mm);

// The paper a report of the given size goes on: a size the driver offers that
// is the report's, else the driver's own size made to measure, else the
// smallest offered size that holds the report (a long roll among them), else
// the one it shrinks least on. A landscape report takes an upright size
// turned, and the returned size is turned with it. Nothing when the driver
// says nothing of its paper.
std::optional<MediaSize> chooseMedia(const MediaOffer& offer, QSizeF reportMm);

// How the report's printed content (its bounding box, in mm from the report
// paper's corner) goes onto a paper: shrunk only when it does not fit between
// the unprintable edges, kept where it is when it does, pushed in from an
// edge it would cross, and never lower than needed (a bill on a longer roll
// stays at the top).
struct Placement {
    double scale = 1;
    QPointF offsetMm;  // added after scaling
};
Placement placeOn(const QRectF& contentMm, const MediaSize& paper);

}  // namespace reports
