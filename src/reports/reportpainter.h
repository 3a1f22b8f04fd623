// The renderer of report pages onto a printer, a PDF or the preview.
#pragma once
#include <QFont>
#include <QPageLayout>
#include <QPageRanges>
#include <QString>
#include <optional>

#include "reports/ReportDocument.h"
#include "reports/PrintMedia.h"
#include "reports/PrintQueue.h"
#include "reports/ReportLayout.h"

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace reports {

// The CJK face the reports are set in (Noto Sans CJK SC, then other faces that
// carry Simplified Chinese), sized in device pixels at the given scale.
QFont reportFont(const Font& f, double dotsPerMm);

// Paints one laid-out page with its top-left corner at the painter's origin.
void paintPage(QPainter& painter, const Page& page, double dotsPerMm);

// The paper of a laid-out report for a paint device: A4 stays A4 (landscape
// as such), a roll is its exact custom size. Full-page mode, no margins: the
// report places its own margins.
QPageLayout pageLayoutOf(const Layout& layout);

// Sets the device to the report's paper and paints every page, or only the
// pages in the device's page ranges when some are chosen; the whole run
// repeats `copies` times. False when the device cannot be painted on.
bool render(const Layout& layout, QPagedPaintDevice& device, int copies = 1);

// Prints on a configured printer with its copies and page range; copies the
// printer cannot make itself are printed one after another.
bool print(const ReportDocument& doc, QPrinter& printer);

bool exportPdf(const ReportDocument& doc, const QString& path);

// The PDF a print job carries: the report on the printer's paper (placed by
// placeOn(); without a paper, on its own), the pages in `ranges` (all when
// empty), the whole run `copies` times, with the text maps of an exported
// file.
bool writePrintPdf(const ReportDocument& doc, const QString& path, const std::optional<MediaSize>& paper,
                   const QPageRanges& ranges, int copies);

// Prints on a queue of the print system on the paper its driver offers
// (chooseMedia()) and follows the job to its end.
JobOutcome printOnQueue(const ReportDocument& doc, const QString& queue, const QPageRanges& ranges, int copies);

}  // namespace reports
