#include <gtest/gtest.h>

#include "sales/TicketLines.h"

using namespace sales;

namespace {

// The ticket's running totals stay in whole cents whichever way a line
// changes them: binary noise never shows in the boxes nor in a comparison.
TEST(TicketTotals, LinesComingGoingAndRepricedKeepTheAmountInWholeCents) {
    TicketTotals t;
    t.add(1, 3.50);
    t.add(2, 26.80);
    EXPECT_EQ(t.amount, 30.30);
    EXPECT_EQ(t.quantity, 3);
    t.reprice(26.80, 20.10);
    EXPECT_EQ(t.amount, 23.60);
    EXPECT_EQ(t.quantity, 3);
    t.remove(1, 3.50);
    EXPECT_EQ(t.amount, 20.10);
    EXPECT_EQ(t.quantity, 2);

    TicketTotals noise;
    noise.add(1, 0.10);
    noise.add(1, 0.20);
    noise.remove(2, 0.30);
    EXPECT_EQ(noise.amount, 0.0);  // 0.1 + 0.2 - 0.3 in doubles is 5.55e-17
    EXPECT_EQ(noise.quantity, 0);
    noise.add(1, 0.10);
    noise.reprice(0.10, 0.30);
    noise.reprice(0.30, 0.20);
    EXPECT_EQ(noise.amount, 0.20);
}

TEST(LineAmounts, ListTotalIsPriceTimesQuantityToTheCent) {
    struct Case {
        double price, quantity, total;
    };
    const Case cases[] = {{19.90, 3, 59.70}, {12.50, 0.333, 4.16}, {0.10, 3, 0.30}, {8.00, -2, -16.00}, {0, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.price << " x " << c.quantity);
        EXPECT_EQ(LineAmounts::listTotal(c.price, c.quantity), c.total);
    }
}

}  // namespace
