// Data layer: the one parser of typed amounts, quantities and numbers, with their ceilings.
#pragma once
#include <QString>
#include <optional>

namespace data {

// The largest amount any box takes, and the largest quantity: a typed value
// above them is refused, so no sum or product of typed values can leave the
// range in which cents are exact.
inline constexpr double kAmountCeiling = 99999999.99;
inline constexpr double kQuantityCeiling = 999999;

// What a box takes. `decimals` is what the box shows: a typed digit beyond it
// that is not 0 is refused rather than cut. `negative` admits a leading sign.
// `empty` is the value of an empty box (nullopt: an empty box is refused).
// `kind` is the noun of the refusal ("金额", "数量", "整数", "折扣"...).
struct NumberBox {
    int decimals = 2;
    bool negative = false;
    double ceiling = kAmountCeiling;
    std::optional<double> empty = std::nullopt;
    QString kind = QStringLiteral("金额");
};

// The value of a box, or the message that refuses it (naming the field).
class Typed {
public:
    static Typed of(double v) { return Typed(v, {}); }
    static Typed refused(const QString& message) { return Typed(std::nullopt, message); }
    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    double value() const { return value_.value(); }
    double operator*() const { return value_.value(); }
    // Empty when the value was accepted.
    const QString& refusal() const { return refusal_; }

private:
    Typed(std::optional<double> v, QString m) : value_(v), refusal_(std::move(m)) {}
    std::optional<double> value_;
    QString refusal_;
};

// Plain decimal text only: digits with at most one "." (no exponent, no
// thousands separator, no sign unless the box admits one), surrounding blanks
// ignored, at most box.ceiling in size and exact to the box's decimals.
Typed parseNumber(const QString& text, const QString& field, const NumberBox& box);

// An amount of money (two decimals, not negative, kAmountCeiling unless the
// box says otherwise). A refusal reads like "现金收款不是有效的金额！".
Typed parseAmount(const QString& text, const QString& field, NumberBox box = {});

// A quantity: whole numbers up to kQuantityCeiling unless the box says
// otherwise; the noun of its refusal is "数量".
NumberBox quantityBox(int decimals = 0);
// Points and other counts typed as whole numbers: up to 99 999 999, the noun
// of the refusal is "整数".
NumberBox pointsBox();
// A discount rate: two decimals, 0 to 1, the noun "折扣率".
NumberBox rateBox();
Typed parseQuantity(const QString& text, const QString& field, NumberBox box = quantityBox());

}  // namespace data
