// showReport, the seam through which screens show every document.
#pragma once
#include "reports/ReportDocument.h"

namespace reports {

// Screens show every document through showReport(): production opens a fresh
// print preview modally; tests install a viewer that keeps the documents.
class ReportViewer {
public:
    virtual ~ReportViewer() = default;
    virtual void show(const ReportDocument& doc) = 0;
};

void showReport(const ReportDocument& doc);
void setReportViewer(ReportViewer* v);  // not owned; nullptr restores the preview window

}  // namespace reports
