#pragma once
#include <vector>

#include "reports/ReportDocument.h"
#include "reports/preview.h"

namespace support {

// Keeps every document a screen hands to the preview instead of opening it.
// Installed for its lifetime.
class ReportRecorder : public reports::ReportViewer {
public:
    ReportRecorder() { reports::setReportViewer(this); }
    ~ReportRecorder() override { reports::setReportViewer(nullptr); }
    void show(const reports::ReportDocument& doc) override { shown.push_back(doc); }

    // The last previewed document; fails the test when none was.
    const reports::ReportDocument& last() const;

    std::vector<reports::ReportDocument> shown;
};

}  // namespace support
