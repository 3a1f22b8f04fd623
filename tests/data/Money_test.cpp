#include <gtest/gtest.h>

#include "common/NumberText.h"
#include "data/Money.h"

namespace {

using namespace data::Money;

TEST(Money, RoundHalfToEven) {
    const struct {
        double x;
        qint64 r;
    } cases[] = {{12.5, 12}, {13.5, 14}, {-12.5, -12}, {12.4999999999, 12}, {2.5000000001, 2}, {0.5, 0}, {1.5, 2}, {7.51, 8}};
    for (const auto& c : cases) EXPECT_EQ(roundHalfEven(c.x), c.r) << c.x;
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
    EXPECT_EQ(shortest(-0.0), QStringLiteral("0"));
}

TEST(Money, CentsAreExact) {
    EXPECT_TRUE(equalCents(0.10 + 0.20, 0.30));
    EXPECT_EQ(toCents(3.50 + 26.80), 3030);
    EXPECT_EQ(truncUnits(3.50 + 26.80, 10), 3);
    EXPECT_EQ(truncUnits(29.99, 10), 2);
    EXPECT_EQ(fromCents(toCents(3.50 + 26.80) % 1000), 0.30);
}

TEST(NumberText, TypedNumbersAreValidated) {
    EXPECT_EQ(common::parseNumber(QStringLiteral(" 12.5 ")), 12.5);
    EXPECT_EQ(common::parseNumber(QStringLiteral("0.")), 0.0);
    EXPECT_EQ(common::parseNumber(QStringLiteral(".5")), 0.5);
    for (const char* bad : {"", ".", "1.2.3", "12a", "abc", "1e5", "--1"})
        EXPECT_FALSE(common::parseNumber(QString::fromLatin1(bad)).has_value()) << bad;
    EXPECT_EQ(common::parseInteger(QStringLiteral("42")), 42);
    EXPECT_FALSE(common::parseInteger(QStringLiteral("4.2")).has_value());
}

}  // namespace
