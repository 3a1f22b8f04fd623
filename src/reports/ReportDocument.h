// Report rules: the printed document as plain data.
#pragma once
#include <QList>
#include <QString>
#include <QVariant>

namespace reports {

// A printed document is plain data: the screen that prints fills one of these
// (its texts set just before printing), and the one renderer lays it out for
// the preview, the printer and PDF files alike. Lengths are millimetres.
//
//   ReportDocument bill;
//   bill.paper = Paper::rollOf(58, 66 + 6 * lines, 3);
//   bill.addTitle(shopName, Align::Center, boldFont(10));
//   bill.addColumn("消费项目", 0).addColumn("数量", 10, Align::Right).addColumn("金额", 14, Align::Right, 2);
//   appendRows(bill, dataset, {"商品名称", "数量", "合计金额"});          // or addRow({...})
//   bill.addSummary(Line::of({Piece::at(0, "合计："), Piece::sum(1), Piece::sum(2)}));
//   reports::showReport(bill);                                             // reports/preview.h

enum class Align { Left, Center, Right };
enum class Orientation { Portrait, Landscape };

struct Font {
    double pointSize = 9;
    bool bold = false;
};
inline Font boldFont(double pointSize) { return {pointSize, true}; }

struct Margins {
    double left = 10, top = 10, right = 10, bottom = 10;
};

// A sheet pages when the rows overflow it; a roll is one page whose length the
// report gives (the receipts: 66 + 6 per line) and that grows when the content
// needs more, so nothing is cut off.
struct Paper {
    double widthMm = 210;  // of the sheet standing upright
    double lengthMm = 297;
    Orientation orientation = Orientation::Portrait;
    Margins marginsMm;
    bool roll = false;

    static Paper a4(Orientation o = Orientation::Portrait, double marginMm = 10);
    static Paper rollOf(double widthMm, double lengthMm, double marginMm);
    // As printed: landscape swaps them.
    double width() const;
    double height() const;
};

struct Column {
    QString caption;
    double widthMm = 0;  // 0: shares what the other columns leave
    Align align = Align::Left;
    int decimals = -1;  // -1: the value's own text, numbers in shortest form
};

// A text on a line: across the whole line, or from a column rightwards over
// the columns that hold nothing else on the line. With sumOf set, the total
// of that column (in the column's format) follows the text: "合计：" + 12.
struct Piece {
    QString text;
    Align align = Align::Left;
    int column = -1;  // -1: the whole width
    int sumOf = -1;

    static Piece at(int column, const QString& text, Align a = Align::Left);
    // The column's total under the column.
    static Piece sum(int column, const QString& prefix = {}, Align a = Align::Right);
};

struct Line {
    enum class Kind { Text, DottedRule, SolidRule, Space };
    Kind kind = Kind::Text;
    QList<Piece> pieces;
    Font font;
    double heightMm = 0;  // 0: from the font (text) or 2 mm (rules)

    static Line text(const QString& text, Align a = Align::Left, Font f = {});
    // One text on the left and one on the right, e.g. criteria and date range.
    static Line leftRight(const QString& left, const QString& right, Font f = {});
    static Line of(const QList<Piece>& pieces, Font f = {});
    static Line dottedRule();
    static Line solidRule();
    static Line space(double heightMm);
};

struct ReportDocument {
    QString name;  // print job, PDF title and suggested file name
    Paper paper;
    int copies = 1;

    QList<Line> title;  // once, at the top of the first page
    // The column header repeats at the top of every page when any caption is
    // set; columns without captions still place the pieces of a line.
    QList<Column> columns;
    Font headerFont;
    double headerHeightMm = 0;  // 0: from the font
    Font detailFont;
    double rowHeightMm = 0;  // 0: from the font
    bool framed = false;     // a frame around every header and detail cell
    QList<QVariantList> rows;
    QList<Line> summary;  // once, after the last row, kept on one page when it fits

    ReportDocument& addTitle(const Line& line);
    ReportDocument& addTitle(const QString& text, Align a = Align::Left, Font f = {});
    ReportDocument& addColumn(const QString& caption, double widthMm, Align a = Align::Left, int decimals = -1);
    ReportDocument& addRow(const QVariantList& values);
    ReportDocument& addSummary(const Line& line);
    ReportDocument& addSummary(const QString& text, Align a = Align::Left, Font f = {});

    bool hasHeader() const;
    // Total of the numbers of a column; text that is no number counts nothing.
    double sum(int column) const;
    QString cellText(int row, int column) const;
    QString pieceText(const Piece& p) const;
};

// The printed text of a value: null is empty, numbers in shortest form or with
// the given decimals (half to even), dates in the stored text form.
QString formatValue(const QVariant& v, int decimals = -1);
// A value held as a number (integer or floating), not text.
bool isNumber(const QVariant& v);

// Line heights when none is given: 1.5 times the font size, which keeps the
// CJK ascent and descent inside the line.
double lineHeightMm(const Font& f);
inline constexpr double kRuleHeightMm = 2.0;

}  // namespace reports
