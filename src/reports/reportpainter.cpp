#include "reports/reportpainter.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageRanges>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <cmath>

#include "reports/PdfTextMap.h"

namespace reports {

QFont reportFont(const Font& f, double dotsPerMm) {
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC"),
                      QStringLiteral("Source Han Sans SC"), QStringLiteral("WenQuanYi Micro Hei"),
                      QStringLiteral("Microsoft YaHei"), QStringLiteral("SimSun")});
    font.setStyleHint(QFont::SansSerif);
    font.setBold(f.bold);
    // Pixel sizes, so that the same layout keeps its proportions on a screen
    // at any zoom and on a 1200 dpi printer.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(f.pointSize * 25.4 / 72.0 * dotsPerMm))));
    font.setHintingPreference(QFont::PreferNoHinting);
    // Shaping gives Latin runs glyph variants ("1" after "K") that PDF readers
    // cannot map back to characters; Chinese and Latin need no shaping.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

namespace {

constexpr double kSmallestTextScale = 0.75;

QRectF scaled(const QRectF& mm, double k) { return QRectF(mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k); }

Qt::Alignment qtAlign(Align a) {
    switch (a) {
    case Align::Left: return Qt::AlignLeft;
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

// See withIdeographs(): copied and searched text must read as printed.
bool repairPdf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite)) return false;
    const QByteArray before = f.readAll();
    const QByteArray after = withIdeographs(before);
    if (after == before) return true;
    f.seek(0);
    return f.write(after) == after.size();
}

QPen linePen(double widthMm, double dotsPerMm) {
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, widthMm * dotsPerMm));
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

}  // namespace

void paintPage(QPainter& painter, const Page& page, double dotsPerMm) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const Item& item : page.items) {
        const QRectF r = scaled(item.rectMm, dotsPerMm);
        switch (item.kind) {
        case Item::Kind::Text: {
            QFont font = reportFont(item.font, dotsPerMm);
            // A text a little wider than its cell (a shop's address on the
            // 58 mm roll) is set smaller so that nothing of it is lost; one
            // that would need less than three quarters of the size keeps it
            // and is cut with an ellipsis rather than running into the next
            // column.
            const double wide = QFontMetricsF(font, painter.device()).horizontalAdvance(item.text);
            if (wide > r.width() && r.width() / wide >= kSmallestTextScale)
                font.setPixelSize(std::max(1, static_cast<int>(std::floor(font.pixelSize() * r.width() / wide))));
            painter.setFont(font);
            painter.setPen(Qt::black);
            const QString shown = QFontMetricsF(font, painter.device()).elidedText(item.text, Qt::ElideRight, r.width());
            painter.drawText(r, int(qtAlign(item.align) | Qt::AlignVCenter | Qt::TextSingleLine), shown);
            break;
        }
        case Item::Kind::DottedRule: {
            QPen pen = linePen(0.25, dotsPerMm);
            pen.setDashPattern({2, 2});
            painter.setPen(pen);
            painter.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
            break;
        }
        case Item::Kind::SolidRule:
            painter.setPen(linePen(0.25, dotsPerMm));
            painter.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
            break;
        case Item::Kind::Frame:
            painter.setPen(linePen(0.2, dotsPerMm));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r);
            break;
        }
    }
    painter.restore();
}

QPageLayout pageLayoutOf(const Layout& layout) {
    const QSizeF s = layout.sizeMm;
    const bool landscape = s.width() > s.height();
    const QSizeF upright = landscape ? s.transposed() : s;
    // Sheets snap to their standard size so that a printer picks the right
    // tray; a roll keeps its exact length.
    const QPageSize size(upright, QPageSize::Millimeter, QString(),
                         layout.roll ? QPageSize::ExactMatch : QPageSize::FuzzyMatch);
    QPageLayout pl(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                   QPageLayout::Millimeter);
    pl.setMode(QPageLayout::FullPageMode);
    return pl;
}

namespace {

bool paintAll(const Layout& layout, QPagedPaintDevice& device, const QPageRanges& ranges, int copies,
              const Placement& at = {}) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    painter.translate(at.offsetMm * dotsPerMm);
    painter.scale(at.scale, at.scale);
    bool first = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (int i = 0; i < layout.pages.size(); ++i) {
            if (!ranges.isEmpty() && !ranges.contains(i + 1)) continue;
            if (!first) device.newPage();
            first = false;
            paintPage(painter, layout.pages[i], dotsPerMm);
        }
    }
    return painter.end();
}

}  // namespace

bool render(const Layout& layout, QPagedPaintDevice& device, int copies) {
    // A printer driver may refuse a custom roll length; it then prints on the
    // paper it has rather than not at all.
    device.setPageLayout(pageLayoutOf(layout));
    return paintAll(layout, device, device.pageRanges(), copies);
}

bool print(const ReportDocument& doc, QPrinter& printer) {
    printer.setDocName(doc.name);
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    if (!render(layOut(doc), printer, copies)) return false;
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    return !toFile || repairPdf(printer.outputFileName());
}

bool exportPdf(const ReportDocument& doc, const QString& path) {
    {
        QPdfWriter writer(path);
        writer.setResolution(1200);
        writer.setTitle(doc.name);
        if (!render(layOut(doc), writer)) return false;
    }  // the writer closes the file
    return repairPdf(path);
}

bool writePrintPdf(const ReportDocument& doc, const QString& path, const std::optional<MediaSize>& paper,
                   const QPageRanges& ranges, int copies) {
    const Layout layout = layOut(doc);
    {
        QPdfWriter writer(path);
        writer.setResolution(1200);
        writer.setTitle(doc.name);
        Placement at;
        if (paper) {
            QPageLayout pl(QPageSize(paper->mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                           QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
            pl.setMode(QPageLayout::FullPageMode);
            writer.setPageLayout(pl);
            at = placeOn(contentBounds(layout), *paper);
        } else {
            writer.setPageLayout(pageLayoutOf(layout));
        }
        if (!paintAll(layout, writer, ranges, std::max(1, copies), at)) return false;
    }
    return repairPdf(path);
}

JobOutcome printOnQueue(const ReportDocument& doc, const QString& queue, const QPageRanges& ranges, int copies) {
    const std::optional<MediaSize> paper = chooseMedia(mediaOffer(queue), layOut(doc).sizeMm);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("job.pdf"));
    if (!dir.isValid() || !writePrintPdf(doc, path, paper, ranges, copies))
        return {JobOutcome::Status::Refused, 0, QStringLiteral("无法生成打印文件")};
    return printPdfFile(queue, path, doc.name, paper ? paper->name : QString());
}

}  // namespace reports
