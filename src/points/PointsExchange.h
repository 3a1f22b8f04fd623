// Points rules: exchange goods and the exchange of points for goods.
#pragma once
#include <QDate>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "common/Refusal.h"

namespace points {

using common::Check;

// An exchange goods item as its editor holds it when "确定" is pressed.
struct ExchangeGoods {
    qint64 key = 0;  // [编号] of the row being modified
    QString number, name;
    QString stock, points;  // as typed; empty means 0
};

// Points traded for exchange goods: the goods list, the working set of a new
// exchange, and the exchange records with their changes. Every command reads
// the member's points and the goods' stock from their rows inside one
// transaction; a refusal comes before the first write.
class PointsExchange {
public:
    enum Field { Number, Name, Stock, Points };

    // "确定" of the exchange goods editor.
    static Check saveGoods(const ExchangeGoods& g, bool adding);
    static void removeGoods(qint64 key);

    // The member's points as stored now (0 when the member is gone).
    static qint64 pointsOf(const QString& card);

    // The working set [临时兑换商品] of the exchange dialog.
    static void clearSelection();
    // Appends pieces of a goods item; refused when a line of that name is
    // already chosen. The points of the line go to pointsNeeded.
    static Check addSelection(const QString& number, const QString& name, qint64 pieces, qint64 unitPoints);
    static void removeSelection(qint64 key);
    static qint64 pointsNeeded();

    // Books the working set for the member: one record per line, stock down,
    // points down. Returns the member's points left.
    static qint64 exchange(const QString& card, const QString& name, const QDate& today);
    // A record changed to q pieces at the unit it was charged. Returns the
    // member's points; nothing when the record is gone already.
    static std::optional<qint64> changeQuantity(qint64 recordKey, qint64 pieces);
    // A record deleted: its points and pieces come back. Returns the points;
    // nothing when the record is gone already.
    static std::optional<qint64> removeRecord(qint64 recordKey);
};

}  // namespace points
