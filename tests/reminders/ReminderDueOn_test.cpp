/*
 * Pins down when a reminder rule, given as a method text and a format text, falls due.
 * ReminderDueOn judges a single day, occursBetween a range, and nextOccurrence finds the first day
 * from a start. The first two tests run tables of hand-worked cases; the last takes ReminderDueOn
 * as the reference and walks day by day to confirm the other two. A change to a rule therefore has
 * to keep the three in step.
 */
#include <gtest/gtest.h>

#include <utility>

#include "reminders/ReminderDueOn.h"

namespace {

using reminders::ReminderDueOn;

// One row of the single-day table. birthdays switches method 5 on or off, and daysAhead makes
// method 5 due before the day itself: with 0310 on 7 March, 3 days ahead is due (7 + 3 = 10) and 2
// is not. Rows of the other methods pass 0.
struct DueCase {
    const char* method;
    const char* format;
    QDate day;
    bool birthdays;
    int daysAhead;
    bool due;
};

// The method counts with its leading number: neither 每年 alone nor 9:每年 is due on a day when 4:每年
// would be. A birthday on 29 February moves to the 28th in a year without the 29th, whereas the
// yearly rule 0229 skips such a year.
TEST(ReminderDueOn, EveryMethodByItsRule) {
    // The format must have the exact shape: a weekly mask is seven characters of 0 and 1, so 000
    // and 1x10100 are not due, and a monthly day has two digits, so 7 and +7 fail where 07 passes.
    // 0230 does not roll over to 2 March.
    const DueCase cases[] = {
        // one-time: exactly the day at 00:00
        {"1:一次性", "2025-03-07 00:00:00", QDate(2025, 3, 7), true, 0, true},
        {"1:一次性", "2025-03-07 00:00:00", QDate(2025, 3, 8), true, 0, false},
        {"1:一次性", "2025-03-07 09:00:00", QDate(2025, 3, 7), true, 0, false},
        {"1:一次性", "", QDate(2025, 3, 7), true, 0, false},
        // weekly: Monday first; 2025-03-07 is a Friday, 2025-03-09 a Sunday
        {"2:每周", "1010100", QDate(2025, 3, 7), true, 0, true},
        {"2:每周", "1010100", QDate(2025, 3, 5), true, 0, true},
        {"2:每周", "1010100", QDate(2025, 3, 4), true, 0, false},
        {"2:每周", "0000001", QDate(2025, 3, 9), true, 0, true},
        {"2:每周", "0000000", QDate(2025, 3, 9), true, 0, false},
        {"2:每周", "000", QDate(2025, 3, 9), true, 0, false},
        {"2:每周", "1010", QDate(2025, 3, 3), true, 0, false},
        {"2:每周", "1x10100", QDate(2025, 3, 3), true, 0, false},
        // monthly: day 31 is never due in a month of 30
        {"3:每月", "07", QDate(2025, 3, 7), true, 0, true},
        {"3:每月", "07", QDate(2025, 4, 8), true, 0, false},
        {"3:每月", "31", QDate(2025, 4, 30), true, 0, false},
        {"3:每月", "31", QDate(2025, 5, 31), true, 0, true},
        {"3:每月", "7", QDate(2025, 3, 7), true, 0, false},
        {"3:每月", "+7", QDate(2025, 3, 7), true, 0, false},
        {"3:每月", "32", QDate(2025, 3, 1), true, 0, false},
        // yearly
        {"4:每年", "0307", QDate(2026, 3, 7), true, 0, true},
        {"4:每年", "0307", QDate(2026, 7, 3), true, 0, false},
        {"4:每年", "0229", QDate(2024, 2, 29), true, 0, true},
        {"4:每年", "0229", QDate(2025, 2, 28), true, 0, false},
        {"4:每年", "0230", QDate(2025, 2, 28), true, 0, false},
        {"4:每年", "0230", QDate(2025, 3, 2), true, 0, false},
        {"4:每年", "03-7", QDate(2025, 3, 7), true, 0, false},
        // birthday: within the days ahead, in the day's own year only
        {"5:生日提醒", "0310", QDate(2025, 3, 7), true, 3, true},
        {"5:生日提醒", "0310", QDate(2025, 3, 10), true, 0, true},
        {"5:生日提醒", "0310", QDate(2025, 3, 7), true, 2, false},
        {"5:生日提醒", "0310", QDate(2025, 3, 11), true, 6, false},
        {"5:生日提醒", "0310", QDate(2025, 3, 7), false, 6, false},
        {"5:生日提醒", "", QDate(2025, 3, 7), true, 6, false},
        {"5:生日提醒", "0102", QDate(2024, 12, 30), true, 6, false},
        {"5:生日提醒", "0102", QDate(2025, 1, 1), true, 6, true},
        {"5:生日提醒", "0229", QDate(2025, 2, 28), true, 0, true},
        {"5:生日提醒", "0229", QDate(2024, 2, 29), true, 0, true},
        {"5:生日提醒", "0229", QDate(2024, 2, 28), true, 0, false},
        {"5:生日提醒", "0229", QDate(2025, 2, 23), true, 6, true},
        {"5:生日提醒", "0229", QDate(2025, 3, 1), true, 6, false},
        {"5:生日提醒", "1332", QDate(2025, 3, 7), true, 6, false},
        {"5:生日提醒", "abcd", QDate(2025, 3, 7), true, 6, false},
        // other codes never
        {"6:余额提醒", "0307", QDate(2025, 3, 7), true, 0, false},
        {"", "0307", QDate(2025, 3, 7), true, 0, false},
        {"每年", "0307", QDate(2025, 3, 7), true, 0, false},
        {"9:每年", "0307", QDate(2025, 3, 7), true, 0, false},
    };
    // The message names method, format and day, since a failure in the loop reports the same
    // source line for every row.
    for (const DueCase& c : cases)
        EXPECT_EQ(ReminderDueOn(QString::fromUtf8(c.method), QString::fromUtf8(c.format), c.day, c.birthdays, c.daysAhead),
                  c.due)
            << c.method << " " << c.format << " " << c.day.toString(Qt::ISODate).toStdString();
}

// One row of the range table. Both ends belong to the range, so a single day equal to the rule's
// date is found. There are no days ahead here: birthday 0310 is not found in 7 to 9 March.
struct RangeCase {
    const char* method;
    const char* format;
    QDate from;
    QDate to;
    bool birthdays;
    bool found;
};

// The filter dialog's test: the rule falls on some day of the range.
TEST(ReminderDueOn, OccursBetweenLooksAtOneCycle) {
    // Several pairs stop one day short of an occurrence and then reach it, such as 0229 up to 28
    // and then 29 February 2028. As 2100 is no leap year, a search from March 2096 must look eight
    // years ahead.
    const RangeCase cases[] = {
        // 1 to 7 March 2025 holds one Sunday (the 2nd)
        {"2:每周", "0000001", QDate(2025, 3, 1), QDate(2025, 3, 7), true, true},
        {"2:每周", "0000001", QDate(2025, 3, 3), QDate(2025, 3, 8), true, false},
        {"2:每周", "0000000", QDate(2025, 3, 1), QDate(2055, 3, 1), true, false},
        {"1:一次性", "2025-03-05 00:00:00", QDate(2025, 3, 5), QDate(2025, 3, 5), true, true},
        {"1:一次性", "2025-03-05 00:00:00", QDate(2025, 3, 6), QDate(2045, 3, 6), true, false},
        {"1:一次性", "2025-03-05 00:00:00", QDate(2005, 3, 6), QDate(2025, 3, 4), true, false},
        // no day 31 from 1 February to 3 March; 31 March comes within three months
        {"3:每月", "31", QDate(2025, 2, 1), QDate(2025, 3, 3), true, false},
        {"3:每月", "31", QDate(2025, 2, 1), QDate(2025, 3, 31), true, true},
        {"3:每月", "30", QDate(2025, 1, 31), QDate(2025, 3, 29), true, false},
        {"3:每月", "30", QDate(2025, 1, 31), QDate(2025, 3, 30), true, true},
        // 29 February: the next comes in 2028, and after 2096 only in 2104
        {"4:每年", "0229", QDate(2025, 3, 1), QDate(2028, 2, 28), true, false},
        {"4:每年", "0229", QDate(2025, 3, 1), QDate(2028, 2, 29), true, true},
        {"4:每年", "0229", QDate(2096, 3, 1), QDate(2104, 2, 28), true, false},
        {"4:每年", "0229", QDate(2096, 3, 1), QDate(2104, 2, 29), true, true},
        {"4:每年", "0230", QDate(2000, 1, 1), QDate(2099, 12, 31), true, false},
        {"4:每年", "1225", QDate(2025, 12, 26), QDate(2026, 12, 24), true, false},
        {"4:每年", "1225", QDate(2025, 12, 26), QDate(2026, 12, 25), true, true},
        // birthdays by month and day only; 29 February on 28 February without it
        {"5:生日提醒", "0310", QDate(2025, 3, 10), QDate(2025, 3, 10), true, true},
        {"5:生日提醒", "0310", QDate(2025, 3, 7), QDate(2025, 3, 9), true, false},
        {"5:生日提醒", "0310", QDate(2025, 1, 1), QDate(2075, 1, 1), false, false},
        {"5:生日提醒", "", QDate(2025, 1, 1), QDate(2075, 1, 1), true, false},
        {"5:生日提醒", "0229", QDate(2025, 2, 28), QDate(2025, 2, 28), true, true},
        // a range that ends before it starts finds nothing
        {"3:每月", "07", QDate(2025, 3, 8), QDate(2025, 3, 7), true, false},
        {"6:余额提醒", "0307", QDate(2025, 1, 1), QDate(2025, 12, 31), true, false},
    };
    for (const RangeCase& c : cases)
        EXPECT_EQ(
            reminders::occursBetween(QString::fromUtf8(c.method), QString::fromUtf8(c.format), c.from, c.to, c.birthdays),
            c.found)
            << c.method << " " << c.format << " " << c.from.toString(Qt::ISODate).toStdString() << " "
            << c.to.toString(Qt::ISODate).toStdString();
}

// The first occurrence is the first day a walk finds due (with no days
// ahead), and a range of ten thousand years answers at once.
TEST(ReminderDueOn, NextOccurrenceAgreesWithAWalkOverTheDays) {
    // Some of these rules have uneven gaps (days 29 and 31, 29 February). The one-time date in
    // 2027 lies before the first start in 2095, so it covers the empty result.
    const std::pair<const char*, const char*> rules[] = {
        {"2:每周", "0010010"},
        {"3:每月", "31"},
        {"3:每月", "29"},
        {"4:每年", "0229"},
        {"4:每年", "0101"},
        {"5:生日提醒", "0229"},
        {"1:一次性", "2027-06-01 00:00:00"},
    };
    // Starts lie 97 days apart, 38 for each rule. As 97 is 13 weeks and 6 days, the weekday of the
    // start moves back by one with each step.
    for (const auto& [method, format] : rules)
        for (QDate from = QDate(2095, 1, 1); from <= QDate(2105, 1, 1); from = from.addDays(97)) {
            QDate walked;
            // Nine years suffice for the walk, since the longest gap among these rules is the
            // eight years from 29 February 2096 to 2104. A limit under eight years could leave
            // walked invalid where nextOccurrence has a date.
            for (QDate d = from; d <= from.addYears(9) && !walked.isValid(); d = d.addDays(1))
                if (ReminderDueOn(QString::fromUtf8(method), QString::fromUtf8(format), d, true, 0)) walked = d;
            const auto next = reminders::nextOccurrence(QString::fromUtf8(method), QString::fromUtf8(format), from, true);
            // An empty result becomes an invalid QDate, which equals the untouched walked, so
            // finding nothing on both sides counts as agreement.
            EXPECT_EQ(next.value_or(QDate()), walked)
                << method << " " << format << " " << from.toString(Qt::ISODate).toStdString();
            // The nine-year walk can answer for ten thousand years, because a rule from this table
            // that is absent for nine years does not come again.
            EXPECT_EQ(reminders::occursBetween(QString::fromUtf8(method), QString::fromUtf8(format), from,
                                               from.addYears(10000), true),
                      walked.isValid());
        }
}

}  // namespace
