#pragma once
#include <QString>

namespace sales {

// Prints the sales bill of a booked sale through the preview, after its
// commit, when the ticket's "打印" is ticked. The report screens fill it.
void printSalesBill(const QString& consumptionNumber, int copies);

}  // namespace sales
