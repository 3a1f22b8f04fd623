/*
 * Reads the first sheet of a spreadsheet file into rows of text, choosing the reader by the file's
 * extension. CSV is decoded and split here, xls cells come from FreeXL, and xlsx is a zip whose
 * workbook, shared strings, styles and sheet are fetched in that order. Both xlsx sheet readers
 * feed the same SheetCells, which places the cells and turns numbers and dates into text. Shared
 * strings are filled in last, because another thread parses them. A file that cannot be read
 * leaves a message in the result's error; rows read before that may still be there, so callers
 * look at error first.
 */
#include "common/SheetFile.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QByteArrayView>
#include <QVarLengthArray>

#include <freexl.h>
#include <iconv.h>
#include <zip.h>

#include <cmath>
#include <cstring>
#include <future>

namespace common {

namespace {

QString cannotRead(const QString& reason) { return QStringLiteral("无法读取该文件：") + reason; }

// Grows the grid just far enough for the cell, so rows may differ in length and untouched cells
// stay empty.
void setCell(QList<QStringList>& rows, int row, int col, const QString& text) {
    // These are the last row and column of an xlsx sheet (1,048,576 by 16,384). A reference beyond
    // them is dropped, since padding up to it could take huge amounts of memory.
    if (row < 0 || col < 0 || row > 1048575 || col > 16383) return;
    while (rows.size() <= row) rows.append(QStringList());
    QStringList& r = rows[row];
    while (r.size() <= col) r.append(QString());
    r[col] = text;
}

// Excel's serial day 1 is 1900-01-01, with the 1900 leap-day mistake.
QString serialDate(double serial) {
    const qint64 days = static_cast<qint64>(std::floor(serial));
    const double fraction = serial - static_cast<double>(days);
    // Counting from 1899-12-30 makes up for the 29 February 1900 that Excel counts but the
    // calendar lacks: serial 61 gives 1900-03-01 and 45292 gives 2024-01-01.
    const QDate date = QDate(1899, 12, 30).addDays(days);
    if (fraction < 1e-9) return date.toString(QStringLiteral("yyyy-MM-dd"));
    // Rounded because a time is a binary fraction of a day: 45292.75 gives 64800 seconds, so
    // 2024-01-01 18:00:00. A fraction that rounds up to 86400 moves on to the next midnight.
    const int seconds = static_cast<int>(std::llround(fraction * 86400.0));
    return QDateTime(date, QTime(0, 0)).addSecs(seconds).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Returns an empty string with ok false when iconv lacks the encoding or meets bytes it cannot
// convert; there is no partial result. GB18030 includes GBK, so text in either is read.
QString gbkToUnicode(const QByteArray& bytes, bool* ok) {
    *ok = false;
    iconv_t cd = iconv_open("UTF-8", "GB18030");
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    // Two bytes per input byte are enough: a two-byte Chinese character becomes three bytes in
    // UTF-8, and a four-byte one at most four.
    QByteArray out(bytes.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = static_cast<size_t>(bytes.size());
    char* dst = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    const size_t r = iconv(cd, &in, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1)) return {};
    out.truncate(out.size() - static_cast<qsizetype>(outLeft));
    *ok = true;
    return QString::fromUtf8(out);
}

// Number formats that show a date or a time: Excel's built-in ones and any
// custom format with a date or time letter outside quotes and brackets.
bool isDateFormat(int id, const QString& code) {
    // The built-in formats are tested by number because a styles part need not spell out their
    // codes.
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47) || (id >= 27 && id <= 36) || (id >= 50 && id <= 58)) return true;
    if (code.isEmpty()) return false;
    // Collects what is left outside quotes, escapes and brackets: 0.00"days" leaves 0.00 and is a
    // number, yyyy"年" leaves yyyy and is a date, and [Red]0 leaves 0 although Red holds a d.
    QString plain;
    bool quoted = false;
    int bracket = 0;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == u'\\')
            ++i;
        else if (c == u'[')
            ++bracket;
        else if (c == u']')
            bracket = std::max(0, bracket - 1);
        else if (bracket == 0)
            plain.append(c.toLower());
    }
    return plain.contains(QRegularExpression(QStringLiteral("[ymdhs]")));
}

// An archive opened read-only; closed with its owner. (libzip, not a
// minizip wrapper: the spreadsheet writer links minizip, and a second
// definition of its functions in the process would take their place.)
class Archive {
public:
    explicit Archive(const QString& path) {
        int error = 0;
        zip_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    }
    ~Archive() {
        if (zip_) zip_discard(zip_);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    bool isOpen() const { return zip_ != nullptr; }
    // Returns the whole entry unpacked; found tells an empty entry from a missing or unreadable
    // one. The name is matched without regard to case. The archive must be open, which readXlsx
    // checks first.
    QByteArray entry(const QString& name, bool* found) const {
        *found = false;
        const zip_int64_t index = zip_name_locate(zip_, name.toUtf8().constData(), ZIP_FL_NOCASE);
        zip_stat_t st;
        if (index < 0 || zip_stat_index(zip_, static_cast<zip_uint64_t>(index), 0, &st) != 0) return {};
        // A sheet is never this large; refusing keeps a crafted file from exhausting memory.
        if (!(st.valid & ZIP_STAT_SIZE) || st.size > 512u * 1024u * 1024u) return {};
        zip_file_t* f = zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0);
        if (!f) return {};
        QByteArray data(static_cast<qsizetype>(st.size), '\0');
        const zip_int64_t read = zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        // A short read means a damaged entry, and half of one is not handed on.
        if (read != static_cast<zip_int64_t>(st.size)) return {};
        *found = true;
        return data;
    }

private:
    zip_t* zip_ = nullptr;
};

// "AB12" -> column 27 (0 based), row 11.
bool cellRef(const QString& ref, int* row, int* col) {
    int c = 0;
    int i = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        // Letters are digits from 1 to 26 with no zero: A gives 1, then B gives 1 * 26 + 2 = 28,
        // and taking one off makes the 0-based column 27.
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        ++i;
    }
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    // Refuses a reference without letters, without a number or with row 0. The outputs are then
    // left as they were, and startCell falls back on its own counters.
    if (c == 0 || !ok || r < 1) return false;
    *row = r - 1;
    *col = c - 1;
    return true;
}

// Relationship targets are relative to xl/ unless a leading slash makes them start at the
// archive's root, and entry names carry no such slash. So worksheets/sheet1.xml and
// /xl/worksheets/sheet1.xml both give xl/worksheets/sheet1.xml.
QString resolveTarget(const QString& target) {
    QString t = target;
    if (t.startsWith(u'/')) return t.mid(1);
    if (!t.startsWith(QLatin1String("xl/"))) t = QStringLiteral("xl/") + t;
    return t;
}

// The cells of a sheet as its elements arrive, whichever reader reads them.
class SheetCells {
public:
    // A reader calls startRow, then for each cell startCell, fills value or inlineText and calls
    // endCell, then endRow. resolveShared comes once, after the whole sheet.
    SheetCells(QList<QStringList>& rows, const QList<bool>& dateStyles) : rows_(&rows), dateStyles_(&dateStyles) {}
    void startRow(int r) {
        nextRow_ = r > 0 ? r - 1 : nextRow_;
        nextCol_ = 0;
    }
    void startCell(const QString& ref, const QString& type, int style) {
        // A cell without a usable reference takes the place right after the previous cell.
        if (ref.isEmpty() || !cellRef(ref, &row_, &col_)) {
            row_ = nextRow_;
            col_ = nextCol_;
        }
        type_ = type;
        style_ = style;
        value.clear();
        inlineText.clear();
    }
    void endCell() {
        QString text;
        if (type_ == QLatin1String("s"))
            shared_.append({row_, col_, value.toInt()});  // resolved once the shared strings are read
        else if (type_ == QLatin1String("inlineStr"))
            text = inlineText;
        else if (type_ == QLatin1String("str") || type_ == QLatin1String("e"))
            text = value;
        else if (type_ == QLatin1String("b"))
            text = value == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        else if (!value.isEmpty()) {
            bool ok = false;
            // Text that is not a number is kept as it stands. A style index outside the list
            // counts as no date.
            const double v = value.toDouble(&ok);
            if (!ok)
                text = value;
            else if (dateStyles_->value(style_))
                text = serialDate(v);
            else
                text = cellNumber(v);
        }
        if (!text.isEmpty()) setCell(*rows_, row_, col_, text);
        // Taken from the cell's real place and not just counted on, so a cell without a reference
        // after C5 lands in D5.
        nextRow_ = row_;
        nextCol_ = col_ + 1;
    }
    // After row 5 the 0-based counter goes from 4 to 5, which is row 6; a row number given to
    // startRow overrides it.
    void endRow() { ++nextRow_; }
    void resolveShared(const QStringList& shared) {
        for (const SharedCell& c : shared_)
            if (const QString text = shared.value(c.index); !text.isEmpty()) setCell(*rows_, c.row, c.col, text);
    }

    QString value;       // of <v>
    QString inlineText;  // the <t> runs of an inline string

private:
    struct SharedCell {
        int row, col, index;
    };
    // Pointers, so that readXlsx can assign a fresh object for a second reading. Both lists belong
    // to the caller and must outlive this object.
    QList<QStringList>* rows_;
    const QList<bool>* dateStyles_;
    QList<SharedCell> shared_;
    int row_ = -1, col_ = -1, style_ = 0, nextRow_ = 0, nextCol_ = 0;
    QString type_;
};

// Text of the sheet with its five entities and character references
// decoded; false on any other "&".
bool appendText(QString& out, const char* b, const char* e) {
    const char* amp = static_cast<const char*>(std::memchr(b, '&', static_cast<size_t>(e - b)));
    if (!amp) {
        out += QString::fromUtf8(b, e - b);
        return true;
    }
    while (b < e) {
        amp = static_cast<const char*>(std::memchr(b, '&', static_cast<size_t>(e - b)));
        if (!amp) {
            out += QString::fromUtf8(b, e - b);
            break;
        }
        out += QString::fromUtf8(b, amp - b);
        const char* semi = static_cast<const char*>(std::memchr(amp, ';', static_cast<size_t>(e - amp)));
        // On false, out may already hold part of the text. The scan is given up as a whole then,
        // and readXlsx clears the rows.
        if (!semi) return false;
        const QByteArrayView name(amp + 1, semi - amp - 1);
        if (name == "lt")
            out += u'<';
        else if (name == "gt")
            out += u'>';
        else if (name == "amp")
            out += u'&';
        else if (name == "quot")
            out += u'"';
        else if (name == "apos")
            out += u'\'';
        else if (name.startsWith("#")) {
            bool ok = false;
            // &#65; and &#x41; both give A. Zero and values above 0x10FFFF, the last Unicode code
            // point, are refused.
            const uint code = name.startsWith("#x") ? name.sliced(2).toUInt(&ok, 16) : name.sliced(1).toUInt(&ok, 10);
            if (!ok || code == 0 || code > 0x10FFFF) return false;
            const char32_t c = code;
            out += QString::fromUcs4(&c, 1);
        } else
            return false;
        b = semi + 1;
    }
    return true;
}

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// What a start tag of the sheet says: r, t and s of a cell or row (others
// are skipped) and whether it closes itself.
struct StartTag {
    QString r, t;
    int s = 0;
    bool selfClosing = false;
};

// The attributes of a start tag, from after its name to past its end; false
// on anything that is not well-formed.
bool scanAttributes(const char*& p, const char* const end, QByteArrayView tag, StartTag& out) {
    const auto space = isXmlSpace;
    while (true) {
        while (p < end && space(*p)) ++p;
        if (p >= end) return false;
        if (*p == '>') {
            ++p;
            return true;
        }
        if (*p == '/') {
            if (p + 1 >= end || p[1] != '>') return false;
            p += 2;
            out.selfClosing = true;
            return true;
        }
        const char* an = p;
        while (p < end && !space(*p) && *p != '=' && *p != '>' && *p != '/') ++p;
        const QByteArrayView attr(an, p - an);
        while (p < end && space(*p)) ++p;
        if (attr.isEmpty() || p >= end || *p != '=') return false;
        ++p;
        while (p < end && space(*p)) ++p;
        if (p >= end || (*p != '"' && *p != '\'')) return false;
        const char quote = *p++;
        const char* v = p;
        while (p < end && *p != quote) {
            if (*p == '<') return false;
            ++p;
        }
        if (p >= end) return false;
        const char* ve = p++;
        // Values of other elements are only stepped over, which saves converting them.
        if (tag == "c" || tag == "row") {
            QString* target = attr == "r" ? &out.r : attr == "t" ? &out.t : nullptr;
            if (target && !appendText(*target, v, ve)) return false;
            if (attr == "s") out.s = QByteArrayView(v, ve - v).toInt();
        }
    }
}

// The sheet read straight from its bytes: a large sheet is mostly <c><v>
// elements, which the general XML reader reads several times slower. Any
// thing this scanner does not expect (a comment, a CDATA section, a
// declaration, an unknown entity, tags that do not nest) gives false.
bool scanSheet(const QByteArray& xml, SheetCells& cells) {
    const char* p = xml.constData();
    const char* const end = p + xml.size();
    const auto space = isXmlSpace;
    // Drops a namespace prefix, so x:row is handled as row.
    const auto local = [](QByteArrayView name) {
        const qsizetype colon = name.indexOf(':');
        return colon < 0 ? name : name.sliced(colon + 1);
    };
    // The names of the open elements, as views into xml. A closing tag must match the last one,
    // prefix included.
    QVarLengthArray<QByteArrayView, 16> open;
    // Tells where the text between tags belongs; outside v and t it is ignored.
    enum class Into { Nothing, Value, Inline } into = Into::Nothing;
    bool root = false;
    while (p < end) {
        const char* lt = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p)));
        if (!lt) {
            for (; p < end; ++p)
                if (!space(*p)) return false;
            break;
        }
        // The text before a tag is taken first, while into still tells whose it is.
        if (into == Into::Value && !appendText(cells.value, p, lt)) return false;
        if (into == Into::Inline && !appendText(cells.inlineText, p, lt)) return false;
        p = lt + 1;
        if (p >= end) return false;
        if (*p == '?') {
            const char* q = p;
            while (q + 1 < end && !(q[0] == '?' && q[1] == '>')) ++q;
            if (q + 1 >= end) return false;
            p = q + 2;
            continue;
        }
        if (*p == '!') return false;
        const bool closing = *p == '/';
        if (closing) ++p;
        const char* nameStart = p;
        while (p < end && !space(*p) && *p != '>' && *p != '/') ++p;
        const QByteArrayView name(nameStart, p - nameStart);
        if (name.isEmpty() || p >= end) return false;
        const QByteArrayView tag = local(name);
        if (closing) {
            while (p < end && space(*p)) ++p;
            if (p >= end || *p != '>' || open.isEmpty() || open.back() != name) return false;
            ++p;
            open.pop_back();
            if (tag == "v" || tag == "t")
                into = Into::Nothing;
            else if (tag == "c")
                cells.endCell();
            else if (tag == "row")
                cells.endRow();
            continue;
        }
        if (root && open.isEmpty()) return false;  // a second root
        root = true;
        StartTag start;
        if (!scanAttributes(p, end, tag, start)) return false;
        // A self-closing tag has no closing tag to take it off the stack again. For the same
        // reason a self-closing c is ended at once below.
        if (!start.selfClosing) open.append(name);
        if (tag == "row")
            cells.startRow(start.r.toInt());
        else if (tag == "c") {
            cells.startCell(start.r, start.t, start.s);
            if (start.selfClosing) cells.endCell();
        } else if (!start.selfClosing && tag == "v") {
            into = Into::Value;
            // Only value starts afresh here; inlineText is added to, so the runs of one inline
            // string are joined.
            cells.value.clear();
        } else if (!start.selfClosing && tag == "t")
            into = Into::Inline;
    }
    // False for a sheet cut off inside an element or without one.
    return root && open.isEmpty();
}

}  // namespace

QString cellNumber(double v) {
    if (!std::isfinite(v)) return {};
    // Whole numbers below 1e15 are printed as integers, so 12.0 gives 12. This also keeps zero
    // away from the logarithm below, which has no value for it.
    if (v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(static_cast<qint64>(v));
    // Fifteen significant digits, as the spreadsheet shows, in plain form.
    const int whole = std::max(0, static_cast<int>(std::floor(std::log10(std::fabs(v)))) + 1);
    // 1234.5 has 4 whole digits, so it is printed with 11 decimals and trimmed to 1234.5. The sum
    // 0.1 + 0.2 gets 15 decimals and comes out as 0.3, without its binary remainder.
    QString s = QString::number(v, 'f', std::max(0, 15 - whole));
    // Only decimals are trimmed: without a point the zeros count, as in 1e15, printed as
    // 1000000000000000.
    if (s.contains(u'.')) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    return s;
}

SheetRead readCsv(const QByteArray& raw) {
    SheetRead out;
    QByteArray bytes = raw;
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    text = utf8.decode(bytes);
    // The order matters: Chinese text in GBK is rarely valid UTF-8, so the first attempt fails on
    // it, while a GB18030 decoder can accept UTF-8 bytes and give the wrong characters.
    if (utf8.hasError()) {
        bool ok = false;
        text = gbkToUnicode(bytes, &ok);
        if (!ok) {
            out.error = cannotRead(QStringLiteral("文本既不是UTF-8也不是GBK编码。"));
            return out;
        }
    }
    // RFC 4180: quoted fields may hold commas, quotes ("") and line breaks.
    QStringList row;
    QString cell;
    bool quoted = false;
    // Tells whether the current row has begun, so a line break at the end of the file adds no
    // extra row, while an empty quoted field there still does.
    bool any = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                // A doubled quote inside a quoted field stands for one: "b ""c""" gives b "c".
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    cell.append(u'"');
                    ++i;
                } else
                    quoted = false;
            } else
                cell.append(c);
            continue;
        }
        // A quote opens a quoted field only at its start; in 5"x it is kept as text.
        if (c == u'"' && cell.isEmpty()) {
            quoted = true;
            any = true;
        } else if (c == u',') {
            row.append(cell);
            cell.clear();
            any = true;
        } else if (c == u'\r' || c == u'\n') {
            // CR LF counts as one break, and so does either alone. An empty line gives a row with
            // one empty cell, so the rows after it keep their numbers.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            row.append(cell);
            out.rows.append(row);
            row.clear();
            cell.clear();
            any = false;
        } else {
            cell.append(c);
            any = true;
        }
    }
    // A missing quote swallows the rest of the file into one field, so this is an error and not a
    // last row.
    if (quoted) {
        out.error = cannotRead(QStringLiteral("引号没有结束。"));
        return out;
    }
    if (any || !cell.isEmpty()) {
        row.append(cell);
        out.rows.append(row);
    }
    return out;
}

namespace {

// The path of the workbook's first sheet, through its relationship (the
// usual path when the relationships are missing); empty when the workbook
// names no sheet.
QString firstSheetPath(const Archive& zip, const QByteArray& workbook) {
    QString firstSheetRel;
    {
        // The sheet elements stand in the order of the tabs, and the loop stops at the first with
        // an r:id. Its file need not be sheet1.xml, so the id is looked up below.
        QXmlStreamReader x(workbook);
        while (!x.atEnd() && firstSheetRel.isEmpty())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("sheet"))
                for (const QXmlStreamAttribute& a : x.attributes())
                    if (a.name() == QLatin1String("id") && a.prefix() == QLatin1String("r"))
                        firstSheetRel = a.value().toString();
    }
    if (firstSheetRel.isEmpty()) return {};
    QString sheetPath = QStringLiteral("xl/worksheets/sheet1.xml");
    bool found = false;
    const QByteArray rels = zip.entry(QStringLiteral("xl/_rels/workbook.xml.rels"), &found);
    // Missing relationships are empty data, on which the reader stops at once and the usual path
    // stays.
    QXmlStreamReader x(rels);
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("Relationship") &&
            x.attributes().value(QStringLiteral("Id")) == firstSheetRel)
            sheetPath = resolveTarget(x.attributes().value(QStringLiteral("Target")).toString());
    return sheetPath;
}

// The shared strings of xl/sharedStrings.xml, rich-text runs joined and
// phonetic runs left out.
QStringList readSharedStrings(const QByteArray& sst) {
    QStringList shared;
    QXmlStreamReader x(sst);
    QString current;
    bool inSi = false;
    bool inPhonetic = false;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            if (x.name() == QLatin1String("si")) {
                inSi = true;
                current.clear();
            } else if (x.name() == QLatin1String("rPh")) {
                inPhonetic = true;
            } else if (x.name() == QLatin1String("t") && inSi && !inPhonetic) {
                current += x.readElementText();  // rich-text runs are joined
            }
        } else if (t == QXmlStreamReader::EndElement) {
            if (x.name() == QLatin1String("si")) {
                // Appended even when empty, since cells refer to the strings by position.
                shared.append(current);
                inSi = false;
            } else if (x.name() == QLatin1String("rPh"))
                inPhonetic = false;
        }
    }
    return shared;
}

// Whether each cell style of xl/styles.xml shows a date, by style index.
QList<bool> readDateStyles(const QByteArray& styles) {
    QList<bool> dateStyles;
    QHash<int, QString> formats;
    QXmlStreamReader x(styles);
    // The styles part also has xf elements under cellStyleXfs. A cell's style counts only those in
    // cellXfs, so taking in the others would shift the indexes.
    bool inCellXfs = false;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            if (x.name() == QLatin1String("numFmt"))
                formats.insert(x.attributes().value(QStringLiteral("numFmtId")).toInt(),
                               x.attributes().value(QStringLiteral("formatCode")).toString());
            else if (x.name() == QLatin1String("cellXfs"))
                inCellXfs = true;
            else if (x.name() == QLatin1String("xf") && inCellXfs) {
                const int id = x.attributes().value(QStringLiteral("numFmtId")).toInt();
                // Number formats come before cellXfs in the part, so custom codes are known by
                // now. An id without a listed code is judged by its number alone.
                dateStyles.append(isDateFormat(id, formats.value(id)));
            }
        } else if (t == QXmlStreamReader::EndElement && x.name() == QLatin1String("cellXfs"))
            inCellXfs = false;
    }
    return dateStyles;
}

// The general reader of a sheet, for what the fast scanner does not expect;
// false when the sheet is damaged.
bool readSheet(const QByteArray& sheet, SheetCells& cells) {
    QXmlStreamReader x(sheet);
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            if (x.name() == QLatin1String("row")) {
                cells.startRow(x.attributes().value(QStringLiteral("r")).toInt());
            } else if (x.name() == QLatin1String("c")) {
                const QXmlStreamAttributes a = x.attributes();
                cells.startCell(a.value(QStringLiteral("r")).toString(), a.value(QStringLiteral("t")).toString(),
                                a.value(QStringLiteral("s")).toInt());
            } else if (x.name() == QLatin1String("v")) {
                cells.value = x.readElementText();
            } else if (x.name() == QLatin1String("t")) {
                cells.inlineText += x.readElementText();
            }
        } else if (t == QXmlStreamReader::EndElement) {
            if (x.name() == QLatin1String("c"))
                cells.endCell();
            else if (x.name() == QLatin1String("row"))
                cells.endRow();
        }
    }
    // atEnd() is also true after an error, so the loop ends there too and only hasError() tells.
    return !x.hasError();
}

}  // namespace

SheetRead readXlsx(const QString& path) {
    SheetRead out;
    const Archive zip(path);
    if (!zip.isOpen()) {
        out.error = cannotRead(QStringLiteral("不是有效的xlsx文件。"));
        return out;
    }
    bool found = false;
    const QByteArray workbook = zip.entry(QStringLiteral("xl/workbook.xml"), &found);
    if (!found) {
        out.error = cannotRead(QStringLiteral("文件中没有工作簿。"));
        return out;
    }
    const QString sheetPath = firstSheetPath(zip, workbook);
    if (sheetPath.isEmpty()) {
        out.error = cannotRead(QStringLiteral("工作簿中没有工作表。"));
        return out;
    }

    // The shared strings are read beside the sheet, in a thread of their
    // own: in a large file each is a good part of the reading. (The archive
    // is read here first: one archive is never read by two threads.)
    const QByteArray sst = zip.entry(QStringLiteral("xl/sharedStrings.xml"), &found);
    // Copied because found is reused by the calls below while the thread is running.
    const bool hasShared = found;
    // The thread reads sst by reference. On the early return below, the future is destroyed before
    // sst and its destructor waits for the thread, so sst must stay declared first.
    std::future<QStringList> sharedStrings = std::async(
        std::launch::async, [&sst, hasShared] { return hasShared ? readSharedStrings(sst) : QStringList(); });

    const QByteArray styles = zip.entry(QStringLiteral("xl/styles.xml"), &found);
    const QList<bool> dateStyles = found ? readDateStyles(styles) : QList<bool>();

    const QByteArray sheet = zip.entry(sheetPath, &found);
    if (!found) {
        out.error = cannotRead(QStringLiteral("找不到第一个工作表。"));
        return out;
    }
    SheetCells cells(out.rows, dateStyles);
    // The fast scanner first; whatever it does not expect is read again by
    // the general reader, which also says when the sheet is damaged.
    if (!scanSheet(sheet, cells)) {
        // The failed scan may have left rows, noted shared cells and moved the counters; without a
        // reset they would mix with the second reading.
        out.rows.clear();
        cells = SheetCells(out.rows, dateStyles);
        if (!readSheet(sheet, cells)) out.error = cannotRead(QStringLiteral("工作表内容已损坏。"));
    }
    // get() waits for the thread. Until then a shared cell is known only by its place and index.
    cells.resolveShared(sharedStrings.get());
    return out;
}

SheetRead readXls(const QString& path) {
    SheetRead out;
    const void* handle = nullptr;
    const QByteArray local = QFile::encodeName(path);
    // From here on each return must be preceded by freexl_close.
    if (freexl_open(local.constData(), &handle) != FREEXL_OK) {
        freexl_close(handle);
        out.error = cannotRead(QStringLiteral("不是有效的xls文件。"));
        return out;
    }
    unsigned int sheets = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0 ||
        freexl_select_active_worksheet(handle, 0) != FREEXL_OK) {
        freexl_close(handle);
        out.error = cannotRead(QStringLiteral("找不到第一个工作表。"));
        return out;
    }
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_worksheet_dimensions(handle, &rows, &cols) != FREEXL_OK) {
        freexl_close(handle);
        out.error = cannotRead(QStringLiteral("工作表内容已损坏。"));
        return out;
    }
    for (unsigned int r = 0; r < rows; ++r)
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue v;
            // A cell that cannot be read stays empty and does not end the reading.
            if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK) continue;
            QString text;
            switch (v.type) {
            case FREEXL_CELL_INT: text = QString::number(v.value.int_value); break;
            case FREEXL_CELL_DOUBLE: text = cellNumber(v.value.double_value); break;
            // FreeXL hands dates and times over as text, so serialDate is not needed here. The
            // text belongs to the handle, and fromUtf8 copies it before the handle is closed.
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME: text = QString::fromUtf8(v.value.text_value); break;
            default: break;
            }
            if (!text.isEmpty()) setCell(out.rows, static_cast<int>(r), c, text);
        }
    freexl_close(handle);
    return out;
}

SheetRead readSheet(const QString& path) {
    SheetRead out;
    const QFileInfo info(path);
    if (!info.isFile()) {
        out.error = QStringLiteral("找不到文件：") + path;
        return out;
    }
    // Checked before the extension, so an empty file gets this message in each format.
    if (info.size() == 0) {
        out.error = cannotRead(QStringLiteral("文件是空的。"));
        return out;
    }
    const QString ext = info.suffix().toLower();
    if (ext == QLatin1String("csv")) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            out.error = cannotRead(f.errorString());
            return out;
        }
        return readCsv(f.readAll());
    }
    if (ext == QLatin1String("xlsx")) return readXlsx(path);
    // Any other extension is tried as xls, and a file FreeXL cannot open gets its message there.
    return readXls(path);
}

}  // namespace common
