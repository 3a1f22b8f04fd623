#include "sales/salesbillprint.h"

namespace sales {

void printSalesBill(const QString& consumptionNumber, int copies) {
    // The preview and the bill's layout come with the report screens.
    Q_UNUSED(consumptionNumber);
    Q_UNUSED(copies);
}

}  // namespace sales
