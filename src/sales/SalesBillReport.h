// Sales rules: the sales bill laid out for the 58 mm roll.
#pragma once
#include "reports/ReportDocument.h"
#include "sales/SalesBill.h"

namespace sales {

// The sales bill laid out for the 58 mm roll: 66 mm plus 6 mm a goods line.
reports::ReportDocument salesBillDocument(const SalesBill& bill);

}  // namespace sales
