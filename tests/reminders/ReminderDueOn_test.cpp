#include <gtest/gtest.h>

#include "reminders/ReminderDueOn.h"

namespace {

using reminders::ReminderDueOn;

struct DueCase {
    const char* method;
    const char* format;
    QDate day;
    bool birthdays;
    int daysAhead;
    bool due;
};

TEST(ReminderDueOn, EveryMethodByItsRule) {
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
        // monthly: day 31 is never due in a month of 30
        {"3:每月", "07", QDate(2025, 3, 7), true, 0, true},
        {"3:每月", "07", QDate(2025, 4, 8), true, 0, false},
        {"3:每月", "31", QDate(2025, 4, 30), true, 0, false},
        {"3:每月", "31", QDate(2025, 5, 31), true, 0, true},
        // yearly
        {"4:每年", "0307", QDate(2026, 3, 7), true, 0, true},
        {"4:每年", "0307", QDate(2026, 7, 3), true, 0, false},
        {"4:每年", "0229", QDate(2024, 2, 29), true, 0, true},
        {"4:每年", "0229", QDate(2025, 2, 28), true, 0, false},
        {"4:每年", "0230", QDate(2025, 2, 28), true, 0, false},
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
        // other codes never
        {"6:余额提醒", "0307", QDate(2025, 3, 7), true, 0, false},
        {"", "0307", QDate(2025, 3, 7), true, 0, false},
        {"每年", "0307", QDate(2025, 3, 7), true, 0, false},
    };
    for (const DueCase& c : cases)
        EXPECT_EQ(ReminderDueOn(QString::fromUtf8(c.method), QString::fromUtf8(c.format), c.day, c.birthdays,
                                c.daysAhead),
                  c.due)
            << c.method << " " << c.format << " " << c.day.toString(Qt::ISODate).toStdString();
}

}  // namespace
