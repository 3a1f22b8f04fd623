#include "reports/PdfTextMap.h"

#include <QList>
#include <QString>
#include <utility>

namespace reports {

namespace {

// The radical blocks (CJK Radicals Supplement, Kangxi Radicals).
constexpr uint kRadicalsFirst = 0x2E80;
constexpr uint kRadicalsLast = 0x2FDF;

// Code points that Noto CJK SC draws with the glyph of a common ideograph
// but that Unicode gives no compatibility form: the simplified radicals
// (长 门 车 马 黄 龙 ...) and a few rare Extension A characters (胶 of
// 胶原蛋白 would read as 㬵).
struct SameGlyph {
    char16_t code;
    char16_t ideograph;
};
constexpr SameGlyph kSameGlyph[] = {
    {0x2E82, 0x4E5B}, {0x2E83, 0x4E5A}, {0x2E85, 0x4EBB}, {0x2E89, 0x5202}, {0x2E8F, 0x5C23}, {0x2E90, 0x5C22},
    {0x2E92, 0x5DF3}, {0x2E93, 0x5E7A}, {0x2E94, 0x5F51}, {0x2E95, 0x5F50}, {0x2E96, 0x5FC4}, {0x2E98, 0x624C},
    {0x2E99, 0x6535}, {0x2E9B, 0x65E1}, {0x2E9E, 0x6B7A}, {0x2E9F, 0x6BCD}, {0x2EA0, 0x6C11}, {0x2EA1, 0x6C35},
    {0x2EA3, 0x706C}, {0x2EA4, 0x722B}, {0x2EA6, 0x4E2C}, {0x2EA8, 0x72AD}, {0x2EAD, 0x793B}, {0x2EAF, 0x7CF9},
    {0x2EB0, 0x7E9F}, {0x2EB1, 0x7F53}, {0x2EB9, 0x8002}, {0x2EBA, 0x8080}, {0x2EBE, 0x8279}, {0x2EC2, 0x8864},
    {0x2EC5, 0x89C1}, {0x2EC6, 0x89D2}, {0x2EC8, 0x8BA0}, {0x2EC9, 0x8D1D}, {0x2ECB, 0x8F66}, {0x2ECC, 0x8FB6},
    {0x2ED0, 0x9485}, {0x2ED1, 0x9577}, {0x2ED2, 0x9578}, {0x2ED3, 0x957F}, {0x2ED4, 0x95E8}, {0x2ED6, 0x961D},
    {0x2ED8, 0x9752}, {0x2ED9, 0x97E6}, {0x2EDA, 0x9875}, {0x2EDB, 0x98CE}, {0x2EDC, 0x98DE}, {0x2EDD, 0x98DF},
    {0x2EDF, 0x98E0}, {0x2EE0, 0x9963}, {0x2EE2, 0x9A6C}, {0x2EE3, 0x9AA8}, {0x2EE4, 0x9B3C}, {0x2EE5, 0x9C7C},
    {0x2EE6, 0x9E1F}, {0x2EE7, 0x5364}, {0x2EE8, 0x9EA6}, {0x2EE9, 0x9EC4}, {0x2EEA, 0x9EFE}, {0x2EEB, 0x6589},
    {0x2EEC, 0x9F50}, {0x2EEE, 0x9F7F}, {0x2EEF, 0x7ADC}, {0x2EF0, 0x9F99}, {0x2EF1, 0x9F9C}, {0x2EF2, 0x4E80},
    {0x2EF3, 0x9F9F}, {0x3ADA, 0x66F6}, {0x3B35, 0x80F6}, {0x3B3A, 0x5E50}, {0x3BA3, 0x69E9},
};

char16_t ideographOf(uint code) {
    for (const SameGlyph& s : kSameGlyph)
        if (s.code == code) return s.ideograph;
    if (code < kRadicalsFirst || code > kRadicalsLast) return 0;
    const QString nfkc = QString(QChar(char16_t(code))).normalized(QString::NormalizationForm_KC);
    return nfkc.size() == 1 && nfkc[0].unicode() != code ? nfkc[0].unicode() : 0;
}

// Rewrites the four hex digits at `at` when they name a code point that
// stands for an ideograph.
void toIdeograph(QByteArray& pdf, qsizetype at) {
    bool ok = false;
    const uint code = pdf.mid(at, 4).toUInt(&ok, 16);
    if (!ok) return;
    const char16_t ideograph = ideographOf(code);
    if (ideograph == 0) return;
    const QByteArray hex = QByteArray::number(ideograph, 16).toUpper().rightJustified(4, '0');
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
