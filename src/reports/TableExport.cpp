/*
 * Writes a title row and the rows of a source to disk as CSV or as a workbook. The public
 * overloads wrap a list or a data set as an ExportRows, so both writers pull one row at a time by
 * index and need not know where it comes from. After a row they may consult the progress callback,
 * and a false answer ends the export through the writer's own clean-up. Failures come back as an
 * ExportResult with a message for the operator.
 */
#include "reports/TableExport.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <optional>
#include <xlsxwriter.h>

#include "data/Dataset.h"
#include "data/DateText.h"
#include "data/Money.h"
#include "reports/ReportDocument.h"

namespace reports {

namespace {

// Rows between two progress calls; a smaller step reacts to cancelling sooner at the cost of more
// calls.
constexpr int kProgressStep = 500;

QString cannotWrite(const QString& path) { return QStringLiteral("无法写入文件：") + path; }

bool stopped(const ExportProgress& progress, int done, int total) {
    // An empty callback never stops the export. Otherwise 1200 rows give calls at 500, 1000 and
    // 1200, and a false at the last one still discards the export. The callback comes last in the
    // condition so that it runs only at these steps.
    return progress && (done % kProgressStep == 0 || done == total) && !progress(done, total);
}

ExportResult stoppedResult(int done) { return {false, done, QStringLiteral("导出已取消。")}; }

// A cell a spreadsheet would read as a formula is written with a leading
// apostrophe, so a name typed as "=..." never runs as one when the CSV is opened.
QString csvText(const QString& s) {
    QString t = s;
    // The apostrophe goes in before the quoting below, so it ends up inside the quotes: =A1,2
    // becomes "'=A1,2".
    if (!t.isEmpty() && QStringLiteral("=+-@\t\r").contains(t.front())) t.prepend(QLatin1Char('\''));
    if (t.contains(QLatin1Char(',')) || t.contains(QLatin1Char('"')) || t.contains(QLatin1Char('\n')) ||
        t.contains(QLatin1Char('\r'))) {
        // Inner quotes are doubled before the outer pair is added; the other order would double
        // the enclosing quotes too.
        t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        t = QLatin1Char('"') + t + QLatin1Char('"');
    }
    return t;
}

QString csvCell(const QVariant& v) {
    if (v.isNull()) return {};
    // Numbers return before csvText is reached, so -5 keeps its minus sign without an apostrophe
    // in front.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return data::Money::shortest(v.toDouble());
    if (isNumber(v)) return v.toString();
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (v.typeId() == QMetaType::QDateTime) return data::DateText::fromDateTime(v.toDateTime());
    const QString s = v.toString();
    // Dates without a time of day read as the day, as the grids show them.
    if (isDateText(s) && s.endsWith(QStringLiteral(" 00:00:00"))) return s.left(10);
    return csvText(s);
}

ExportResult writeCsv(const QString& path, const QStringList& titles, const ExportRows& rows, const ExportProgress& progress) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a cancelled
    // or failed export leaves an earlier file of that name as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {false, 0, cannotWrite(path)};
    auto line = [&](const QStringList& cells) { f.write((cells.join(QLatin1Char(',')) + QStringLiteral("\r\n")).toUtf8()); };
    f.write("\xEF\xBB\xBF");
    QStringList head;
    for (const QString& t : titles) head << csvText(t);
    line(head);
    for (int r = 0; r < rows.count; ++r) {
        const QVariantList values = rows.row(r);
        QStringList cells;
        for (const QVariant& v : values) cells << csvCell(v);
        line(cells);
        if (stopped(progress, r + 1, rows.count)) {
            f.cancelWriting();
            return stoppedResult(r + 1);
        }
    }
    // commit also fails when an earlier write did, so this one test covers every line written
    // above.
    if (!f.commit()) return {false, 0, cannotWrite(path)};
    return {true, rows.count, {}};
}

// Gives nullopt for anything that is not a date, which writeXlsx then writes as text. A QDate
// becomes midnight of its day, and that later selects the format without a time.
std::optional<QDateTime> dateOf(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (v.typeId() == QMetaType::QString && isDateText(v.toString())) return data::DateText::parse(v.toString());
    return std::nullopt;
}

lxw_datetime lxwOf(const QDateTime& dt) {
    const QDate d = dt.date();
    const QTime t = dt.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), static_cast<double>(t.second())};
}

ExportResult writeXlsx(const QString& path, const QStringList& titles, const ExportRows& rows,
                       const ExportProgress& progress) {
    const QByteArray file = QFile::encodeName(path);
    // constant_memory: rows go to disk as written, so a million-line export
    // does not hold the sheet in memory.
    lxw_workbook_options options{};
    // In this mode a row is flushed once a later one begins, so cells must be written in row
    // order, the titles first.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(file.constData(), &options);
    if (!book) return {false, 0, cannotWrite(path)};
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format* day = workbook_add_format(book);
    format_set_num_format(day, "yyyy-mm-dd");
    lxw_format* stamp = workbook_add_format(book);
    format_set_num_format(stamp, "yyyy-mm-dd hh:mm:ss");

    // workbook_close also frees the book and its formats, so it must run exactly once for each
    // book: here when stopping early, or at the end of the function. The file is removed after
    // closing because closing is what writes it.
    auto fail = [&](int done, const QString& error) {
        workbook_close(book);
        QFile::remove(path);
        return ExportResult{false, done, error};
    };
    for (int c = 0; c < titles.size(); ++c) {
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), titles[c].toUtf8().constData(), bold);
        worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), 14, nullptr);
    }
    for (int r = 0; r < rows.count; ++r) {
        const QVariantList values = rows.row(r);
        // Sheet row 0 holds the titles, so source row 0 lands in sheet row 1.
        const auto row = static_cast<lxw_row_t>(r + 1);
        for (int c = 0; c < values.size(); ++c) {
            const QVariant& v = values[c];
            const auto col = static_cast<lxw_col_t>(c);
            // A null leaves the cell blank rather than holding a zero or an empty text.
            if (v.isNull()) continue;
            if (isNumber(v)) {
                worksheet_write_number(sheet, row, col, v.toDouble(), nullptr);
            } else if (const auto dt = dateOf(v)) {
                lxw_datetime when = lxwOf(*dt);
                // A value at exactly midnight takes the day format, whether it began as a QDate or
                // as a full timestamp.
                worksheet_write_datetime(sheet, row, col, &when, dt->time() == QTime(0, 0) ? day : stamp);
            } else {
                worksheet_write_string(sheet, row, col, v.toString().toUtf8().constData(), nullptr);
            }
        }
        if (stopped(progress, r + 1, rows.count)) return fail(r + 1, QStringLiteral("导出已取消。"));
    }
    // The workbook is assembled on closing, so errors such as a full disk surface here, after all
    // rows went through.
    if (workbook_close(book) != LXW_NO_ERROR) {
        QFile::remove(path);
        return {false, 0, cannotWrite(path)};
    }
    return {true, rows.count, {}};
}

}  // namespace

bool isDateText(const QString& text) {
    // The pattern is static so that it is compiled once, not for every text cell. It checks only
    // the digits and would pass month 13, so the parse has to accept the text as well.
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}:\\d{2})?$"));
    return shape.match(text).hasMatch() && data::DateText::parse(text).has_value();
}

ExportKind exportKindOf(const QString& path) {
    // Only the part after the last dot counts, in lower case: "List.XLSX" is Xlsx, "list.csv.bak"
    // is Unknown.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("xlsx")) return ExportKind::Xlsx;
    if (suffix == QStringLiteral("csv")) return ExportKind::Csv;
    return ExportKind::Unknown;
}

ExportResult exportTable(const QString& path, const QStringList& titles, const ExportRows& rows,
                         const ExportProgress& progress) {
    switch (exportKindOf(path)) {
    case ExportKind::Xlsx: return writeXlsx(path, titles, rows, progress);
    case ExportKind::Csv: return writeCsv(path, titles, rows, progress);
    case ExportKind::Unknown: break;
    }
    return {false, 0, QStringLiteral("导出文件的扩展名只能是 .xlsx 或 .csv。")};
}

ExportResult exportTable(const QString& path, const QStringList& titles, const QList<QVariantList>& rows,
                         const ExportProgress& progress) {
    // The lambda refers to the caller's rows without copying the table, which holds because the
    // export finishes before this call returns.
    return exportTable(path, titles, ExportRows{static_cast<int>(rows.size()), [&](int r) { return rows[r]; }}, progress);
}

ExportResult exportDataset(const QString& path, data::Dataset& ds, const QStringList& fields, const QStringList& titles,
                           const ExportProgress& progress) {
    const int keep = ds.recNo();
    QList<int> columns;
    // Field names are resolved to indexes once here instead of again for every cell.
    for (const QString& f : fields) columns << ds.columnIndex(f);
    const int count = ds.recordCount();
    ExportResult result = exportTable(path, titles,
                                      ExportRows{count,
                                                 [&](int r) {
                                                     QVariantList values;
                                                     values.reserve(columns.size());
                                                     for (int c : columns) values << ds.value(r, c);
                                                     return values;
                                                 }},
                                      progress);
    // Reached after failed and cancelled exports too, since both come back as a result.
    ds.moveTo(keep);
    return result;
}

}  // namespace reports
