#include "data/Money.h"

#include <cmath>

namespace data::Money {

qint64 toCents(double amount) { return static_cast<qint64>(std::llround(amount * 100.0)); }
double fromCents(qint64 c) { return static_cast<double>(c) / 100.0; }
double cents(double amount) { return fromCents(toCents(amount)); }

qint64 roundHalfEven(double x) {
    // Binary noise around an exact half (12.4999999 from a sum of cents) must
    // still count as the half: decide on a value snapped to 1e-9.
    const double snapped = std::nearbyint(x * 1e9) / 1e9;
    const double fl = std::floor(snapped);
    const double diff = snapped - fl;
    qint64 base = static_cast<qint64>(fl);
    if (diff > 0.5) return base + 1;
    if (diff < 0.5) return base;
    return (base % 2 == 0) ? base : base + 1;
}

double roundCents(double x) { return fromCents(roundHalfEven(x * 100.0)); }

qint64 truncUnits(double amount, double unit) {
    if (unit <= 0) return 0;
    const qint64 a = toCents(amount);
    const qint64 u = toCents(unit);
    if (u == 0) return 0;
    return a / u;  // C++ integer division truncates toward zero
}

QString fixed(double x, int decimals) {
    const qint64 scale = static_cast<qint64>(std::llround(std::pow(10.0, decimals)));
    const qint64 n = roundHalfEven(x * static_cast<double>(scale));
    const qint64 a = n < 0 ? -n : n;
    QString out = (n < 0 ? QStringLiteral("-") : QString()) + QString::number(a / scale);
    if (decimals > 0) out += QLatin1Char('.') + QStringLiteral("%1").arg(a % scale, decimals, 10, QLatin1Char('0'));
    return out;
}

QString fixed2(double x) { return fixed(x, 2); }

QString shortest(double x) {
    // Values shown are amounts and rates; 10 significant decimals remove
    // binary noise without hiding real digits.
    double v = std::nearbyint(x * 1e10) / 1e10;
    if (v == 0) v = 0;  // no "-0"
    return QString::number(v, 'g', 15);
}

QString yuan(double x) { return shortest(x) + QStringLiteral("元"); }

bool equalCents(double a, double b) { return toCents(a) == toCents(b); }

}  // namespace data::Money
