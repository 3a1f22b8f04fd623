#include "support/PdfTools.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace support {

namespace {
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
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
    args << path << QStringLiteral("-");
    QString text = run(QStringLiteral("pdftotext"), args);
    text.remove(QLatin1Char('\f'));
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString pdfInfo(const QString& path, const QString& field) {
    const QString prefix = field + QLatin1Char(':');
    for (const QString& line : run(QStringLiteral("pdfinfo"), {path}).split(QLatin1Char('\n')))
        if (line.startsWith(prefix)) return line.mid(prefix.size()).trimmed();
    return {};
}

QStringList pdfFonts(const QString& path) {
    QStringList names;
    const QStringList lines = run(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i) names.append(lines[i].section(QLatin1Char(' '), 0, 0));
    return names;
}

}  // namespace support
