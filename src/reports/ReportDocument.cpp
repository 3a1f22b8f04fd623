/*
 * Builds the parts of a report and turns its values into printed text. The static makers and the
 * chained add calls only store data; totals and formatting are worked out when cellText() or
 * pieceText() is asked. Both go through formatValue() with the column's decimals, so a total looks
 * like the cells above it. Columns are known by their index, so the order of addColumn() calls
 * must match the order of values in each row.
 */
#include "reports/ReportDocument.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

#include "data/DateText.h"
#include "data/Money.h"

namespace reports {

Paper Paper::a4(Orientation o, double marginMm) {
    Paper p;
    p.orientation = o;
    p.marginsMm = {marginMm, marginMm, marginMm, marginMm};
    return p;
}

// The orientation stays portrait, so width() is the width of the roll and height() its given
// length.
Paper Paper::rollOf(double widthMm, double lengthMm, double marginMm) {
    Paper p;
    p.widthMm = widthMm;
    p.lengthMm = lengthMm;
    p.marginsMm = {marginMm, marginMm, marginMm, marginMm};
    p.roll = true;
    return p;
}

// Landscape A4 comes out 297 wide and 210 high. The margins are not swapped: left means the left
// of the page as printed.
double Paper::width() const { return orientation == Orientation::Landscape ? lengthMm : widthMm; }
double Paper::height() const { return orientation == Orientation::Landscape ? widthMm : lengthMm; }

Piece Piece::at(int column, const QString& text, Align a) {
    Piece p;
    p.text = text;
    p.align = a;
    p.column = column;
    return p;
}

// Places the total under the column it adds up; for a total shown elsewhere, set sumOf and column
// apart.
Piece Piece::sum(int column, const QString& prefix, Align a) {
    Piece p = at(column, prefix, a);
    p.sumOf = column;
    return p;
}

Line Line::text(const QString& text, Align a, Font f) {
    Piece p;
    p.text = text;
    p.align = a;
    return of({p}, f);
}

// Both pieces keep column -1 and so share the whole line; only their alignment sets them apart.
Line Line::leftRight(const QString& left, const QString& right, Font f) {
    Piece l;
    l.text = left;
    Piece r;
    r.text = right;
    r.align = Align::Right;
    return of({l, r}, f);
}

Line Line::of(const QList<Piece>& pieces, Font f) {
    Line l;
    l.pieces = pieces;
    l.font = f;
    return l;
}

Line Line::dottedRule() {
    Line l;
    l.kind = Kind::DottedRule;
    return l;
}

Line Line::solidRule() {
    Line l;
    l.kind = Kind::SolidRule;
    return l;
}

Line Line::space(double heightMm) {
    Line l;
    l.kind = Kind::Space;
    l.heightMm = heightMm;
    return l;
}

ReportDocument& ReportDocument::addTitle(const Line& line) {
    title.append(line);
    return *this;
}

ReportDocument& ReportDocument::addTitle(const QString& text, Align a, Font f) { return addTitle(Line::text(text, a, f)); }

ReportDocument& ReportDocument::addColumn(const QString& caption, double widthMm, Align a, int decimals) {
    columns.append({caption, widthMm, a, decimals});
    return *this;
}

ReportDocument& ReportDocument::addRow(const QVariantList& values) {
    rows.append(values);
    return *this;
}

ReportDocument& ReportDocument::addSummary(const Line& line) {
    summary.append(line);
    return *this;
}

ReportDocument& ReportDocument::addSummary(const QString& text, Align a, Font f) {
    return addSummary(Line::text(text, a, f));
}

bool ReportDocument::hasHeader() const {
    for (const Column& c : columns)
        if (!c.caption.isEmpty()) return true;
    return false;
}

namespace {
// Amounts and quantities carry at most a few decimals; summing them as whole
// millionths keeps 3.5 + 26.8 at 30.3 instead of 30.299999999999997.
constexpr double kSumScale = 1e6;
}  // namespace

bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return true;
    default: return false;
    }
}

// Each value is rounded to millionths before adding: 0.1 and 0.2 become 100000 and 200000, and
// 300000 gives back 0.3. Text that parses as a number counts too; nulls and rows too short for the
// column are skipped.
double ReportDocument::sum(int column) const {
    qint64 total = 0;
    for (const QVariantList& r : rows) {
        if (column < 0 || column >= r.size() || r[column].isNull()) continue;
        bool ok = false;
        const double v = r[column].toDouble(&ok);
        if (ok) total += std::llround(v * kSumScale);
    }
    return static_cast<double>(total) / kSumScale;
}

// The row must exist, but it may hold fewer values than there are columns; the missing ones print
// empty. A value beyond the defined columns is formatted without fixed decimals.
QString ReportDocument::cellText(int row, int column) const {
    const QVariantList& r = rows.at(row);
    if (column >= r.size()) return {};
    const int decimals = column < columns.size() ? columns[column].decimals : -1;
    return formatValue(r[column], decimals);
}

// The total is taken at the time of the call, so a summary line may be added before the rows it
// sums.
QString ReportDocument::pieceText(const Piece& p) const {
    if (p.sumOf < 0) return p.text;
    const int decimals = p.sumOf < columns.size() ? columns[p.sumOf].decimals : -1;
    return p.text + formatValue(sum(p.sumOf), decimals);
}

// Null is tested first because a null number would otherwise print as zero. Text is parsed only
// when decimals are set: "007" stays as it is in a column with -1, while "12.5" with 2 decimals
// prints as 12.50.
QString formatValue(const QVariant& v, int decimals) {
    if (v.isNull()) return {};
    if (isNumber(v)) {
        const double x = v.toDouble();
        return decimals < 0 ? data::Money::shortest(x) : data::Money::fixed(x, decimals);
    }
    if (v.typeId() == QMetaType::QDateTime) return data::DateText::fromDateTime(v.toDateTime());
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString s = v.toString();
    if (decimals >= 0) {
        // Numbers read back as text still take the column's format.
        bool ok = false;
        const double x = s.toDouble(&ok);
        if (ok) return data::Money::fixed(x, decimals);
    }
    return s;
}

// A point is 1/72 inch, so 9 pt gives 9 × 25.4 / 72 × 1.5 = 4.76 mm.
double lineHeightMm(const Font& f) { return f.pointSize * 25.4 / 72.0 * 1.5; }

}  // namespace reports
