/*
 * Checks the helpers that turn database values into view text: general dates, signed numbers,
 * grouped counts, flags and plain text. LocaleScope sets US or German locales so that both
 * locale-following and locale-independent output can be seen.
 */
#include <QLocale>

#include <gtest/gtest.h>

#include "platform/db/Value.h"
#include "station/views/ViewText.h"
#include "tests/support/LocaleScope.h"

namespace {

// Turns stored ISO date-time text into a date Value like the ones read from the punch table.
db::Value at(const QString& iso) {
    db::Date date;
    db::Date::fromIso(iso, date);
    return db::Value::fromDate(date);
}

const QLocale kUs(QLocale::English, QLocale::UnitedStates);
const QLocale kDe(QLocale::German, QLocale::Germany);

TEST(ViewText, GeneralDateFollowsTheLocaleAndDropsMidnight) {
    {
        LocaleScope scope(kUs);
        EXPECT_EQ(views::generalDateText(at("2026-01-05 14:07:09")), "01/05/2026 02:07:09 PM");
        // A value at midnight loses its time part entirely.
        EXPECT_EQ(views::generalDateText(at("2026-01-05 00:00:00")), "01/05/2026");
        EXPECT_EQ(views::generalDateText(db::Value::null()), "");
    }
    LocaleScope scope(kDe);
    // German gives day.month.year and a 24-hour time.
    EXPECT_EQ(views::generalDateText(at("2026-01-05 14:07:09")), "05.01.2026 14:07:09");
}

TEST(ViewText, SignedNumbersAlwaysUseAPoint) {
    struct Case {
        db::Value value;
        const char* text;
    };
    // Non-negative values get a leading space in place of a sign, and null reads as zero. The
    // single 0.1f prints as 0.1, and 1234567.0f prints in full, with no exponent or grouping.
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
    // Each case expects the same text under both locales, so the German decimal comma must never
    // appear.
    for (const QLocale& locale : {kUs, kDe}) {
        LocaleScope scope(locale);
        for (const Case& c : cases)
            EXPECT_EQ(views::signedNumberText(c.value), c.text) << locale.name().toStdString();
    }
}

TEST(ViewText, CountsFlagsAndTexts) {
    {
        LocaleScope scope(kUs);
        // Grouping follows the locale: commas in US, points in German (below). Zero stays "0"
        // while null gives "".
        EXPECT_EQ(views::groupedCountText(db::Value::fromLong(1234567)), "1,234,567");
        EXPECT_EQ(views::groupedCountText(db::Value::fromLong(0)), "0");
        EXPECT_EQ(views::groupedCountText(db::Value::null()), "");
    }
    {
        LocaleScope scope(kDe);
        EXPECT_EQ(views::groupedCountText(db::Value::fromLong(1234)), "1.234");
    }
    // Flags are not localised; a null flag reads "False".
    EXPECT_EQ(views::flagText(db::Value::fromBool(true)), "True");
    EXPECT_EQ(views::flagText(db::Value::fromBool(false)), "False");
    EXPECT_EQ(views::flagText(db::Value::null()), "False");
    EXPECT_EQ(views::plainText(db::Value::null()), "");
    EXPECT_EQ(views::plainText(db::Value("O'Hara")), "O'Hara");
}

}  // namespace
