/*
 * Lays a report out as pages of positioned items in millimetres. Placer walks down the page with
 * y_: before each title line, row or summary line it asks fits(), starts a new page if needed,
 * then places the items and moves y_ on. Horizontal places come from columnEdges(), which cells
 * and summary pieces share, so totals line up with their columns. On a roll everything fits, and
 * the page length is settled at the end.
 */
#include "reports/ReportLayout.h"

#include <algorithm>
#include <functional>

namespace reports {

QStringList Page::texts() const {
    QStringList out;
    for (const Item& i : items)
        if (i.kind == Item::Kind::Text) out.append(i.text);
    return out;
}

// Returns one edge more than there are columns, so column c runs from edge c to c + 1. With 52 mm
// between margins of 3 and widths 0, 10, 14, the first column gets 28 and the edges are 3, 31, 41,
// 55. Fixed widths that add up to more than the page shrink in proportion, and sharing columns
// then get nothing.
QList<double> columnEdges(const ReportDocument& doc) {
    const Margins& m = doc.paper.marginsMm;
    const double width = doc.paper.width() - m.left - m.right;
    double fixed = 0;
    int shared = 0;
    for (const Column& c : doc.columns) {
        if (c.widthMm > 0)
            fixed += c.widthMm;
        else
            ++shared;
    }
    const double shrink = fixed > width ? width / fixed : 1.0;
    const double share = shared > 0 ? std::max(0.0, width - fixed) / shared : 0.0;
    QList<double> edges{m.left};
    for (const Column& c : doc.columns) edges.append(edges.back() + (c.widthMm > 0 ? c.widthMm * shrink : share));
    return edges;
}

namespace {

// Rows that exactly fill a page must still fit after the rounding errors of many additions to y_.
constexpr double kEpsilon = 1e-6;

double heightOf(const Line& l) {
    if (l.heightMm > 0) return l.heightMm;
    switch (l.kind) {
    case Line::Kind::Text: return lineHeightMm(l.font);
    case Line::Kind::DottedRule:
    case Line::Kind::SolidRule: return kRuleHeightMm;
    case Line::Kind::Space: return 0;
    }
    return 0;
}

// Used for one run only, since run() appends to out_. It holds the document by reference, so the
// document must outlive it.
class Placer {
public:
    explicit Placer(const ReportDocument& doc)
        : doc_(doc),
          edges_(columnEdges(doc)),
          left_(doc.paper.marginsMm.left),
          right_(doc.paper.width() - doc.paper.marginsMm.right),
          top_(doc.paper.marginsMm.top),
          bottom_(doc.paper.height() - doc.paper.marginsMm.bottom),
          headerHeight_(doc.headerHeightMm > 0 ? doc.headerHeightMm : lineHeightMm(doc.headerFont)),
          rowHeight_(doc.rowHeightMm > 0 ? doc.rowHeightMm : lineHeightMm(doc.detailFont)) {}

    Layout run() {
        newPage();
        for (const Line& l : doc_.title) {
            if (!fits(heightOf(l))) newPage();
            place(l);
        }
        if (doc_.hasHeader()) {
            // A header never stands alone at the foot of a page.
            if (!fits(headerHeight_ + (doc_.rows.isEmpty() ? 0 : rowHeight_))) newPage();
            placeHeader();
        }
        for (int r = 0; r < doc_.rows.size(); ++r) {
            if (!fits(rowHeight_)) continueOnNewPage();
            placeRow(r);
        }
        // The summary is measured as a whole first, so it moves to a new page together; the test
        // per line below then splits only one that is too high for that page.
        double summaryHeight = 0;
        for (const Line& l : doc_.summary) summaryHeight += heightOf(l);
        if (!fits(summaryHeight)) continueOnNewPage();
        for (const Line& l : doc_.summary) {
            if (!fits(heightOf(l))) continueOnNewPage();
            place(l);
        }
        // A roll keeps its given length unless the content needs more: 66 mm with y_ at 70 and a
        // margin of 3 becomes 73.
        const double length = doc_.paper.roll ? std::max(doc_.paper.height(), y_ + doc_.paper.marginsMm.bottom)
                                              : doc_.paper.height();
        out_.sizeMm = QSizeF(doc_.paper.width(), length);
        out_.roll = doc_.paper.roll;
        return out_;
    }

private:
    // At the top of a page anything fits; otherwise an item higher than the page would leave a
    // blank page before it. Callers test once and then place regardless, so an oversized item
    // cannot loop.
    bool fits(double h) const { return doc_.paper.roll || y_ + h <= bottom_ + kEpsilon || y_ <= top_ + kEpsilon; }

    void newPage() {
        out_.pages.append(Page{});
        y_ = top_;
    }

    // Repeats the header, so it serves rows and summary; the title and the first header use
    // newPage(), or the header would come twice.
    void continueOnNewPage() {
        newPage();
        if (doc_.hasHeader()) placeHeader();
    }

    void add(Item::Kind kind, const QRectF& r, const QString& text = {}, Align a = Align::Left, Font f = {}) {
        out_.pages.back().items.append(Item{kind, r, text, a, f});
    }

    void addText(double x0, double x1, double h, const QString& text, Align a, Font f) {
        add(Item::Kind::Text, QRectF(x0 + kCellPaddingMm, y_, x1 - x0 - 2 * kCellPaddingMm, h), text, a, f);
    }

    void place(const Line& l) {
        const double h = heightOf(l);
        switch (l.kind) {
        case Line::Kind::DottedRule: add(Item::Kind::DottedRule, QRectF(left_, y_, right_ - left_, h)); break;
        case Line::Kind::SolidRule: add(Item::Kind::SolidRule, QRectF(left_, y_, right_ - left_, h)); break;
        case Line::Kind::Space: break;
        case Line::Kind::Text:
            for (const Piece& p : l.pieces) placePiece(l, p, h);
            break;
        }
        y_ += h;
    }

    // A piece reaches to the nearest column on its right that another piece starts in. With edges
    // 3, 31, 41, 55 and pieces at columns 0 and 2, the first runs from 3 to 41. A piece for a
    // column that does not exist is dropped.
    void placePiece(const Line& l, const Piece& p, double h) {
        const QString text = doc_.pieceText(p);
        if (p.column < 0) {
            addText(left_, right_, h, text, p.align, l.font);
            return;
        }
        const int count = static_cast<int>(doc_.columns.size());
        if (p.column >= count) return;
        int end = count;
        for (const Piece& o : l.pieces)
            if (o.column > p.column) end = std::min(end, o.column);
        addText(edges_[p.column], edges_[end], h, text, p.align, l.font);
    }

    // Empty cells still get their frame, so the grid has no gaps. y_ moves only after the last
    // cell, which keeps the row on one level.
    void placeCells(double h, Font f, const std::function<QString(int)>& textOf) {
        for (int c = 0; c < doc_.columns.size(); ++c) {
            const QRectF cell(edges_[c], y_, edges_[c + 1] - edges_[c], h);
            if (doc_.framed) add(Item::Kind::Frame, cell);
            const QString t = textOf(c);
            if (!t.isEmpty()) addText(cell.left(), cell.right(), h, t, doc_.columns[c].align, f);
        }
        y_ += h;
    }

    void placeHeader() {
        placeCells(headerHeight_, doc_.headerFont, [this](int c) { return doc_.columns[c].caption; });
    }

    void placeRow(int r) {
        placeCells(rowHeight_, doc_.detailFont, [this, r](int c) { return doc_.cellText(r, c); });
    }

    const ReportDocument& doc_;
    const QList<double> edges_;
    const double left_, right_, top_, bottom_;
    const double headerHeight_, rowHeight_;
    Layout out_;
    // Where the next item goes, in mm from the top edge of the page, margin included.
    double y_ = 0;
};

}  // namespace

Layout layOut(const ReportDocument& doc) { return Placer(doc).run(); }

// Items of all pages are laid over each other into one box, so it covers the content of each page.
// The first item replaces the null box; with no items the result stays null.
QRectF contentBounds(const Layout& layout) {
    QRectF box;
    for (const Page& page : layout.pages)
        for (const Item& item : page.items) box = box.isNull() ? item.rectMm : box.united(item.rectMm);
    return box;
}

}  // namespace reports
