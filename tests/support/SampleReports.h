#pragma once
#include "reports/ReportDocument.h"

namespace support {

// A receipt laid out like the sales bill: 58 mm roll, 3 mm margins, 66 mm
// plus 6 mm per line; line i (from 1) is "项目i", quantity 1, amount 10 * i.
reports::ReportDocument sampleReceipt(int lines);

// An A4 statistics list with round heights: title 10 mm, criteria line 5 mm,
// header 7 mm, rows 6 mm, summary lines 5 mm, margins 10 mm. Page 1 holds
// (287 - 32) / 6 = 42 rows, every further page (287 - 17) / 6 = 45. Row r
// (from 1) has card "K<r>", one visit and 10.5.
reports::ReportDocument sampleStatistics(int rows, int summaryLines = 1);

}  // namespace support
