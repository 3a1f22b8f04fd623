// Report rules: the laid-out pages of a document, in millimetres.
#pragma once
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include "reports/ReportDocument.h"

namespace reports {

// What the renderer draws: every text, rule and cell frame of every page,
// placed in millimetres from the paper's top-left corner. Laying out apart
// from painting lets the paging be checked without a paint device.
struct Item {
    enum class Kind { Text, DottedRule, SolidRule, Frame };
    Kind kind = Kind::Text;
    QRectF rectMm;  // rules run along the middle of theirs
    QString text;
    Align align = Align::Left;
    Font font;
};

struct Page {
    QList<Item> items;
    QStringList texts() const;  // top to bottom, left to right as placed
};

struct Layout {
    QSizeF sizeMm;  // every page has this size; a roll's length as grown
    bool roll = false;
    QList<Page> pages;
};

// Texts keep this distance from their cell's edges (and from the margins
// when they run across the whole line).
inline constexpr double kCellPaddingMm = 1.0;

Layout layOut(const ReportDocument& doc);

// The smallest rectangle holding everything printed on any page, in mm.
QRectF contentBounds(const Layout& layout);

// Left edges of the columns plus the right edge of the last, in mm from the
// paper's edge: columns of width 0 share the width the others leave; when the
// fixed widths exceed the paper they shrink to fit.
QList<double> columnEdges(const ReportDocument& doc);

}  // namespace reports
