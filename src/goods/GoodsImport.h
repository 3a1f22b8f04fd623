// Goods read from a spreadsheet: nine columns (number, name, barcode, model,
// unit, sale price, purchase price, quantity, category), all checked first,
// then written in one transaction.
#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/ImportRows.h"
#include "common/Refusal.h"

namespace goods {

class GoodsImport {
public:
    static constexpr int kColumns = 9;
    // The problems of the sheet's data rows (empty when every row can be added).
    static QList<common::RowProblem> check(const QList<common::SheetRow>& rows);
    // Checks, then adds every row with its opening-stock row when its
    // quantity is not 0, whatever its category. Nothing is written when a
    // row is refused; the refusal lists every refused row.
    static common::Check run(const QList<QStringList>& sheet, const QString& operatorName, const QDate& today,
                             const common::ImportProgress& progress = {});
};

}  // namespace goods
