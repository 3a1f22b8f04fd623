// Sales rules: the rows every booking of a consumption writes.
#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "sales/Checkout.h"
#include "sales/TicketLines.h"

namespace sales {

// One goods line of a booked consumption, [消费商品].
struct SaleLineRow {
    QString number, card, name, discountMethod, level;
    QVariant date;
    QString goodsNumber, goodsName;
    double price = 0, quantity = 0, total = 0, rate = 1, discounted = 0;
    qint64 points = 0;
    QString operatorName;
    QVariant mark;  // [标记编号]: links the line to its commission rows
    QString category;
};

// The consumption row [会员消费].
struct ConsumptionEntry {
    QString number, card, name, level;
    QVariant date;
    double amount = 0;
    qint64 points = 0;
    QString operatorName, remark;
    QString method;  // [付款方式]
    QString state;   // [结帐状态]
    Payment payment;
    qint64 uses = 0;  // [消费次数]: count-card uses spent
};

// Whose goods lines a ticket books, and which way: a sale takes the goods out
// of stock, a return puts them back as negative lines.
struct TicketBooking {
    QString number, card, name, discountMethod, level, date, operatorName;
    bool returned = false;
    bool earns = false;  // the consumption earns points
};

// What the goods lines earned (a return: what they take back): the points of
// goods with special points, and the amount of the other lines that counts
// for the ordinary points.
struct LinePoints {
    qint64 special = 0;
    qint64 eligibleCents = 0;
};

// The writes every booking of a consumption shares. They run inside the
// caller's transaction and go without waiting for their answers
// (data::sql::send): a failure raises by the commit at the latest.
class SaleRows {
public:
    static void insertLine(const SaleLineRow& l);
    // The goods rows [消费商品] of the working set [临时消费商品], each line's
    // stock moved and its points counted. The lines and their items are read
    // in two statements; an item on several lines moves by each line in turn.
    static LinePoints bookTicketLines(const TicketBooking& b);
    // The goods rows of a booked consumption in the order they were written.
    static QList<QVariantMap> lines(const QString& number);
    static void insertConsumption(const ConsumptionEntry& r);
    // Goods that keep stock lose the quantity; services and goods no longer
    // in the catalogue keep none.
    static void lowerStock(const std::optional<Goods>& goods, double quantity);
    // A return puts the pieces back the same way.
    static void raiseStock(const std::optional<Goods>& goods, double quantity);
    // The rows of a consumption: its goods rows, its held bill when it has
    // one, and the consumption row itself.
    static void deleteSale(const QString& number, bool heldBill);
    // The held bill's own row, once it is settled or deleted.
    static void deleteHeldBill(const QString& number);
    // The commission rows of the working set [临时员工提成], booked for the
    // consumption on the day given.
    static void bookCommission(const QString& number, const QString& card, const QString& name, const QDate& day);
};

}  // namespace sales
