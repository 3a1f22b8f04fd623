/*
 * Checks the arithmetic, limits and text forms of money amounts held as double, and the reading of
 * typed numbers. Amounts are compared and divided as whole cents, so binary noise such as that in
 * 0.1 + 0.2 does not change a result. Conversions between amounts and cents throw OutOfRange
 * outside their limit, while the text forms give readable text even for infinity and NaN, and
 * above and isAmount answer such values with a plain bool.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/NumberText.h"
#include "data/Money.h"

namespace {

using namespace data::Money;

// Ties go to the even neighbour, so 12.5 gives 12 and 13.5 gives 14. A value a hair away from a
// half still counts as a tie: 2.5000000001 gives 2, where rounding to the nearest would give 3.
TEST(Money, RoundHalfToEven) {
    const struct {
        double x;
        qint64 r;
    } cases[] = {{12.5, 12}, {13.5, 14}, {-12.5, -12}, {12.4999999999, 12}, {2.5000000001, 2}, {0.5, 0}, {1.5, 2}, {7.51, 8}};
    for (const auto& c : cases) EXPECT_EQ(roundHalfEven(c.x), c.r) << c.x;
    // 0.125 is 12.5 cents and rounds down to the even 12, while 0.135 is 13.5 cents and rounds up
    // to the even 14.
    EXPECT_EQ(fixed2(roundCents(0.125)), QStringLiteral("0.12"));
    EXPECT_EQ(fixed2(roundCents(0.135)), QStringLiteral("0.14"));
}

TEST(Money, TextForms) {
    EXPECT_EQ(fixed2(52.536), QStringLiteral("52.54"));
    EXPECT_EQ(fixed2(0), QStringLiteral("0.00"));
    EXPECT_EQ(fixed2(-3.5), QStringLiteral("-3.50"));
    EXPECT_EQ(shortest(300), QStringLiteral("300"));
    EXPECT_EQ(shortest(12.5), QStringLiteral("12.5"));
    EXPECT_EQ(shortest(0.1 + 0.2), QStringLiteral("0.3"));
    EXPECT_EQ(yuan(12.5), QStringLiteral("12.5元"));
    // Negative zero compares equal to zero but carries a sign bit, which must not show up as "-0".
    EXPECT_EQ(shortest(-0.0), QStringLiteral("0"));
}

TEST(Money, CentsAreExact) {
    EXPECT_TRUE(equalCents(0.10 + 0.20, 0.30));
    EXPECT_EQ(toCents(3.50 + 26.80), 3030);
    // truncUnits counts whole units and never rounds up: 30.30 holds three tens, 29.99 only two.
    EXPECT_EQ(truncUnits(3.50 + 26.80, 10), 3);
    EXPECT_EQ(truncUnits(29.99, 10), 2);
    // 3030 cents modulo 1000 leaves 30 cents, and converting back gives the very double written as
    // 0.30, so plain equality is enough.
    EXPECT_EQ(fromCents(toCents(3.50 + 26.80) % 1000), 0.30);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// No double prints as a garbled number: no exponent, no wrapped-around
// digits, words for what is not a number.
TEST(Money, EveryDoubleHasAClearText) {
    // The row near -9.2e16 sits where a count of cents would reach the end of a 64-bit integer.
    // Doubles are 16 apart there, which is why its last digits read 760. A value that rounds to
    // zero loses its sign in fixed2, as -0.001 does, but keeps it in shortest.
    const struct {
        double x;
        const char* fixed2;
        const char* shortest;
    } cases[] = {
        {99999999.99, "99999999.99", "99999999.99"},
        {-99999999.99, "-99999999.99", "-99999999.99"},
        {1e13, "10000000000000.00", "10000000000000"},
        {99999999999999999999.0, "100000000000000000000.00", "100000000000000000000"},
        {-9.2233720368547758e16, "-92233720368547760.00", "-92233720368547760"},
        {1e-7, "0.00", "0.0000001"},
        {1e-300, "0.00", "0"},
        {-0.001, "0.00", "-0.001"},
        {std::numeric_limits<double>::denorm_min(), "0.00", "0"},
        {kNaN, "非数字", "非数字"},
        {kInf, "无穷大", "无穷大"},
        {-kInf, "-无穷大", "-无穷大"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fixed2(c.x), QString::fromUtf8(c.fixed2)) << c.x;
        EXPECT_EQ(shortest(c.x), QString::fromUtf8(c.shortest)) << c.x;
    }
    EXPECT_EQ(fixed(1e20, 0), QStringLiteral("100000000000000000000"));
    EXPECT_EQ(yuan(1e20), QStringLiteral("100000000000000000000元"));
    // These values have about three hundred digits, so only the shape of the text is checked.
    for (const double x : {1e300, -std::numeric_limits<double>::max()}) {
        const QString t = fixed2(x);
        EXPECT_FALSE(t.contains(QLatin1Char('e'))) << x;
        EXPECT_TRUE(t.endsWith(QStringLiteral(".00"))) << x;
        EXPECT_FALSE(shortest(x).contains(QLatin1Char('e'))) << x;
    }
}

// Cents conversion fails rather than wrapping around; a balance check
// refuses every size of amount instead of failing on it.
TEST(Money, CentsOutsideTheRangeAreAnError) {
    for (const double x : {1e13 + 1, -1e13 - 1, 99999999999999999999.0, 1e300, kNaN, kInf, -kInf})
        EXPECT_THROW(toCents(x), OutOfRange) << x;
    // The limit itself is still accepted: 1e13 is 1000000000000000 cents, and one cent more is
    // refused by fromCents below.
    EXPECT_EQ(toCents(1e13), 1000000000000000);
    EXPECT_EQ(toCents(-99999999.99), -9999999999);
    EXPECT_THROW(fromCents(1000000000000001), OutOfRange);
    EXPECT_THROW(fromCents(std::numeric_limits<qint64>::min()), OutOfRange);
    EXPECT_THROW(roundHalfEven(1e20), OutOfRange);
    EXPECT_THROW(roundCents(kNaN), OutOfRange);
    EXPECT_EQ(OutOfRange().text(), QStringLiteral("金额超出可以记账的范围"));

    // A NaN on either side counts as above the limit, although a plain > would say false, so a
    // check against a limit refuses it. 0.1 + 0.2 is not above 0.3 because the tiny excess is less
    // than a cent.
    const struct {
        double amount, limit;
        bool above;
    } checks[] = {{100000.01, 100000, true},
                  {100000, 100000, false},
                  {0.1 + 0.2, 0.3, false},
                  {99999999999999999999.0, 100000, true},
                  {1e300, 1e13, true},
                  {kInf, 100000, true},
                  {kNaN, 100000, true},
                  {-1e300, 0, false},
                  {5, kNaN, true}};
    for (const auto& c : checks) EXPECT_EQ(above(c.amount, c.limit), c.above) << c.amount << " " << c.limit;

    // An amount must be a whole number of cents no larger than 99999999.99, so 0.001 and 100000000
    // are refused. Zero passes, and a negative amount passes only when the flag allows it.
    const struct {
        double x;
        bool negativeAllowed, ok;
    } amounts[] = {{12.34, false, true},       {0, false, true},       {99999999.99, false, true}, {100000000, false, false},
                   {1e20, false, false},       {-5, false, false},     {-5, true, true},           {0.001, false, false},
                   {1e-7, false, false},       {1e-300, false, false}, {kNaN, false, false},       {kInf, true, false},
                   {3.50 + 26.80, false, true}};
    for (const auto& c : amounts) EXPECT_EQ(isAmount(c.x, c.negativeAllowed), c.ok) << c.x;
}

TEST(NumberText, TypedNumbersAreValidated) {
    // The result is an optional, and an empty one never equals a number, so these lines also prove
    // that the text was accepted.
    EXPECT_EQ(common::parseNumber(QStringLiteral(" 12.5 ")), 12.5);
    EXPECT_EQ(common::parseNumber(QStringLiteral("0.")), 0.0);
    EXPECT_EQ(common::parseNumber(QStringLiteral(".5")), 0.5);
    for (const char* bad : {"", ".", "1.2.3", "12a", "abc", "1e5", "--1"})
        EXPECT_FALSE(common::parseNumber(QString::fromLatin1(bad)).has_value()) << bad;
    EXPECT_EQ(common::parseInteger(QStringLiteral("42")), 42);
    EXPECT_FALSE(common::parseInteger(QStringLiteral("4.2")).has_value());
}

}  // namespace
