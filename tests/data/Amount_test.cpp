/*
 * Checks how typed text becomes a number or a refusal that starts with the field's name. A
 * NumberBox carries the rules for one input box, such as its sign, its limits and what blank text
 * means; parseAmount and parseQuantity apply it and return a Typed. Both tests run a table of
 * texts and compare ok, the value and the exact refusal.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "data/Amount.h"

namespace {

using data::NumberBox;

// Allows values below zero; the upper limit then holds in mirror image, so -100000000 is refused
// as lower than -99999999.99.
NumberBox signedBox() {
    NumberBox b;
    b.negative = true;
    return b;
}

// Blank text, even a lone space, gives 0 here instead of a refusal, but a lone point is still
// invalid.
NumberBox emptyIsZero() {
    NumberBox b;
    b.empty = 0;
    return b;
}

TEST(Amount, TypedTextGivesItsValueOrANamedRefusal) {
    // Twenty nines overflow a 64-bit integer, and the 400 nines below overflow a double; both must
    // be refused as over the limit, not as invalid text.
    const QString twentyNines(20, QLatin1Char('9'));
    // Where two rules are broken the order matters: 99999999.999 is over the limit and has three
    // decimals, and the decimals are what is reported. Exponents, signs other than a permitted
    // minus, and full-width digits are invalid however small the number.
    const struct {
        QString text;
        NumberBox box;
        std::optional<double> value;
        const char* refusal;
    } cases[] = {
        {QStringLiteral("12.5"), {}, 12.5, ""},
        {QStringLiteral(" 300 "), {}, 300, ""},
        {QStringLiteral(".5"), {}, 0.5, ""},
        {QStringLiteral("5."), {}, 5, ""},
        {QStringLiteral("0.010"), {}, 0.01, ""},  // a zero beyond the shown decimals changes nothing
        {QStringLiteral("99999999.99"), {}, 99999999.99, ""},
        {QStringLiteral("100000000"), {}, std::nullopt, "现金收款不能超过99999999.99！"},
        {QStringLiteral("99999999.999"), {}, std::nullopt, "现金收款最多只能有两位小数！"},
        {twentyNines, {}, std::nullopt, "现金收款不能超过99999999.99！"},
        {QString(400, QLatin1Char('9')), {}, std::nullopt, "现金收款不能超过99999999.99！"},
        {QStringLiteral("1e309"), {}, std::nullopt, "现金收款不是有效的金额！"},
        {QStringLiteral("1E5"), {}, std::nullopt, "现金收款不是有效的金额！"},
        {QStringLiteral("-5"), {}, std::nullopt, "现金收款不能是负数！"},
        {QStringLiteral("+5"), {}, std::nullopt, "现金收款不是有效的金额！"},
        {QStringLiteral("0.001"), {}, std::nullopt, "现金收款最多只能有两位小数！"},
        {QStringLiteral("."), {}, std::nullopt, "现金收款不是有效的金额！"},
        {QStringLiteral(""), {}, std::nullopt, "现金收款不是有效的金额！"},
        {QStringLiteral("1,000"), {}, std::nullopt, "现金收款不是有效的金额！"},
        {QStringLiteral("1.2.3"), {}, std::nullopt, "现金收款不是有效的金额！"},
        {QStringLiteral("nan"), {}, std::nullopt, "现金收款不是有效的金额！"},
        {QStringLiteral("inf"), {}, std::nullopt, "现金收款不是有效的金额！"},
        {QStringLiteral("0x10"), {}, std::nullopt, "现金收款不是有效的金额！"},
        {QStringLiteral("１２"), {}, std::nullopt, "现金收款不是有效的金额！"},
        {QStringLiteral(" "), emptyIsZero(), 0, ""},
        {QStringLiteral("."), emptyIsZero(), std::nullopt, "现金收款不是有效的金额！"},
        {QStringLiteral("-5"), signedBox(), -5, ""},
        {QStringLiteral("-0"), signedBox(), 0, ""},
        {QStringLiteral("-100000000"), signedBox(), std::nullopt, "现金收款不能低于-99999999.99！"},
        {QStringLiteral("0.85"), data::rateBox(), 0.85, ""},
        {QStringLiteral("1.5"), data::rateBox(), std::nullopt, "现金收款不能超过1.00！"},
        {QStringLiteral("-"), data::rateBox(), std::nullopt, "现金收款不是有效的折扣率！"},
    };
    for (const auto& c : cases) {
        const data::Typed t = data::parseAmount(c.text, QStringLiteral("现金收款"), c.box);
        EXPECT_EQ(t.ok(), c.value.has_value()) << c.text.toStdString();
        // The value is read only when both sides have one; a mismatch has already been reported by
        // the line above.
        if (t.ok() && c.value) {
            EXPECT_EQ(t.value(), *c.value) << c.text.toStdString();
            // -0.0 equals 0 in a comparison, so the sign bit has to be checked separately.
            if (*c.value == 0) {
                EXPECT_FALSE(std::signbit(t.value())) << c.text.toStdString();  // no "-0"
            }
        }
        // An accepted text must also leave the refusal empty.
        EXPECT_EQ(t.refusal(), QString::fromUtf8(c.refusal)) << c.text.toStdString();
    }
}

TEST(Amount, QuantitiesAreWholeAndBounded) {
    const struct {
        const char* text;
        // The number of decimals the box permits. With 0, 2.0 still passes as 2 because its
        // fraction is zero, while 2.5 is refused; with 2, 2.5 passes and 2.555 does not.
        int decimals;
        std::optional<double> value;
        const char* refusal;
    } cases[] = {
        {"3", 0, 3, ""},
        {"999999", 0, 999999, ""},
        {"1000000", 0, std::nullopt, "数量不能超过999999！"},
        {"99999999999999999999", 0, std::nullopt, "数量不能超过999999！"},
        {"2.5", 0, std::nullopt, "数量必须是整数！"},
        {"2.0", 0, 2, ""},
        {"2.5", 2, 2.5, ""},
        {"2.555", 2, std::nullopt, "数量最多只能有两位小数！"},
        {"-1", 0, std::nullopt, "数量不能是负数！"},
        {"1e3", 0, std::nullopt, "数量不是有效的数量！"},
        {".", 0, std::nullopt, "数量不是有效的数量！"},
    };
    for (const auto& c : cases) {
        // The typed texts are plain ASCII, so Latin-1 is enough here, while the Chinese refusals
        // need UTF-8.
        const data::Typed t = data::parseQuantity(QString::fromLatin1(c.text), QStringLiteral("数量"),
                                                  data::quantityBox(c.decimals));
        EXPECT_EQ(t.ok(), c.value.has_value()) << c.text;
        if (t.ok() && c.value) {
            EXPECT_EQ(t.value(), *c.value) << c.text;
        }
        EXPECT_EQ(t.refusal(), QString::fromUtf8(c.refusal)) << c.text;
    }
}

}  // namespace
