/*
 * Fixes the text regional makes from values: general and short dates, date pictures with names and
 * am/pm, and signed numbers. It also covers grouped counts, flags, the named number formats and
 * digit pictures. Most cases run under a US and a German locale set through LocaleScope. Currency
 * text is also read back into units. A date without a year is read against a TestClock. The Fixed
 * format is compared with its own picture over thousands of generated values. Currency formatting
 * throws FigureOverflow past its range.
 */
#include <iomanip>
#include <limits>
#include <vector>

#include <QLocale>

#include <gtest/gtest.h>

#include "core/FigureOverflow.h"
#include "core/Regional.h"
#include "platform/db/Value.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/TestClock.h"

namespace {

// Builds a date Value from ISO text, so that cases can state their moments as "yyyy-mm-dd
// hh:mm:ss".
db::Value at(const QString& iso) {
    db::Date date;
    db::Date::fromIso(iso, date);
    return db::Value::fromDate(date);
}

const QLocale kUs(QLocale::English, QLocale::UnitedStates);
const QLocale kDe(QLocale::German, QLocale::Germany);

// A time of exactly midnight is left out, so a date-only value shows without its time. A null
// Value gives empty text.
TEST(RegionalText, GeneralDateFollowsTheLocaleAndDropsMidnight) {
    {
        support::LocaleScope scope(kUs);
        EXPECT_EQ(regional::generalDateText(at("2026-01-05 14:07:09")), "01/05/2026 02:07:09 PM");
        EXPECT_EQ(regional::generalDateText(at("2026-01-05 00:00:00")), "01/05/2026");
        EXPECT_EQ(regional::generalDateText(db::Value::null()), "");
    }
    // German puts the day first and uses a 24-hour clock with no designator.
    support::LocaleScope scope(kDe);
    EXPECT_EQ(regional::generalDateText(at("2026-01-05 14:07:09")), "05.01.2026 14:07:09");
}

// The punch editor's grid: month first, 12-hour clock, "am"/"pm" in lower
// case whatever the locale's designators; the separators are the locale's.
TEST(RegionalText, LowerCaseAmPmTakesTheTwelveHourClock) {
    struct Case {
        QLocale locale;
        const char* iso;
        const char* text;
    };
    // Midnight shows as 12 am and noon as 12 pm, while 11:59:59 stays am. In the picture, mm
    // before dd is the month and nn the minutes. The German case keeps that order but takes its
    // "." separator, giving 01.15.2003.
    const Case cases[] = {
        {kUs, "2003-01-15 14:05:09", "01/15/2003 02:05:09 pm"},
        {kUs, "2003-01-15 00:00:00", "01/15/2003 12:00:00 am"},
        {kUs, "2003-01-15 12:00:00", "01/15/2003 12:00:00 pm"},
        {kUs, "2003-12-31 11:59:59", "12/31/2003 11:59:59 am"},
        {kDe, "2003-01-15 14:05:09", "01.15.2003 02:05:09 pm"},
    };
    for (const Case& c : cases) {
        support::LocaleScope scope(c.locale);
        EXPECT_EQ(regional::formatDate(at(c.iso).toDate(), "mm/dd/yyyy hh:nn:ss am/pm"), c.text);
    }
}

// In either locale the decimal mark is a point, and a positive number gets a leading blank where a
// negative one gets "-". Null counts as 0. A Single shows its short decimal form: 0.1f gives "
// 0.1", and 1234567.0f has no exponent.
TEST(RegionalText, SignedNumbersAlwaysUseAPoint) {
    struct Case {
        db::Value value;
        const char* text;
    };
    const Case cases[] = {
        {db::Value::fromSingle(2.5f), " 2.5"},
        {db::Value::fromSingle(-1.25f), "-1.25"},
        {db::Value::fromSingle(0.1f), " 0.1"},
        {db::Value::fromDouble(12.75), " 12.75"},
        {db::Value::fromLong(3), " 3"},
        {db::Value::fromInteger(-2), "-2"},
        {db::Value::null(), " 0"},
        {db::Value::fromSingle(0.0f), " 0"},
        {db::Value::fromSingle(1234567.0f), " 1234567"},
    };
    for (const QLocale& locale : {kUs, kDe}) {
        support::LocaleScope scope(locale);
        for (const Case& c : cases)
            EXPECT_EQ(regional::signedNumberText(c.value), c.text) << locale.name().toStdString();
    }
}

// Counts are grouped with the locale's separator (1,234,567 in the US, 1.234 in German), and null
// gives empty text. Flags print True or False outside any locale scope, with null as False.
TEST(RegionalText, CountsFlagsAndTexts) {
    {
        support::LocaleScope scope(kUs);
        EXPECT_EQ(regional::groupedCountText(db::Value::fromLong(1234567)), "1,234,567");
        EXPECT_EQ(regional::groupedCountText(db::Value::fromLong(0)), "0");
        EXPECT_EQ(regional::groupedCountText(db::Value::null()), "");
    }
    {
        support::LocaleScope scope(kDe);
        EXPECT_EQ(regional::groupedCountText(db::Value::fromLong(1234)), "1.234");
    }
    EXPECT_EQ(regional::flagText(db::Value::fromBool(true)), "True");
    EXPECT_EQ(regional::flagText(db::Value::fromBool(false)), "False");
    EXPECT_EQ(regional::flagText(db::Value::null()), "False");
    EXPECT_EQ(regional::plainText(db::Value::null()), "");
    EXPECT_EQ(regional::plainText(db::Value("O'Hara")), "O'Hara");
}

TEST(RegionalText, StandardCurrencyAndFixedFormatsFollowTheLocale) {
    using regional::NumberFormat;
    struct Case {
        QLocale locale;
        double value;
        const char* standard;
        const char* currency;
        const char* fixed;
    };
    // Standard groups digits and shows two decimals. Currency adds the locale's sign and wraps US
    // negatives in parentheses. Fixed shows two decimals without grouping. -0.001 rounds to zero
    // and loses its sign, and 7.504 drops to 7.50.
    const Case cases[] = {
        {kUs, 5, "5.00", "$5.00", "5.00"},
        {kUs, 1234567.891, "1,234,567.89", "$1,234,567.89", "1234567.89"},
        {kUs, -12.5, "-12.50", "($12.50)", "-12.50"},
        {kUs, 0, "0.00", "$0.00", "0.00"},
        {kUs, -0.001, "0.00", "$0.00", "0.00"},  // no sign on a value that shows as zero
        {kUs, 7.504, "7.50", "$7.50", "7.50"},
        {kDe, 1234.5, "1.234,50", "1.234,50 €", "1234,50"},
    };
    for (const Case& c : cases) {
        support::LocaleScope scope(c.locale);
        EXPECT_EQ(regional::formatNumber(c.value, NumberFormat::Standard), c.standard) << c.value;
        EXPECT_EQ(regional::formatNumber(c.value, NumberFormat::Currency),
                  QString::fromUtf8(c.currency))
            << c.value;
        EXPECT_EQ(regional::formatNumber(c.value, NumberFormat::Fixed), c.fixed) << c.value;
    }
}

// An amount beyond Currency's range has no currency form: the format says so
// as a figure too large, never with an exponent or digits no amount holds.
TEST(RegionalText, TheCurrencyFormatRefusesAnAmountBeyondCurrency) {
    support::LocaleScope scope(kUs);
    using regional::NumberFormat;
    // 922,337,203,685,476 in either sign is the largest magnitude still formatted here.
    // 922,337,203,685,477 and -922,337,203,685,478, larger values, infinity and NaN each throw
    // FigureOverflow.
    EXPECT_EQ(regional::formatNumber(922337203685476.0, NumberFormat::Currency),
              "$922,337,203,685,476.00");
    EXPECT_EQ(regional::formatNumber(-922337203685476.0, NumberFormat::Currency),
              "($922,337,203,685,476.00)");
    for (const double value :
         {922337203685477.0, -922337203685478.0, 6.64e18, 1e300,
          std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(value);
        EXPECT_THROW(regional::formatNumber(value, NumberFormat::Currency), FigureOverflow);
    }
}

// "Fixed" takes a short way for most values; it must give what its picture
// gives, at the half cents above all, where the 15 digits a Double shows
// decide.
TEST(RegionalText, FixedIsItsPictureForEveryValue) {
    using regional::NumberFormat;
    // The list holds half-cent values such as 2.675 and 1.005, whose doubles lie a hair off the
    // half, so the 15 shown digits decide. It adds values near 1e9 and 1e15, numbers just below
    // 0.005, a tiny value, and repeating fractions such as 2/3.
    std::vector<double> values = {0.005,        0.015,        1.005,
                                  1.015,        2.675,        8.345,
                                  0.125,        0.375,        1.115,
                                  10.005,       1234.565,     1e6 + 0.005,
                                  123456.785,   99999999.995, 999999999.995,
                                  999999999.99, 1e9,          1e9 + 0.005,
                                  1e15,         5e-3 - 1e-18, 0.0049999999999999,
                                  1e-300,       0.1 + 0.2,    2.0 / 3,
                                  1.0 / 60};
    // Hours as whole minutes, and units an hour.
    for (int minutes = 0; minutes <= 6000; minutes += 7) {
        // Takes every seventh minute up to 6000 minutes as hours. For each non-zero one it also
        // adds 1, 38, 75 ... 371 units per that many hours, giving quotients such as 38 / (7/60)
        // that seldom land on whole cents.
        values.push_back(minutes / 60.0);
        // Minute 0 is skipped for the quotients, because dividing by zero hours would give
        // infinity.
        if (minutes > 0)
            for (int units = 1; units <= 400; units += 37)
                values.push_back(units / (minutes / 60.0));
    }
    const std::size_t count = values.size();
    // count is taken first, so the loop only negates the original values and not the ones it
    // appends.
    for (std::size_t i = 0; i < count; ++i) values.push_back(-values[i]);
    for (const QLocale& locale : {kUs, kDe}) {
        support::LocaleScope scope(locale);
        // ASSERT stops at the first mismatch. setprecision(17) prints enough digits to tell which
        // double failed.
        for (const double value : values)
            ASSERT_EQ(regional::formatNumber(value, NumberFormat::Fixed),
                      regional::formatNumber(value, "#0.00"))
                << std::setprecision(17) << value << " " << locale.name().toStdString();
    }
}

// The digit pictures of the reports, as the reports write them.
TEST(RegionalText, DigitPicturesShowSignificantDigitsInTheLocale) {
    using regional::Rounding;
    struct Case {
        QLocale locale;
        const char* picture;
        double value;
        const char* text;
        // Cases that name no rounding use half away from zero, so "#0" turns 2.5 into 3 and -2.5
        // into -3.
        Rounding rounding = Rounding::HalfAwayFromZero;
    };
    // # shows a digit only when it is significant, while 0 always shows one. So "###,###" gives
    // empty text for 0 and 0.4, and "###.#0" turns 0.5 into ".50". A backslash makes the next
    // letter literal. A sign appears only when the rounded figure is non-zero: -0.04 at one
    // decimal gives 0.0, but -0.05 gives -0.1. The sign goes before a literal $.
    const Case cases[] = {
        {kUs, "#,##0.0", 1234.56, "1,234.6"},
        {kUs, "#,##0.0", 0, "0.0"},
        {kUs, "#,##0.0", -0.04, "0.0"},  // no sign on a value that shows as zero
        {kUs, "#,##0.0", -0.05, "-0.1"},
        {kUs, "#,##0.00", 1234567.891, "1,234,567.89"},
        {kUs, "#,##0.00", 2.675, "2.68"},  // a half at the digits a Double shows
        {kUs, "#,##0.00", -2.675, "-2.68"},
        {kUs, "###,##0.00", 0.5, "0.50"},
        {kUs, "###,##0.00", 123456.785, "123,456.79"},
        {kUs, "#,##0", 1234.5, "1,235"},
        {kUs, "#,##0", 0.4, "0"},
        {kUs, "#,##0", -1234.5, "-1,235"},
        {kUs, "#0", 2.5, "3"},
        {kUs, "#0", 0.5, "1"},
        {kUs, "#0", -2.5, "-3"},
        {kUs, "###,###", 0, ""},
        {kUs, "###,###", 0.4, ""},
        {kUs, "###,###", 1234567, "1,234,567"},
        {kUs, "###,###", 999.5, "1,000"},
        {kUs, "###.#0", 0.5, ".50"},
        {kUs, "###.#0", 12.345, "12.35"},
        {kUs, "###.#0", 0.05, ".05"},
        {kUs, "###.#0", 0.001, ".00"},
        {kUs, "$##,##0.00", 1234.5, "$1,234.50"},
        {kUs, "$##,##0.00", -7, "-$7.00"},
        {kUs, "$##,##0.00", 0.005, "$0.01"},
        {kUs, "#,##0.0 \\mi\\nu\\t\\e\\s", 1234.5, "1,234.5 minutes"},
        // Half to even, where a report says so.
        {kUs, "#0", 2.5, "2", Rounding::HalfToEven},
        {kUs, "#0", 3.5, "4", Rounding::HalfToEven},
        {kUs, "#0", 2.51, "3", Rounding::HalfToEven},
        {kUs, "#,##0.0", 0.25, "0.2", Rounding::HalfToEven},
        {kUs, "#,##0", 1234.5, "1,234", Rounding::HalfToEven},
        // A decimal comma.
        {kDe, "#,##0.00", 1234.5, "1.234,50"},
        {kDe, "###.#0", 0.5, ",50"},
        {kDe, "$##,##0.00", -1234.5, "-$1.234,50"},
        {kDe, "#,##0.0 \\mi\\nu\\t\\e\\s", 1234.5, "1.234,5 minutes"},
    };
    for (const Case& c : cases) {
        support::LocaleScope scope(c.locale);
        EXPECT_EQ(regional::formatNumber(c.value, c.picture, c.rounding), c.text)
            << c.picture << " " << c.value << " " << c.locale.name().toStdString();
    }
}

// An amount rounded to what the currency shows: formatted as "Currency" and
// read back.
TEST(RegionalText, CurrencyRoundsAsItIsShownAndReadsBack) {
    using regional::NumberFormat;
    struct Case {
        QLocale locale;
        double value;
        const char* text;
        std::int64_t units;  // ten-thousandths
    };
    // Currency text is rounded to cents, so reading it back always gives whole-cent units. For
    // example, 2.675 shows $2.68 and reads as 26800, and 0.1666 × 33 ≈ 5.4978 shows $5.50 and
    // reads as 55000. Both the US parentheses and the German leading minus read back as negative.
    const Case cases[] = {
        {kUs, 2.675, "$2.68", 26800},
        {kUs, -2.675, "($2.68)", -26800},
        {kUs, 0.125, "$0.13", 1300},
        {kUs, 0.1666 * 33, "$5.50", 55000},
        {kUs, 1234567.894999, "$1,234,567.89", 12345678900},
        {kUs, -0.004, "$0.00", 0},
        {kDe, 2.675, "2,68\u00a0€", 26800},
        {kDe, -1234.5, "-1.234,50\u00a0€", -12345000},
    };
    for (const Case& c : cases) {
        support::LocaleScope scope(c.locale);
        const QString text = regional::formatNumber(c.value, NumberFormat::Currency);
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.value;
        EXPECT_EQ(regional::toCurrency(text).units, c.units) << c.value;
    }
}

TEST(RegionalText, DatesWithMonthAndDayNames) {
    const db::Date monday = at("2026-01-05 14:07:09").toDate();
    struct Case {
        QLocale locale;
        const char* pattern;
        const char* text;
    };
    // mmmm is the full month name and ddd the short weekday, both in the locale's language. The
    // digit fields keep the picture's order while taking the locale's separator, so German gives
    // "Mo. 01.05".
    const Case cases[] = {
        {kUs, "mmmm dd, yyyy", "January 05, 2026"},
        {kUs, "mmmm yyyy", "January 2026"},
        {kUs, "ddd mm/dd hh:nn:ss", "Mon 01/05 14:07:09"},
        {kDe, "mmmm dd, yyyy", "Januar 05, 2026"},
        {kDe, "ddd mm/dd hh:nn:ss", "Mo. 01.05 14:07:09"},
    };
    for (const Case& c : cases) {
        support::LocaleScope scope(c.locale);
        EXPECT_EQ(regional::formatDate(monday, c.pattern), QString::fromUtf8(c.text)) << c.pattern;
    }
}

TEST(RegionalText, MinutesBetweenTwoTimesDropTheSeconds) {
    struct Case {
        const char* from;
        const char* to;
        std::int64_t minutes;
    };
    // Each time is cut to its minute before subtracting, so 08:00:59 to 08:01:00 counts 1 minute
    // while 08:00:00 to 08:00:59 counts 0. An earlier "to" gives a negative count. Before day 0,
    // 23:59:30 is still cut to 23:59, giving 1 minute to 00:00.
    const Case cases[] = {
        {"2026-01-05 08:00:59", "2026-01-05 08:01:00", 1},
        {"2026-01-05 08:00:00", "2026-01-05 08:00:59", 0},
        {"2026-01-05 22:00:00", "2026-01-06 06:00:00", 480},
        {"2026-01-05 08:30:00", "2026-01-05 08:00:00", -30},
        {"1899-12-29 23:59:30", "1899-12-30 00:00:10", 1},  // across day 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(regional::minutesBetween(at(c.from).toDate(), at(c.to).toDate()), c.minutes)
            << c.from << " to " << c.to;
}

TEST(RegionalText, ShortDateLeavesTheTimeOut) {
    const db::Date date = at("2026-01-05 14:07:09").toDate();
    {
        support::LocaleScope scope(kUs);
        // Short dates use the locale's numeric order and separator and omit the time even when the
        // value has one.
        EXPECT_EQ(regional::shortDateText(date), "01/05/2026");
    }
    support::LocaleScope scope(kDe);
    EXPECT_EQ(regional::shortDateText(date), "05.01.2026");
}

// "3/4" reads as a day of the wall clock's year, which tests can set.
TEST(RegionalText, ADateWithoutAYearIsInTheWallClocksYear) {
    support::LocaleScope scope(kUs);
    support::TestClock clock;
    // The wall clock is set to the last second of 2031, so "3/4" reads as 2031. After the clock
    // advances into the next year, the same text reads as 2032.
    clock.setWallTime(QDateTime(QDate(2031, 12, 31), QTime(23, 59, 59)));
    EXPECT_EQ(regional::toDateTime(regional::toDate("3/4")).date(), QDate(2031, 3, 4));
    clock.advance(1000);
    EXPECT_EQ(regional::toDateTime(regional::toDate("3/4")).date(), QDate(2032, 3, 4));
}

}  // namespace
