/*
 * Hands out the newest recorded document; with none it fails the test and returns an empty static
 * one, so the reference stays valid.
 */
#include "support/reportrecorder.h"

#include <gtest/gtest.h>

namespace support {

const reports::ReportDocument& ReportRecorder::last() const {
    static const reports::ReportDocument none;
    if (shown.empty()) {
        ADD_FAILURE() << "no report was previewed";
        return none;
    }
    return shown.back();
}

}  // namespace support
