/*
 * Runs poppler's command-line tools and unzip as child processes and picks the wanted values out
 * of their printed text. Each call goes through run(), which blocks until the tool ends. If a tool
 * fails, the test is marked as failed and the caller gets empty text, which the parsers turn into
 * an empty result.
 */
#include "support/PdfTools.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

namespace support {

namespace {
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // Covers a program that cannot start, one still running after 30 seconds, a crash and a
    // nonzero exit code. ADD_FAILURE does not stop the test, so an empty string is returned.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}
}  // namespace

QStringList pdfLines(const QString& path, int firstPage, int lastPage) {
    QStringList args{QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (firstPage > 0) args << QStringLiteral("-f") << QString::number(firstPage);
    if (lastPage > 0) args << QStringLiteral("-l") << QString::number(lastPage);
    // The dash as output name sends the text to standard output, where run() reads it.
    args << path << QStringLiteral("-");
    QString text = run(QStringLiteral("pdftotext"), args);
    // pdftotext ends each page with a form feed, which would otherwise stick to the first line of
    // the next page.
    text.remove(QLatin1Char('\f'));
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString pdfInfo(const QString& path, const QString& field) {
    // The colon makes the whole name count: "Page" does not match a line starting with "Pages:".
    const QString prefix = field + QLatin1Char(':');
    for (const QString& line : run(QStringLiteral("pdfinfo"), {path}).split(QLatin1Char('\n')))
        if (line.startsWith(prefix)) return line.mid(prefix.size()).trimmed();
    return {};
}

QStringList pdfFonts(const QString& path) {
    QStringList names;
    const QStringList lines = run(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first two lines are the column titles and the dashes under them; the name is the text
    // before the first blank.
    for (qsizetype i = 2; i < lines.size(); ++i) names.append(lines[i].section(QLatin1Char(' '), 0, 0));
    return names;
}

namespace {
// A point is 1/72 inch and an inch 25.4 mm, so 72 points make 25.4 mm.
constexpr double kMmPerPoint = 25.4 / 72;
}

QList<PdfWord> pdfWords(const QString& path, int page) {
    const QString html = run(QStringLiteral("pdftotext"),
                             {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"),
                              QString::number(page), QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    for (auto m = word.globalMatch(html); m.hasNext();) {
        const auto w = m.next();
        // The tool measures from the top-left corner with y growing downwards, as QRectF does, so
        // the values need scaling but no flipping.
        const QPointF from(w.captured(1).toDouble() * kMmPerPoint, w.captured(2).toDouble() * kMmPerPoint);
        const QPointF to(w.captured(3).toDouble() * kMmPerPoint, w.captured(4).toDouble() * kMmPerPoint);
        words.append({w.captured(5), QRectF(from, to)});
    }
    return words;
}

QSizeF pdfPageMm(const QString& path) {
    // "164.41 x 238.11 pts"
    const QStringList parts = pdfInfo(path, QStringLiteral("Page size")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The sample splits into "164.41", "x", "238.11" and "pts", so parts 0 and 2 give about 58 by
    // 84 mm. With fewer parts the size returned is invalid.
    if (parts.size() < 3) return {};
    return QSizeF(parts[0].toDouble() * kMmPerPoint, parts[2].toDouble() * kMmPerPoint);
}

QString xlsxSheetXml(const QString& path) {
    return run(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")});
}

}  // namespace support
