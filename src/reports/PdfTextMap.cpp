#include "reports/PdfTextMap.h"

#include <QList>
#include <QString>
#include <utility>

namespace reports {

namespace {

// The radical blocks (CJK Radicals Supplement, Kangxi Radicals).
constexpr uint kRadicalsFirst = 0x2E80;
constexpr uint kRadicalsLast = 0x2FDF;

// Rewrites the four hex digits at `at` when they name a radical whose
// compatibility form is one ideograph.
void toIdeograph(QByteArray& pdf, qsizetype at) {
    bool ok = false;
    const uint code = pdf.mid(at, 4).toUInt(&ok, 16);
    if (!ok || code < kRadicalsFirst || code > kRadicalsLast) return;
    const QString ideograph = QString(QChar(char16_t(code))).normalized(QString::NormalizationForm_KC);
    if (ideograph.size() != 1 || ideograph[0].unicode() == code) return;
    const QByteArray hex = QByteArray::number(ideograph[0].unicode(), 16).toUpper().rightJustified(4, '0');
    pdf.replace(at, 4, hex);
}

enum class Block { None, Chars, Ranges };

// One line of a bfchar or bfrange block: source codes first, then the
// characters. A range with a single destination counts up from it, so it is
// only rewritten when it covers one glyph.
void rewriteLine(QByteArray& pdf, qsizetype begin, qsizetype end, Block block) {
    const int sources = block == Block::Ranges ? 2 : 1;
    QList<std::pair<qsizetype, qsizetype>> tokens;
    for (qsizetype i = pdf.indexOf('<', begin); i >= 0 && i < end; i = pdf.indexOf('<', i + 1)) {
        const qsizetype close = pdf.indexOf('>', i);
        if (close < 0 || close > end) break;
        tokens.append({i, close});
    }
    if (tokens.size() <= sources) return;
    const bool array = pdf.mid(begin, end - begin).contains('[');
    const bool oneGlyph = pdf.mid(tokens[0].first, 6) == pdf.mid(tokens[1].first, 6);
    if (block == Block::Ranges && !array && !oneGlyph) return;
    for (qsizetype t = sources; t < tokens.size(); ++t)
        if (tokens[t].second - tokens[t].first == 5) toIdeograph(pdf, tokens[t].first + 1);
}

}  // namespace

QByteArray withIdeographs(QByteArray pdf) {
    for (qsizetype from = pdf.indexOf("begincmap"); from >= 0; from = pdf.indexOf("begincmap", from)) {
        const qsizetype end = pdf.indexOf("endcmap", from);
        if (end < 0) break;
        Block block = Block::None;
        for (qsizetype line = from; line < end;) {
            qsizetype lineEnd = pdf.indexOf('\n', line);
            if (lineEnd < 0 || lineEnd > end) lineEnd = end;
            const QByteArray text = pdf.mid(line, lineEnd - line).trimmed();
            if (text.endsWith("beginbfchar"))
                block = Block::Chars;
            else if (text.endsWith("beginbfrange"))
                block = Block::Ranges;
            else if (text.startsWith("endbf"))
                block = Block::None;
            else if (block != Block::None && text.startsWith('<'))
                rewriteLine(pdf, line, lineEnd, block);
            line = lineEnd + 1;
        }
        from = end;
    }
    return pdf;
}

}  // namespace reports
