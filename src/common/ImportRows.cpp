/*
 * Turns a raw sheet into numbered data rows, and the faults found in such rows into one refusal.
 */
#include "common/ImportRows.h"

namespace common {

QList<SheetRow> dataRows(const QList<QStringList>& sheet, int columns) {
    QList<SheetRow> rows;
    for (int i = 1; i < sheet.size(); ++i) {
        // Index 0 is the heading; index 1 becomes number 2, the row the user sees.
        SheetRow r{i + 1, {}};
        bool any = false;
        for (int c = 0; c < columns; ++c) {
            // value(c) gives an empty string past the end of a short row.
            const QString cell = sheet[i].value(c).trimmed();
            any = any || !cell.isEmpty();
            r.cells.append(cell);
        }
        if (any) rows.append(r);
    }
    return rows;
}

QString problemsText(const QList<RowProblem>& problems) {
    constexpr int kShown = 30;
    QString text = QStringLiteral("以下数据行有误，没有导入任何数据：");
    for (int i = 0; i < problems.size() && i < kShown; ++i)
        text += QStringLiteral("\n第%1行：").arg(problems[i].row) + problems[i].reason;
    // With 45 problems, 30 lines are shown and 15 are counted here.
    if (problems.size() > kShown) text += QStringLiteral("\n……另有%1行有误。").arg(problems.size() - kShown);
    return text;
}

Check problemsRefusal(const QList<RowProblem>& problems) {
    if (problems.isEmpty()) return std::nullopt;
    return refuse(problemsText(problems), -1, MsgIcon::Warning);
}

void reportProgress(const ImportProgress& progress, int done, int total) {
    // With 450 rows it reports at 1, 201, 401 and 450.
    if (progress && (done % 200 == 1 || done == total)) progress(done, total);
}

}  // namespace common
