/*
 * Tests the two steps between a report and a printer's paper. chooseMedia picks a paper from what
 * the printer offers, and placeOn then scales and shifts the report's content into that paper's
 * printable area. Sizes, margins and offsets are in millimetres, and both tests walk a table of
 * named cases.
 */
#include <gtest/gtest.h>

#include "reports/PrintMedia.h"
#include "support/Printers.h"

using reports::MediaOffer;
using reports::MediaSize;

namespace {

// Margins run left, top, right, bottom: a 58 mm roll loses 4 mm at either side, leaving 50 mm, and
// nothing along its length.
const QMarginsF kRollEdges(4, 0, 4, 0);
const MediaSize kRoll210{QStringLiteral("roll_58x210mm"), {58, 210}, kRollEdges};
const MediaSize kRoll3276{QStringLiteral("roll_58x3276mm"), {58, 3276}, kRollEdges};
const MediaSize kA4{QStringLiteral("iso_a4_210x297mm"), {210, 297}, QMarginsF(5, 5, 5, 5)};
const MediaSize kRoll80{QStringLiteral("roll_80x200mm"), {80, 200}, kRollEdges};

TEST(PrintMedia, ChoosesTheDriversOwnSizeItsCustomSizeOrTheSmallestThatHolds) {
    MediaOffer custom{{kRoll210, kA4}, true, {20, 20}, {80, 3000}, QMarginsF(4, 0, 4, 0)};
    // The long roll is listed first, so a choice by list order would fail the cases that expect
    // the 210 mm one.
    MediaOffer rolls{{kRoll3276, kRoll210}, false, {}, {}, {}};
    MediaOffer sheets{{kA4}, false, {}, {}, {}};
    struct Case {
        const char* what;
        const MediaOffer& offer;
        QSizeF report;
        QString name;
        QSizeF paper;
    };
    // A length of 210.2 counts as the offered 210, while 84 has no match and becomes a custom
    // size. A width of 100 exceeds the custom limit of 80, so the report falls to A4.
    const Case cases[] = {
        {"a bill to measure", custom, {58, 84}, QStringLiteral("custom_58x84mm_58x84mm"), {58, 84}},
        {"a bill of an offered length", custom, {58, 210.2}, QStringLiteral("roll_58x210mm"), {58, 210}},
        {"a bill in fractions", custom, {58, 84.5}, QStringLiteral("custom_58x84.5mm_58x84.5mm"), {58, 84.5}},
        {"A4 on the sheet it is", custom, {210, 297}, QStringLiteral("iso_a4_210x297mm"), {210, 297}},
        {"too wide to measure", custom, {100, 150}, QStringLiteral("iso_a4_210x297mm"), {210, 297}},
        {"fixed lengths: the smallest that holds", rolls, {58, 84}, QStringLiteral("roll_58x210mm"), {58, 210}},
        {"fixed lengths: the long roll", rolls, {58, 306}, QStringLiteral("roll_58x3276mm"), {58, 3276}},
        {"landscape on an upright sheet", sheets, {297, 210}, QStringLiteral("iso_a4_210x297mm"), {297, 210}},
        {"a bill on a sheet printer", sheets, {58, 84}, QStringLiteral("iso_a4_210x297mm"), {210, 297}},
        {"nothing holds: shrinks least", rolls, {210, 297}, QStringLiteral("roll_58x210mm"), {58, 210}},
    };
    for (const Case& c : cases) {
        const auto chosen = reports::chooseMedia(c.offer, c.report);
        ASSERT_TRUE(chosen) << c.what;
        EXPECT_EQ(chosen->name, c.name) << c.what;
        EXPECT_EQ(chosen->mm, c.paper) << c.what;
    }
    // A landscape report turns the unprintable edges with the sheet.
    const MediaSize turned = *reports::chooseMedia(
        MediaOffer{{{kA4.name, {210, 297}, QMarginsF(1, 2, 3, 4)}}, false, {}, {}, {}}, QSizeF(297, 210));
    // The sheet turns clockwise: the old bottom edge (4) becomes the left, left (1) the top, top
    // (2) the right and right (3) the bottom.
    EXPECT_EQ(turned.unprintableMm, QMarginsF(4, 1, 2, 3));
    // With no sizes and no custom range the result is empty, so callers must test it before use.
    EXPECT_FALSE(reports::chooseMedia(MediaOffer{}, QSizeF(58, 84)));
}

TEST(PrintMedia, KeepsTheContentInsideThePrintableArea) {
    struct Case {
        const char* what;
        QRectF content;
        MediaSize paper;
        double scale;
        QPointF offset;
    };
    // The tighter direction sets the scale: for 52 x 300 on the short roll, 210 / 300 = 0.7 is
    // below 50 / 52. Content that fits keeps scale 1 and moves just far enough, as from 3 mm to
    // the A4 edge at 5 mm.
    const Case cases[] = {
        // The bill's 3 mm margins are inside 4 mm edges: shrunk to the 50 mm printable, left at 4 mm.
        {"edges wider than the bill's margins",
         {3, 3, 52, 78},
         {QString(), {58, 84}, kRollEdges},
         50.0 / 52,
         {4 - 3 * 50.0 / 52, 0}},
        {"edges inside the margins", {5, 5, 48, 74}, {QString(), {58, 84}, QMarginsF(3, 3, 3, 3)}, 1, {0, 0}},
        {"a bill on a long roll stays at the top", {3, 3, 52, 78}, kRoll3276, 50.0 / 52, {4 - 3 * 50.0 / 52, 0}},
        {"a bill on a sheet keeps its place", {3, 3, 52, 78}, kA4, 1, {2, 2}},
        {"A4 on A4 with small edges", {10, 10, 190, 277}, kA4, 1, {0, 0}},
        {"too tall for a short roll", {3, 3, 52, 300}, kRoll210, 210.0 / 300, {4 - 3 * 0.7, -3 * 0.7}},
    };
    for (const Case& c : cases) {
        const reports::Placement p = reports::placeOn(c.content, c.paper);
        EXPECT_NEAR(p.scale, c.scale, 1e-9) << c.what;
        EXPECT_NEAR(p.offsetMm.x(), c.offset.x(), 1e-9) << c.what;
        EXPECT_NEAR(p.offsetMm.y(), c.offset.y(), 1e-9) << c.what;
        // Scaling comes before the offset, so the offset is in paper millimetres and is not scaled
        // itself.
        const QRectF placed(c.content.topLeft() * p.scale + p.offsetMm, c.content.size() * p.scale);
        const QRectF printable = QRectF(QPointF(), c.paper.mm).marginsRemoved(c.paper.unprintableMm);
        EXPECT_TRUE(printable.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(placed)) << c.what;
    }
}

}  // namespace
