// Data layer: money in whole cents, Round half to even, shortest and two-decimal texts.
#pragma once
#include <QString>
#include <QtGlobal>
#include <optional>
#include <stdexcept>

namespace data {

// Money is held in doubles but every sum, comparison and rounding goes through
// whole cents, so 3.50 + 26.80 is 30.30 and never 30.299999.
namespace Money {

// The largest amount held in whole cents: beyond it a double no longer holds
// every cent exactly, and sums of such amounts could leave the 64-bit range.
inline constexpr double kLargest = 1e13;

// An amount that cannot be held in whole cents (not a number, infinite, or
// beyond kLargest either way). A command that meets one ends and books
// nothing: its transaction rolls back on the way out.
class OutOfRange : public std::runtime_error {
public:
    OutOfRange() : std::runtime_error("金额超出可以记账的范围") {}
    QString text() const { return QString::fromUtf8(what()); }
};

// Nearest whole cents of an amount (the amount is assumed exact to the cent up
// to binary noise); half-cents of noise never change the result. Throws
// OutOfRange instead of wrapping around.
qint64 toCents(double amount);
// Throws OutOfRange for a result beyond kLargest, so every sum made in cents
// is checked where it turns back into an amount.
double fromCents(qint64 cents);
// True when amount is above limit, in whole cents; an amount that cannot be
// held in cents (NaN, huge) counts as above every limit, so a balance check
// refuses it instead of failing on it.
bool above(double amount, double limit);
// An amount a command may book as typed: finite, exact to the cent, at most
// data::kAmountCeiling in size and not negative unless allowed. A value that
// is not 0 but rounds to 0 cents is not one.
bool isAmount(double amount, bool negativeAllowed = false);
// The amount exactly to the cent (removes binary noise).
double cents(double amount);

// Round half to even on an integer scale: Round(12.5) = 12, Round(13.5) = 14.
// Throws OutOfRange where the integer would not be exact (|x| >= 2^53).
qint64 roundHalfEven(double x);
// Round(100 * x) / 100 with the half going to the even cent: 0.125 -> 0.12.
double roundCents(double x);
// Trunc toward zero of a value exact to the cent: Trunc(30.30 / 10) = 3.
qint64 truncUnits(double amountExactToCent, double unit);

// A fixed number of decimals (0 or more), the half going to the even last
// digit: fixed(2.5, 0) = "2", fixed(0.125, 2) = "0.12". Never an exponent:
// 1e20 is "100000000000000000000.00"; NaN is "非数字", infinity "无穷大".
QString fixed(double x, int decimals);
// "0.00": two decimals, as edit boxes show amounts (52.536 -> "52.54").
QString fixed2(double x);
// Shortest decimal form: 300 -> "300", 12.5 -> "12.5", 0.1 + 0.2 -> "0.3";
// no exponent either way (1e20, 1e-7), the same words as fixed for NaN and
// infinity.
QString shortest(double x);
// Shortest form followed by "元".
QString yuan(double x);

bool equalCents(double a, double b);

// Whether a column of that name holds money (balances, prices, amounts, the
// payment parts): grids show such columns with two decimals, right-aligned,
// so an amount reads the same in every list.
bool isMoneyColumn(const QString& column);

}  // namespace Money
}  // namespace data
