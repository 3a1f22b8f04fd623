/*
 * Checks which texts are read as a date or date-time and what text is written back. One table of
 * inputs goes through both parse and parseDate, which must accept and refuse the same rows.
 * Refusal comes back as an empty optional, not as an invalid date. The writers are checked apart
 * from the readers, by their exact zero-padded text.
 */
#include <gtest/gtest.h>

#include "data/DateText.h"

using data::DateText::parse;
using data::DateText::parseDate;

// Every way a date or a date-time is typed or stored, and what is no date.
TEST(DateText, ReadsTheCanonicalFormsAndNothingElse) {
    const struct {
        const char* text;
        QDateTime read;  // invalid: refused
    } cases[] = {
        {"2024-03-01", QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
        {"2024-3-1", QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
        {"  2024-03-01  ", QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
        {"2024-03-01 10:05", QDateTime(QDate(2024, 3, 1), QTime(10, 5))},
        {"2024-03-01 23:59:59", QDateTime(QDate(2024, 3, 1), QTime(23, 59, 59))},
        {"2024-03-01T7:5:9", QDateTime(QDate(2024, 3, 1), QTime(7, 5, 9))},
        {"2024-02-29", QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
        {"2023-02-29", {}},
        {"2024-13-01", {}},
        {"2024-03-01 24:00", {}},
        {"2024-03-01 10", {}},
        {"2024-03-01 10:05:", {}},
        {"2024-03-01 10:05:07x", {}},
        {"24-03-01", {}},
        {"12024-03-01", {}},
        {"2024-003-01", {}},
        {"2024/03/01", {}},
        {"２０２４-03-01", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const auto dt = parse(text);
        EXPECT_EQ(dt.has_value(), c.read.isValid()) << c.text;
        // The value may only be dereferenced when one came back. A row where acceptance differs
        // has already failed above, and the loop goes on to the next row.
        if (dt && c.read.isValid()) {
            EXPECT_EQ(*dt, c.read) << c.text;
        }
        EXPECT_EQ(parseDate(text).has_value(), c.read.isValid()) << c.text;
        if (c.read.isValid()) {
            EXPECT_EQ(*parseDate(text), c.read.date()) << c.text;
        }
    }
}

TEST(DateText, WritesTheStoredForm) {
    EXPECT_EQ(data::DateText::fromDate(QDate(2026, 1, 5)), QStringLiteral("2026-01-05 00:00:00"));
    EXPECT_EQ(data::DateText::dayEnd(QDate(2026, 12, 31)), QStringLiteral("2026-12-31 23:59:59"));
    // A year below 1000 is padded to four digits, so 987 is written as 0987 and stored texts keep
    // one width.
    EXPECT_EQ(data::DateText::fromDateTime(QDateTime(QDate(987, 3, 7), QTime(9, 8, 7))),
              QStringLiteral("0987-03-07 09:08:07"));
    // Readable text is normalised, so 2026-3-7 10:00:00 becomes 2026-03-07. Text that is no date
    // comes back unchanged.
    EXPECT_EQ(data::DateText::dateOnly(QStringLiteral("2026-3-7 10:00:00")), QStringLiteral("2026-03-07"));
    EXPECT_EQ(data::DateText::dateOnly(QStringLiteral("未填")), QStringLiteral("未填"));
}
