/*
 * Passes a document to the viewer held in current, or without one to a preview that lives only
 * while its modal run lasts.
 */
#include "reports/preview.h"

#include <QApplication>

#include "common/modal.h"
#include "reports/mypreview.h"

namespace reports {

namespace {
ReportViewer* current = nullptr;
}

void showReport(const ReportDocument& doc) {
    if (current) {
        current->show(doc);
        return;
    }
    TVornPreview preview(doc, QApplication::activeWindow());
    common::runModal(preview);
}

void setReportViewer(ReportViewer* v) { current = v; }

}  // namespace reports
