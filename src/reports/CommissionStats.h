// Report rules: the commission statistics' report tables.
#pragma once
#include <QString>

#include "reports/StatsRange.h"

namespace reports {

// The commission statistics' report tables. The summary [员工提成汇总] holds
// one row per employee: the service volume added unrounded, the commission
// as a running total rounded to the cent again after every row (a row's own
// commission is not rounded first). Rows are walked in the order they were
// written, so the same rows always give the same totals.
void clearCommissionTables();
void buildCommissionSummary(const Bounds& range);
// [员工提成明细]: the commission rows of one employee in the range; the goods
// name found by the ticket's number and line number together.
void buildCommissionDetail(const Bounds& range, const QString& employee);

}  // namespace reports
