#include "data/Money.h"

#include <QSet>

#include <cmath>

#include "data/Amount.h"

namespace data::Money {

namespace {

constexpr double kExactIntegers = 9007199254740992.0;  // 2^53

// The words for what is not a number, so a screen never shows "nan".
std::optional<QString> notFinite(double x) {
    if (std::isnan(x)) return QStringLiteral("非数字");
    if (std::isinf(x)) return x > 0 ? QStringLiteral("无穷大") : QStringLiteral("-无穷大");
    return std::nullopt;
}

}  // namespace

qint64 toCents(double amount) {
    if (!std::isfinite(amount) || std::abs(amount) > kLargest) throw OutOfRange();
    return static_cast<qint64>(std::llround(amount * 100.0));
}

double fromCents(qint64 c) {
    const double v = static_cast<double>(c) / 100.0;
    if (std::abs(v) > kLargest) throw OutOfRange();
    return v;
}

double cents(double amount) { return fromCents(toCents(amount)); }

bool above(double amount, double limit) {
    const auto held = [](double x) { return std::isfinite(x) && std::abs(x) <= kLargest; };
    if (std::isnan(amount) || std::isnan(limit)) return true;
    if (!held(amount) || !held(limit)) return amount > limit;
    return toCents(amount) > toCents(limit);
}

bool isAmount(double amount, bool negativeAllowed) {
    if (!std::isfinite(amount) || std::abs(amount) > kAmountCeiling) return false;
    if (amount < 0 && !negativeAllowed) return false;
    const double c = amount * 100.0;
    const double whole = std::nearbyint(c);
    if (whole == 0 && amount != 0) return false;
    return std::abs(c - whole) <= 1e-6;
}

qint64 roundHalfEven(double x) {
    if (!std::isfinite(x) || std::abs(x) >= kExactIntegers) throw OutOfRange();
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
    if (const auto words = notFinite(x)) return *words;
    const double scale = std::pow(10.0, decimals);
    if (std::abs(x * scale) >= kExactIntegers) {
        // Too large for the half-even digit to matter: the plain decimal
        // digits of the double, never an exponent.
        return QString::number(x, 'f', decimals);
    }
    const qint64 s = static_cast<qint64>(scale);
    const qint64 n = roundHalfEven(x * scale);
    const qint64 a = n < 0 ? -n : n;
    QString out = (n < 0 ? QStringLiteral("-") : QString()) + QString::number(a / s);
    if (decimals > 0) out += QLatin1Char('.') + QStringLiteral("%1").arg(a % s, decimals, 10, QLatin1Char('0'));
    return out;
}

QString fixed2(double x) { return fixed(x, 2); }

QString shortest(double x) {
    if (const auto words = notFinite(x)) return *words;
    // Values shown are amounts and rates; 10 significant decimals remove
    // binary noise without hiding real digits.
    double v = std::abs(x) < 1e5 ? std::nearbyint(x * 1e10) / 1e10 : x;
    if (v == 0) v = 0;  // no "-0"
    QString out = QString::number(v, 'g', 15);
    if (!out.contains(QLatin1Char('e'))) return out;
    // Large values: the 15 significant digits written out in full.
    if (std::abs(v) >= 1) return QString::number(v, 'f', 0);
    out = QString::number(v, 'f', 10);
    while (out.endsWith(QLatin1Char('0'))) out.chop(1);
    return out;
}

QString yuan(double x) { return shortest(x) + QStringLiteral("元"); }

bool isMoneyColumn(const QString& column) {
    // The money columns of the tables and the amounts the queries name.
    static const QSet<QString> names = [] {
        QSet<QString> s;
        for (const char* n :
             {"卡内余额", "累计消费", "积分余额", "消费金额", "储值卡",      "现金",     "信用卡",   "支付宝",
              "微信",     "代金券",   "单价",     "合计金额", "折后单价",    "折后金额", "挂帐金额", "交费金额",
              "实际到账", "本次交费", "预售单价", "进货单价", "售价",        "进价",     "进货总价", "库存总价",
              "消费总额", "服务总额", "提成金额", "转换现金", "余额提醒金额"})
            s.insert(QString::fromUtf8(n));
        return s;
    }();
    return names.contains(column);
}

bool equalCents(double a, double b) { return toCents(a) == toCents(b); }

}  // namespace data::Money
