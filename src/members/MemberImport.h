// Members brought over from a spreadsheet, twelve columns: card number,
// name, sex, phone, address, birth date, card level, discount method,
// balance, points, join date, remark. Every row is checked by the member
// editor's rules first; then all are added in one transaction.
#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/ImportRows.h"
#include "common/Refusal.h"

namespace members {

class MemberImport {
public:
    static constexpr int kColumns = 12;
    static QList<common::RowProblem> check(const QList<common::SheetRow>& rows);
    static common::Check run(const QList<QStringList>& sheet, const QDateTime& now, const QString& operatorName,
                             const common::ImportProgress& progress = {});
};

}  // namespace members
