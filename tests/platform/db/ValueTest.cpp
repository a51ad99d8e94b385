/*
 * Checks db::Value conversions between stored types, the Currency form with four decimals, text
 * forms, Date day counts from 1899-12-30, and equality. Values are built through the static
 * factories or the text constructor, then converted or formatted and compared. errorOf runs a
 * lambda and returns the db error number it throws. Case tables loop under SCOPED_TRACE so that a
 * failing row names its input.
 */
#include <climits>
#include <functional>

#include <gtest/gtest.h>

#include "tests/support/ErrorOf.h"

#include "platform/db/DbError.h"
#include "platform/db/Value.h"

using support::errorOf;

using db::Value;

// Whole types round half to even before the range check: 2.5 gives 2, 3.5 gives 4 and -2.5 gives
// -2. 2147483647.6 rounds to 2147483648 and so overflows Long. The rows bound Byte at 0 and 255
// and Integer at -32768, and they accept -2147483648 for Long.
TEST(Value, WholeTypesRoundHalfToEvenAndCheckRange) {
    struct Case {
        Value value;
        db::FieldType type;
        double expected;  // or the error number when error != 0
        int error;
    };
    const Case cases[] = {
        {Value::fromDouble(2.5), db::FieldType::Integer, 2, 0},
        {Value::fromDouble(3.5), db::FieldType::Integer, 4, 0},
        {Value::fromDouble(-2.5), db::FieldType::Long, -2, 0},
        {Value("12.5"), db::FieldType::Byte, 12, 0},
        {Value(" 7 "), db::FieldType::Long, 7, 0},
        {Value::fromDouble(255.4), db::FieldType::Byte, 255, 0},
        {Value::fromLong(255), db::FieldType::Byte, 255, 0},
        {Value::fromInteger(-1), db::FieldType::Byte, 0, db::kErrOverflow},
        {Value::fromLong(-32768), db::FieldType::Integer, -32768, 0},
        {Value::fromLong(-32769), db::FieldType::Integer, 0, db::kErrOverflow},
        {Value::fromDouble(-2147483648.0), db::FieldType::Long, -2147483648.0, 0},
        {Value::fromLong(256), db::FieldType::Byte, 0, db::kErrOverflow},
        {Value::fromLong(-1), db::FieldType::Byte, 0, db::kErrOverflow},
        {Value::fromLong(32768), db::FieldType::Integer, 0, db::kErrOverflow},
        {Value::fromDouble(2147483647.6), db::FieldType::Long, 0, db::kErrOverflow},
        {Value("abc"), db::FieldType::Long, 0, db::kErrTypeMismatch},
        {Value(""), db::FieldType::Double, 0, db::kErrTypeMismatch},
        {Value("1,5"), db::FieldType::Double, 0, db::kErrTypeMismatch},
        {Value::fromBool(true), db::FieldType::Integer, -1, 0},
        {Value("0.1"), db::FieldType::Double, 0.1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        if (c.error) {
            EXPECT_EQ(errorOf([&] { c.value.convertTo(c.type); }), c.error);
        } else {
            // The result is read back as a double, so one expected field serves every target type;
            // true converts to -1.
            EXPECT_DOUBLE_EQ(c.value.convertTo(c.type).toDouble(), c.expected);
        }
    }
    // Null refuses a direct read as Long, yet convertTo passes it through and it stays null.
    EXPECT_EQ(errorOf([] { Value::null().toLong(); }), db::kErrTypeMismatch);
    EXPECT_TRUE(Value::null().convertTo(db::FieldType::Long).isNull());
}

// Currency holds a 64-bit count of ten-thousandths. 1.23456 scales to 12345.6 and rounds to 12346,
// 0.00005 scales to exactly 0.5 and rounds to the even 0, and -3.1 gives -31000. The text form
// drops trailing zeros, so 15000 units read 1.5.
TEST(Value, CurrencyKeepsFourDecimals) {
    EXPECT_EQ(db::Currency::fromDouble(1.23456).units, 12346);
    EXPECT_EQ(db::Currency::fromDouble(0.00005).units, 0);  // half to even
    EXPECT_EQ(db::Currency::fromDouble(-3.1).units, -31000);
    EXPECT_EQ(Value("19.99").toCurrency().units, 199900);
    EXPECT_EQ(Value::fromCurrency({15000}).toString(), QStringLiteral("1.5"));
    EXPECT_EQ(Value::fromCurrency({-5}).toString(), QStringLiteral("-0.0005"));
    EXPECT_EQ(errorOf([] { db::Currency::fromDouble(1e20); }), db::kErrOverflow);
    // At the limit the scaled value must still fit in 64 bits, or be refused.
    EXPECT_EQ(errorOf([] { db::Currency::fromDouble(922337203685477.6); }), db::kErrOverflow);
    // -922337203685477.5808 times 10000 is exactly INT64_MIN and fits, while 922337203685477.6
    // times 10000 passes INT64_MAX and is refused above.
    EXPECT_EQ(db::Currency::fromDouble(-922337203685477.5808).units, INT64_MIN);
}

// The point is the decimal separator in every text form. A Single 0.1f reads as 0.1, not as its
// wider double expansion, and null gives a null QString.
TEST(Value, TextFormsUseThePoint) {
    EXPECT_EQ(Value::fromDouble(0.1).toString(), QStringLiteral("0.1"));
    EXPECT_EQ(Value::fromDouble(1234567.25).toString(), QStringLiteral("1234567.25"));
    EXPECT_EQ(Value::fromSingle(0.1f).toString(), QStringLiteral("0.1"));
    EXPECT_EQ(Value::fromLong(-42).toString(), QStringLiteral("-42"));
    EXPECT_EQ(Value::fromBool(true).toString(), QStringLiteral("True"));
    EXPECT_EQ(Value::null().toString(), QString());
}

// A Date is a day count with the time of day as its fraction: 1900-01-01 lies two days after
// 1899-12-30 and noon adds 0.5, giving 2.5.
TEST(Value, DatesCountDaysFromTheEpoch) {
    const db::Date epoch = db::Date::fromDate(QDate(1899, 12, 30));
    EXPECT_EQ(epoch.days, 0.0);
    const db::Date noon = db::Date::fromDateTime(QDateTime(QDate(1900, 1, 1), QTime(12, 0)));
    EXPECT_DOUBLE_EQ(noon.days, 2.5);
    EXPECT_EQ(noon.toIso(), QStringLiteral("1900-01-01 12:00:00"));

    db::Date parsed;
    ASSERT_TRUE(db::Date::fromIso(QStringLiteral("2024-02-29 23:59:59"), parsed));
    EXPECT_EQ(parsed.toIso(), QStringLiteral("2024-02-29 23:59:59"));
    EXPECT_EQ(parsed.toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)));
    ASSERT_TRUE(db::Date::fromIso(QStringLiteral("2024-03-01"), parsed));
    EXPECT_EQ(parsed.toIso(), QStringLiteral("2024-03-01 00:00:00"));
    EXPECT_FALSE(db::Date::fromIso(QStringLiteral("2023-02-29 10:00:00"), parsed));
    EXPECT_FALSE(db::Date::fromIso(QStringLiteral("yesterday"), parsed));

    // Before the epoch the whole part counts days back and the time of day is added away from
    // zero: 1899-12-29 is day -1 and 06:00 is a quarter day, giving -1.25.
    const db::Date before = db::Date::fromDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_DOUBLE_EQ(before.days, -1.25);
    EXPECT_EQ(before.toIso(), QStringLiteral("1899-12-29 06:00:00"));
    EXPECT_EQ(Value("2024-05-06 07:08:09").toDate().toIso(), QStringLiteral("2024-05-06 07:08:09"));
    EXPECT_EQ(errorOf([] { Value("not a date").toDate(); }), db::kErrTypeMismatch);
    // A day count given as text is held to the engine's years like any number.
    EXPECT_EQ(errorOf([] { Value("1e10").toDate(); }), db::kErrOverflow);
    // Text that reads as a plain number is taken as a day count, so 2.5 gives 2.5 days.
    EXPECT_DOUBLE_EQ(Value("2.5").toDate().days, 2.5);
}

TEST(Value, DatesBeforeTheEpochKeepTheTimeOfDayAsTheFraction) {
    const QDateTime cases[] = {
        QDateTime(QDate(1899, 12, 29), QTime(6, 0)),
        QDateTime(QDate(1850, 1, 1), QTime(18, 30)),
        QDateTime(QDate(1899, 12, 29), QTime(0, 0)),
        QDateTime(QDate(1899, 12, 30), QTime(23, 59, 59)),
        QDateTime(QDate(100, 1, 1), QTime(0, 0, 1)),
        QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)),
    };
    for (const QDateTime& dateTime : cases) {
        const QString iso = dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        SCOPED_TRACE(iso.toStdString());
        const db::Date date = db::Date::fromDateTime(dateTime);
        EXPECT_EQ(date.toDateTime(), dateTime);
        EXPECT_EQ(date.toIso(), iso);
        db::Date parsed;
        ASSERT_TRUE(db::Date::fromIso(iso, parsed));
        EXPECT_EQ(parsed.days, date.days);
    }
    // 18:30 is 18.5 of 24 hours, about 0.7708 of a day, added on the negative side of the 18260
    // days before the epoch.
    EXPECT_DOUBLE_EQ(db::Date::fromDateTime(cases[1]).days, -18260.0 - 0.7708333333333334);

    // A time of day that rounds up to midnight is the next calendar day.
    struct Carry {
        double days;
        const char* iso;
    };
    // Each fraction is so near one that the seconds round to midnight. -1.9999999999 is day -1
    // plus nearly a day, so it reads as 1899-12-30, and -0.9999999999 moves from day 0 to
    // 1899-12-31.
    const Carry carries[] = {
        {-1.9999999999, "1899-12-30 00:00:00"},
        {-0.9999999999, "1899-12-31 00:00:00"},
        {1.9999999999, "1900-01-01 00:00:00"},
    };
    for (const Carry& carry : carries) {
        SCOPED_TRACE(carry.iso);
        EXPECT_EQ(db::Date{carry.days}.toIso(), QString::fromLatin1(carry.iso));
        EXPECT_EQ(db::Date{carry.days}.toDateTime(),
                  QDateTime::fromString(QString::fromLatin1(carry.iso),
                                        QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }

    db::Date parsed;
    // Refused forms: month 13, hour 24, fields without leading zeros, no seconds, letters, a wrong
    // separator, empty text and day 32.
    for (const char* bad : {"2024-13-01", "2024-01-01 24:00:00", "2024-1-1", "2024-01-01 10:00",
                            "abcd-01-01", "2024-01-01x10:00:00", "", "2024-01-32"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(db::Date::fromIso(QString::fromLatin1(bad), parsed));
    }
}

// A stored date reads as the day the calendar gives it, whichever the year:
// every day of the years around each kind of leap rule, and of the first and
// last years a date can have; and no day the calendar lacks reads at all.
TEST(Value, StoredDatesReadAsTheCalendarCountsDays) {
    const int years[][2] = {{1, 4},       {96, 104},    {1596, 1604}, {1896, 1904},
                            {1996, 2004}, {2096, 2104}, {9996, 9999}};
    for (const auto& range : years) {
        for (QDate day(range[0], 1, 1); day.year() <= range[1]; day = day.addDays(1)) {
            const QString iso =
                day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 13:14:15");
            db::Date parsed;
            ASSERT_TRUE(db::Date::fromIso(iso, parsed)) << iso.toStdString();
            ASSERT_EQ(parsed.days, db::Date::fromDateTime(QDateTime(day, QTime(13, 14, 15))).days)
                << iso.toStdString();
        }
    }
    db::Date parsed;
    // Year 0, 29 February of 1900, 2100 and 2023, 31 April, and month or day 0 are absent from the
    // calendar; 2000 has a 29 February because it divides by 400.
    for (const char* missing : {"0000-01-01", "1900-02-29", "2100-02-29", "2023-02-29",
                                "2024-04-31", "2024-00-10", "2024-06-00"}) {
        SCOPED_TRACE(missing);
        EXPECT_FALSE(db::Date::fromIso(QString::fromLatin1(missing), parsed));
    }
    EXPECT_TRUE(db::Date::fromIso(QStringLiteral("2000-02-29"), parsed));
}

// Numbers of different stored types compare by value, so 50000 currency units equal 5.0. Text
// never equals a number that reads the same, and null equals null but not a default-constructed
// Value.
TEST(Value, EqualityComparesNumbersByValue) {
    EXPECT_EQ(Value::fromLong(5), Value::fromInteger(5));
    EXPECT_EQ(Value::fromCurrency({50000}), Value::fromDouble(5.0));
    EXPECT_FALSE(Value("5") == Value::fromLong(5));
    EXPECT_EQ(Value::null(), Value::null());
    EXPECT_FALSE(Value::null() == Value());
}
