#pragma once
#include <QString>
#include <QtGlobal>

namespace data {

// Money is held in doubles but every sum, comparison and rounding goes through
// whole cents, so 3.50 + 26.80 is 30.30 and never 30.299999.
namespace Money {

// Nearest whole cents of an amount (the amount is assumed exact to the cent up
// to binary noise); half-cents of noise never change the result.
qint64 toCents(double amount);
double fromCents(qint64 cents);
// The amount exactly to the cent (removes binary noise).
double cents(double amount);

// Round half to even on an integer scale: Round(12.5) = 12, Round(13.5) = 14.
qint64 roundHalfEven(double x);
// Round(100 * x) / 100 with the half going to the even cent: 0.125 -> 0.12.
double roundCents(double x);
// Trunc toward zero of a value exact to the cent: Trunc(30.30 / 10) = 3.
qint64 truncUnits(double amountExactToCent, double unit);

// A fixed number of decimals (0 or more), the half going to the even last
// digit: fixed(2.5, 0) = "2", fixed(0.125, 2) = "0.12".
QString fixed(double x, int decimals);
// "0.00": two decimals, as edit boxes show amounts (52.536 -> "52.54").
QString fixed2(double x);
// Shortest decimal form: 300 -> "300", 12.5 -> "12.5", 0.1 + 0.2 -> "0.3".
QString shortest(double x);
// Shortest form followed by "元".
QString yuan(double x);

bool equalCents(double a, double b);

}  // namespace Money
}  // namespace data
