// Sales rules: the ticket's lines, their rates and the line amounts.
#pragma once
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace sales {

inline const QString kServiceCategory = QStringLiteral("服务类");

// The two rates of a card level; 1 when the level has no row.
struct Rates {
    double service = 1;
    double product = 1;
    static Rates forLevel(const QString& level);
};

// A goods item as the ticket needs it ([商品信息] by number or barcode).
struct Goods {
    QString number, name, category;
    double price = 0;
    double minDiscount = 0;
    double stock = 0;
    int commissionType = 0;
    double commissionValue = 0;
    bool isService() const { return category == kServiceCategory; }

    static std::optional<Goods> byNumber(const QString& number);
    static std::optional<Goods> byBarcode(const QString& barcode);
};

// The member's service or product rate, raised to the goods item's minimum
// discount. Goods not in the catalogue count as products.
double lineRate(const std::optional<Goods>& goods, const Rates& rates);
inline double lineRate(const QString& goodsNumber, const Rates& rates) {
    return lineRate(Goods::byNumber(goodsNumber), rates);
}

// Discounted unit price and line total, each rounded half to even on the cent.
struct LineAmounts {
    double unitPrice = 0;
    double total = 0;
    static LineAmounts atRate(double price, double rate, double quantity);
    static LineAmounts atUnitPrice(double unitPrice, double quantity);
    // What the price dialogs propose as the other box is left: the unit
    // price of a rate, and the rate of a unit price (nullopt for a list
    // price of zero).
    static double unitPriceOf(double price, double rate);
    static std::optional<double> rateOf(double price, double unitPrice);
    // The line at list price, to the cent ([合计金额] of a goods row [消费商品]).
    static double listTotal(double price, double quantity);
};

// A line as a picker or a price dialog chose it, for the ticket to add.
struct ChosenLine {
    std::optional<Goods> goods;  // the catalogue item, when it is one
    QString number, name;
    double price = 0;  // list price
    double rate = 1;
    double quantity = 1;
    LineAmounts amounts;
};

// Whether a typed rate falls below the goods item's minimum discount (a
// ten-thousandth of tolerance); the dialogs then ask before they accept it.
bool belowMinimum(double rate, double minDiscount);

// Running totals of the open ticket, as its boxes keep them: the amount in
// whole cents as lines come, go or are repriced.
struct TicketTotals {
    double quantity = 0;
    double amount = 0;
    void add(double lineQuantity, double lineTotal);
    void remove(double lineQuantity, double lineTotal);
    void reprice(double oldTotal, double newTotal);
};

// The ticket's working set [临时消费商品] and the commission rows of its
// lines in [临时员工提成].
class TicketLines {
public:
    // A new ticket starts with both working sets empty.
    static void clear();
    // Parts of it, within the caller's transaction: every line (their
    // commission rows stay), every commission row, the commission rows of
    // one line.
    static void removeLines();
    static void removeCommissions();
    static void removeCommissionsOf(qint64 key);
    // Appends a line; returns its key.
    static qint64 append(const QString& goodsNumber, const QString& name, double price, double rate, double quantity,
                         const LineAmounts& amounts);
    // A line as stored; nullopt when no line has the key.
    struct Line {
        QString goodsNumber, name;
        double price = 0;      // [单价]
        double rate = 0;       // [打折率]
        double unitPrice = 0;  // [折后单价]
        double total = 0;      // [合计金额]
    };
    static std::optional<Line> line(qint64 key);
    // Removes a line and its commission rows.
    static void remove(qint64 key);
    // New rate and discounted price of a line; its total is the price times
    // the quantity. Returns the new total.
    static double reprice(qint64 key, double rate, double unitPrice);
    // Fills the working set with the goods rows of a booked consumption.
    static TicketTotals refill(const QString& consumptionNumber);
    static int count();
    // Every line of the working set [临时消费商品] in the order added.
    static QList<QVariantMap> rows();
    // The lines as a commit books them, each with the catalogue item of its
    // number and that number's special points per unit (the first row of
    // the number in [积分商品]), read in two statements however many lines
    // there are.
    struct Booking {
        qint64 key = 0;  // [编号]
        QString goodsNumber, name;
        double price = 0;     // [单价]
        double rate = 0;      // [打折率]
        double quantity = 0;  // [数量]
        double total = 0;     // [合计金额]
        std::optional<Goods> goods;
        qint64 goodsKey = 0;  // the item's [编号]: two lines may name one item
        std::optional<qint64> specialPerUnit;
    };
    static QList<Booking> forBooking();
};

}  // namespace sales
